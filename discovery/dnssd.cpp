/*
 * Converts the member count and fingerprint to and from "key=value" TXT items, and orders and
 * thins out lists of meetings. The reading functions take the whole item, key included, and answer
 * -1 or an empty string for what they cannot accept, since any program on the network may have
 * written it.
 */
#include "discovery/dnssd.h"

#include "discovery/avahidnssd.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace discovery {

QByteArray membersRecord(int memberCount)
{
    return QByteArray(MembersKey) + '=' + QByteArray::number(memberCount);
}

int memberCountFromRecord(const QByteArray &keyValue)
{
    const QByteArray prefix = QByteArray(MembersKey) + '=';
    if (!keyValue.startsWith(prefix))
        return -1;
    bool ok = false;
    const int count = keyValue.mid(prefix.size()).toInt(&ok);
    // "members=12" gives 12; "members=", "members=x" and "members=-3" all give -1.
    return ok && count >= 0 ? count : -1;
}

QByteArray fingerprintRecord(const QString &fingerprint)
{
    return QByteArray(FingerprintKey) + '=' + fingerprint.toLatin1();
}

QString fingerprintFromRecord(const QByteArray &keyValue)
{
    const QByteArray prefix = QByteArray(FingerprintKey) + '=';
    if (!keyValue.startsWith(prefix))
        return QString();
    const QByteArray value = keyValue.mid(prefix.size());
    // Hexadecimal digits and separators only: anything else is no fingerprint of this program's.
    for (char c : value) {
        // The cast matters because isxdigit is undefined for negative values, which a byte above
        // 127 can be as a plain char.
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-')
            return QString();
    }
    return QString::fromLatin1(value);
}

void sortEntries(QList<MeetingEntry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const MeetingEntry &a, const MeetingEntry &b) {
        const int byName = a.name.localeAwareCompare(b.name);
        if (byName != 0)
            return byName < 0;
        return std::tie(a.address, a.port) < std::tie(b.address, b.port);
    });
}

namespace {

bool isLoopback(const QString &address)
{
    return address.startsWith(QLatin1String("127.")) || address == QLatin1String("::1");
}

} // namespace

QList<MeetingEntry> oneEntryPerMeeting(const QList<MeetingEntry> &entries)
{
    QList<MeetingEntry> kept;
    for (const MeetingEntry &entry : entries) {
        const auto same = std::find_if(kept.begin(), kept.end(), [&entry](const MeetingEntry &other) {
            return other.name == entry.name && other.port == entry.port;
        });
        if (same == kept.end())
            kept.append(entry);
        else if (isLoopback(same->address) && !isLoopback(entry.address))
            *same = entry;
    }
    return kept;
}

std::shared_ptr<DnsSd> systemDnsSd()
{
    // AvahiDnsSd hands out shared_from_this(), which needs an object owned by a shared_ptr.
    return std::make_shared<AvahiDnsSd>();
}

} // namespace discovery
