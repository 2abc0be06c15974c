#include "meeting_window/preferences.h"

#include "meeting/admission.h"
#include "meeting/messageprompter.h"
#include "meeting_window/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

int gPort = DefaultPort;
bool gCatchUp = true;
int gMembersPerAddress = Admission::Limits().membersPerAddress;
QString gName;
QString gAddress;

namespace {

const QString PortKey = QStringLiteral("Port");
const QString CatchUpKey = QStringLiteral("CatchUp");
const QString MembersPerAddressKey = QStringLiteral("MembersPerAddress");
const QString NameKey = QStringLiteral("UserName");
const QString AddressKey = QStringLiteral("HostAddress");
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
    const int perAddress = ini.value(ApplicationTitle, MembersPerAddressKey).left(MaxValueLength).trimmed().toInt(&ok);
    gMembersPerAddress = ok && perAddress >= 1 ? perAddress : Admission::Limits().membersPerAddress;
    gName = ini.value(ApplicationTitle, NameKey).left(MaxValueLength);
    gAddress = ini.value(ApplicationTitle, AddressKey).left(MaxValueLength);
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
    // An empty value is written only over one that was there: a first run leaves just the port.
    for (const auto &[key, value] : {std::pair{NameKey, gName}, std::pair{AddressKey, gAddress}}) {
        if (!value.isEmpty() || !ini->value(ApplicationTitle, key).isEmpty())
            ini->setValue(ApplicationTitle, key, value);
    }
    return ini->save(path);
}
