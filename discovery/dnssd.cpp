#include "discovery/dnssd.h"

#include "discovery/avahidnssd.h"

#include <algorithm>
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
    return ok && count >= 0 ? count : -1;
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

std::shared_ptr<DnsSd> systemDnsSd()
{
    return std::make_shared<AvahiDnsSd>();
}

} // namespace discovery
