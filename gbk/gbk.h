#pragma once
// GBK (code page 936): the text of the wire, of the preferences file and of the meeting log.
// Every conversion of the program goes through here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace gbk {

// Empty when this Qt converts GBK both ways; otherwise why it does not (a Qt built without
// ICU knows no GBK, and every conversion would then give nothing, silently).
QString unavailableReason();
// For a program's start: true when GBK is available; otherwise says on standard error why
// program cannot start, and returns false.
bool checkAtStartUp(const QString &program);

QByteArray encode(QStringView text);
// A fresh decoder for each call, so that a broken character can never reach into other text.
QString decode(QByteArrayView bytes);

} // namespace gbk
