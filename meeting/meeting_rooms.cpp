// Who is in the room: the host's kick, its bans and lock, and the names members speak under.
#include "meeting/meeting.h"

#include "meeting/linebreaks.h"
#include "meeting/protocol.h"
#include "meeting/listener.h"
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
        const bool banned = keepOut && m_host.bans().ban(address, entry.text);
        if (keepOut)
            m_host.bans().banToken(m_host.seats().tokenOf(entry.itemData), address);
        tellKicked(entry.itemData, keepOut);
        m_host.closeMember(entry.itemData);
        UpdateStatus(tr("Kicked %1.").arg(entry.text));
        if (banned)
            UpdateStatus(tr("Banned %1.").arg(BanList::canonical(address)));
        m_roster.removeAt(i);
    }
}

void Meeting::tellKicked(int index, bool keptOut)
{
    // One private line of its board, ahead of whatever else waits for the member, which goes
    // with its connection. Worded in the host's language, as its other texts are.
    const QString text = keptOut ? tr("主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.")
                                 : tr("主机已将您请出会议.");
    m_outbox.sendLast(index, hostsWord(text));
    tellNotToComeBack(index);
}

QString Meeting::hostsWord(const QString &text) const
{
    return messageLine(speaker::prefix(speaker::Kind::Private, m_roster.sConnectionName(-1)) + text);
}

void Meeting::tellGivenName(int index, const QString &asked, const QString &given)
{
    if (given == asked || !isConnected(index))
        return;
    const QString text = asked.trimmed().isEmpty()
        ? tr("您没有填写名字, 在本次会议中您的名字是 \"%1\".").arg(given)
        : tr("您要的名字 \"%1\" 已有人使用, 在本次会议中您的名字是 \"%2\".").arg(asked, given);
    queueFor(index, lineOf(hostsWord(text), index));
}

void Meeting::refuseFull(int index, const QString &name, bool fromAddress)
{
    // Told as a kicked member is, before its connection closes.
    m_outbox.sendLast(index, hostsWord(tr("会议人数已满, 无法加入.")));
    tellNotToComeBack(index);
    const QString address = BanList::canonical(memberAddress(index));
    const QString who = name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
    if (fromAddress)
        UpdateStatus(tr("Refused %1: the meeting is full for this address (%2 members).")
                         .arg(who, QString::number(m_host.joinedFrom(address))));
    else
        UpdateStatus(tr("Refused %1: the meeting is full (%2 members).").arg(who, QString::number(m_host.joinedCount())));
    m_host.closeMember(index);
}

// A copy that presents a banned member's token is that member on another address of its
// machine: that address is banned too, and the copy refused as a banned one is.
bool Meeting::refuseBannedToken(int index)
{
    const QString token = linkFor(index).presentedToken();
    const QString who = token.isEmpty() ? QString() : m_host.bans().bannedAs(token);
    if (who.isEmpty())
        return false;
    const QString address = memberAddress(index);
    m_host.bans().ban(address, who);
    m_host.bans().banToken(token, address);
    m_outbox.sendLast(index, hostsWord(tr("主机已禁止来自您这台电脑的连接, 无法加入.")));
    tellNotToComeBack(index);
    UpdateStatus(tr("Refused %1: banned.").arg(m_host.bans().shown(address)));
    m_host.closeMember(index);
    return true;
}

void Meeting::refuseConnection(BanList::Refusal refusal, const QString &address, int requestId)
{
    // Refused before anything of it is read, so the host knows who it is only from a ban.
    const bool banned = refusal == BanList::Refusal::Banned;
    const QString line = hostsWord(banned ? tr("主机已禁止来自您这台电脑的连接, 无法加入.")
                                          : tr("会议已锁定, 不接受新的连接, 无法加入."));
    m_host.listener()->refuseRequest(requestId, line);
    ShowSentData(BanList::canonical(address), line);
    UpdateStatus(banned ? tr("Refused %1: banned.").arg(m_host.bans().shown(address))
                        : tr("Refused %1: the meeting is locked.").arg(BanList::canonical(address)));
}

bool Meeting::unban(const QString &address)
{
    const QString who = m_host.bans().shown(address);
    if (!m_host.bans().unban(address))
        return false;
    UpdateStatus(tr("Unbanned %1.").arg(who));
    return true;
}

void Meeting::setLocked(bool locked)
{
    if (!bHost() || m_host.bans().isLocked() == locked)
        return;
    m_host.bans().setLocked(locked);
    UpdateStatus(locked ? tr("Meeting locked: new connections are refused.") : tr("Meeting unlocked."));
}

QString Meeting::memberAddress(int index) const
{
    const MemberLink *member = index > 0 ? link(index) : nullptr;
    return member ? BanList::canonical(member->address()) : QString();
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
        linkFor(index).rename(asked, given);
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
