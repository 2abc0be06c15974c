#include "meeting_window/preferences.h"

#include "meeting/messageprompter.h"
#include "meeting_window/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

int gPort = DefaultPort;
bool gCatchUp = true;

namespace {

const QString PortKey = QStringLiteral("Port");
const QString CatchUpKey = QStringLiteral("CatchUp");
// The profile routines read at most 255 characters of a value.
constexpr int MaxValueLength = 255;

} // namespace

QString preferencesFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("vorlindo.ini"));
}

std::optional<int> parsePort(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

void GetPreferences()
{
    const IniFile ini = IniFile::load(preferencesFilePath()).value_or(IniFile());
    const QString text = ini.value(ApplicationTitle, PortKey, QString::number(DefaultPort)).left(MaxValueLength);
    gPort = parsePort(text).value_or(DefaultPort);
    // Only a whole number 0 turns it off; anything else leaves the default.
    bool ok = false;
    const int catchUp = ini.value(ApplicationTitle, CatchUpKey).left(MaxValueLength).trimmed().toInt(&ok);
    gCatchUp = !ok || catchUp != 0;
}

QString WritePreferences()
{
    const QString path = preferencesFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A file that is there but cannot be read is not replaced by one holding only the port.
    QString error;
    std::optional<IniFile> ini = IniFile::load(path, &error);
    if (!ini)
        return error;
    ini->setValue(ApplicationTitle, PortKey, QString::number(gPort));
    return ini->save(path);
}
