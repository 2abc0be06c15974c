// Who is in the room: the host's kick, its bans and lock, and the names members speak under.
#include "meeting/meeting.h"

#include "meeting/linebreaks.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"
#include "meeting/speakercheck.h"

using namespace protocol;

void Meeting::kick(bool keepOut)
{
    QSet<int> kicked;
    for (const RosterEntry &entry : m_roster.entries()) {
        if (entry.selected && entry.itemData != -1)
            kicked.insert(entry.itemData);
    }
    removeMembers(kicked, keepOut);
    deselect();
}

bool Meeting::kickMember(int index, bool keepOut)
{
    if (!bHost() || index == -1 || m_roster.rowOf(index) < 0)
        return false;
    removeMembers({index}, keepOut);
    return true;
}

void Meeting::removeMembers(const QSet<int> &kicked, bool keepOut)
{
    // Last entry first; the members kicked together hear nothing about each other.
    for (int i = m_roster.count() - 1; i >= 0; --i) {
        const RosterEntry entry = m_roster.entry(i);
        if (entry.itemData == -1 || !kicked.contains(entry.itemData))
            continue;
        const SendQueue::Line line = lineOf(kickedLine(entry.itemData));
        for (const RosterEntry &other : m_roster.entries()) {
            if (other.itemData != -1 && !kicked.contains(other.itemData) && isConnected(other.itemData))
                queueFor(other.itemData, line);
        }
        const QString address = memberAddress(entry.itemData);
        const bool banned = keepOut && m_host.bans().ban(address);
        tellKicked(entry.itemData, keepOut);
        m_host.closeMember(entry.itemData);
        UpdateStatus(QLatin1String("Kicked ") + entry.text + u'.');
        if (banned)
            UpdateStatus(QLatin1String("Banned ") + BanList::canonical(address) + u'.');
        m_roster.removeAt(i);
    }
}

void Meeting::tellKicked(int index, bool keptOut)
{
    // One private line of its board, ahead of whatever else waits for the member, which goes
    // with its connection.
    const QString text = keptOut ? QStringLiteral("主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.")
                                 : QStringLiteral("主机已将您请出会议.");
    const QString line = messageLine(u'*' + m_roster.sConnectionName(-1) + QLatin1String("*: ") + text);
    m_outbox.sendLast(index, line);
    tellNotToComeBack(index);
}

void Meeting::refuseFull(int index)
{
    // Told as a kicked member is, before its connection closes.
    const QString line = messageLine(u'*' + m_roster.sConnectionName(-1) + QLatin1String("*: ")
                                     + QStringLiteral("会议人数已满, 无法加入."));
    m_outbox.sendLast(index, line);
    tellNotToComeBack(index);
    UpdateStatus(QLatin1String("Refused ") + BanList::canonical(memberAddress(index))
                 + QStringLiteral(": the meeting is full (%1 members).").arg(m_host.joinedCount()));
    m_host.closeMember(index);
}

void Meeting::refuseConnection(BanList::Refusal refusal, const QString &address)
{
    const QString shown = BanList::canonical(address);
    UpdateStatus(refusal == BanList::Refusal::Banned ? QLatin1String("Refused ") + shown + QLatin1String(": banned.")
                                                      : QLatin1String("Refused ") + shown
                                                            + QLatin1String(": the meeting is locked."));
}

bool Meeting::unban(const QString &address)
{
    if (!m_host.bans().unban(address))
        return false;
    UpdateStatus(QLatin1String("Unbanned ") + BanList::canonical(address) + u'.');
    return true;
}

void Meeting::setLocked(bool locked)
{
    if (!bHost() || m_host.bans().isLocked() == locked)
        return;
    m_host.bans().setLocked(locked);
    UpdateStatus(locked ? QStringLiteral("Meeting locked: new connections are refused.")
                        : QStringLiteral("Meeting unlocked."));
}

QString Meeting::memberAddress(int index) const
{
    const MemberLink *member = index > 0 ? link(index) : nullptr;
    return member ? BanList::canonical(member->socket()->RemoteHostIP()) : QString();
}

QString Meeting::askedName(int index, const QString &given) const
{
    const QString asked = m_host.askedName(index);
    return asked.isEmpty() ? given : asked;
}

QString Meeting::admitName(int index, const QString &asked)
{
    const QString given = NamePolicy::freeName(m_roster.namesExcept(index), index, asked, MaxNameLength);
    if (index == -1)
        m_host.setOwnAskedName(asked);
    else
        member(index).rename(asked, given);
    return given;
}

void Meeting::onMessageFromMember(QStringView line, QStringView payload, int viConnection)
{
    // A member's public line, said as the member its roster names, on one line of the board.
    const QString given = m_roster.sConnectionName(viConnection);
    if (speaker::beginsWith(speaker::Kind::Public, payload, given) && !linebreaks::contains(payload)) {
        UpdateDialog(payload.toString());
        const SendQueue::Mark mark = recordMessage(payload.toString(), viConnection);
        queueForAllBut(viConnection, lineOf(line.toString(), viConnection).marked(mark));
        return;
    }
    const QString text = linebreaks::oneLine(speaker::attributed(speaker::Kind::Public, payload.toString(), given,
                                                                 askedName(viConnection, given)));
    const QString relayed = messageLine(text);
    UpdateDialog(text);
    const SendQueue::Mark mark = recordMessage(text, viConnection);
    queueForAllBut(viConnection, lineOf(relayed, viConnection).marked(mark));
}
