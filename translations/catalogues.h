#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The program's own catalogues (orbisk_<locale>.qm) and Qt's (qtbase_<locale>.qm), installed for
// the user's locale. A locale without a catalogue keeps the texts as they stand in the source.
namespace catalogues {

// Where the program's catalogues are looked for: the installed folder of the program's data
// (share/<program>/translations), then the build tree's.
QStringList folders(const QString &program);

// Installs the program's catalogue and Qt's own for the locale (the user's by default); a
// Chinese locale without a catalogue of its own takes zh_CN's. Returns whether the program's own
// catalogue was found.
bool install(const QString &program, const QLocale &locale = QLocale());

} // namespace catalogues
