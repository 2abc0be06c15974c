#pragma once
// Member text on the operator's terminal: control characters (C0 other than tab, and DEL) are
// shown as the Unicode control pictures, so that a line can neither steer the terminal with an
// escape sequence nor forge a line of output with a lone LF or CR.

#include <QString>
#include <QStringView>

QString printable(QStringView text);
