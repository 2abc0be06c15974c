// Who is in the room: the host's kick, its bans and lock, and the names members speak under.
#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"

#include "meeting/linebreaks.h"
#include "meeting/namepolicy.h"
#include "meeting/protocol.h"
#include "meeting/listener.h"
#include "meeting/speakercheck.h"

using namespace protocol;

void Meeting::kick(bool keepOut)
{
    // The selection is turned into a set of indices here, so the host's kick works from the set
    // alone and can tell who else is leaving in the same go.
    QSet<int> kicked;
    for (const RosterEntry &entry : m_roster.entries()) {
        if (entry.selected && entry.itemData != Roster::HostEntry)
            kicked.insert(entry.itemData);
    }
    if (m_open)
        m_open->kick(kicked, keepOut);
    // The selection is cleared even when no meeting is open or nobody could be kicked.
    deselect();
}

// Kicks by index and leaves the roster selection as it is. On the host, its own index or one that
// no entry carries gives false.
bool Meeting::kickMember(int index, bool keepOut)
{
    return m_open && m_open->kick({index}, keepOut);
}

bool HostMeeting::kick(const QSet<int> &kicked, bool keepOut)
{
    bool any = false;
    // Last entry first; the members kicked together hear nothing about each other.
    for (int i = m_roster.count() - 1; i >= 0; --i) {
        // This is a copy, not a reference: the name and index are still read below, after
        // endMember has run for the member.
        const RosterEntry entry = m_roster.entry(i);
        if (entry.itemData == Roster::HostEntry || !kicked.contains(entry.itemData))
            continue;
        const SendQueue::Line line = lineOf(kickedLine(entry.itemData));
        for (const RosterEntry &other : m_roster.entries()) {
            if (other.itemData != Roster::HostEntry && !kicked.contains(other.itemData) && isConnected(other.itemData))
                queueFor(other.itemData, line);
        }
        const QString address = memberAddress(entry.itemData);
        // The result only decides whether the "Banned" status is shown; with keepOut the token is
        // banned whatever this call returns.
        const bool banned = keepOut && m_links.bans().ban(address, entry.text);
        if (keepOut)
            m_links.bans().banToken(m_links.seats().tokenOf(entry.itemData), address);
        // The parting lines go out before endMember, because they need the member's connection.
        tellKicked(entry.itemData, keepOut);
        endMember(entry.itemData);
        m_meeting.UpdateStatus(Meeting::tr("Kicked %1.").arg(entry.text));
        if (banned)
            m_meeting.UpdateStatus(Meeting::tr("Banned %1.").arg(BanList::canonical(address)));
        any = true;
    }
    // False means that no entry matched apart from the host's own, so nothing was sent and nobody
    // was removed.
    return any;
}

void HostMeeting::tellKicked(int index, bool keptOut)
{
    // One private line of its board, ahead of whatever else waits for the member, which goes
    // with its connection. Worded in the host's language, as its other texts are.
    const QString text = keptOut ? Meeting::tr("主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.")
                                 : Meeting::tr("主机已将您请出会议.");
    m_outbox.sendLast(index, hostsWord(text));
    // This sends a resume line with an empty token, which makes the member's copy stop its rejoin.
    // Without it the lost connection would look like any other loss, and the member would try to
    // connect again.
    tellNotToComeBack(index);
}

// Builds a complete protocol line, spoken privately under the host's roster name, so the receiver
// gets it as chat. Nothing is sent here: callers pass it to sendLast, to lineOf or to the
// listener.
QString HostMeeting::hostsWord(const QString &text) const
{
    return messageLine(speaker::prefix(speaker::Kind::Private, m_roster.sConnectionName(Roster::HostEntry)) + text);
}

void HostMeeting::tellGivenName(int index, const QString &asked, const QString &given)
{
    // A member that got the name it asked for hears nothing. If it asked for "Ann" and was given
    // another name, the second text quotes both; if it asked for blanks only, the first text
    // quotes just the given one.
    if (given == asked || !isConnected(index))
        return;
    const QString text = asked.trimmed().isEmpty()
        ? Meeting::tr("您没有填写名字, 在本次会议中您的名字是 \"%1\".").arg(given)
        : Meeting::tr("您要的名字 \"%1\" 已有人使用, 在本次会议中您的名字是 \"%2\".").arg(asked, given);
    // The index passed to lineOf counts the line to this member's own backlog, since its choice of
    // name caused it.
    queueFor(index, lineOf(hostsWord(text), index));
}

void HostMeeting::refuseFull(int index, const QString &name, bool fromAddress)
{
    // Told as a kicked member is, before its connection closes.
    m_outbox.sendLast(index, hostsWord(Meeting::tr("会议人数已满, 无法加入.")));
    tellNotToComeBack(index);
    const QString address = BanList::canonical(memberAddress(index));
    // A joiner without a name is shown by its address alone, otherwise as the name with the
    // address in brackets.
    const QString who = name.isEmpty() ? address : QStringLiteral("%1 (%2)").arg(name, address);
    // The flag says which limit was reached, the one for a single address or the one for the whole
    // meeting, and so which count is quoted. The status is written before endMember, while the
    // member's details are still at hand.
    if (fromAddress)
        m_meeting.UpdateStatus(Meeting::tr("Refused %1: the meeting is full for this address (%2 members).")
                         .arg(who, QString::number(m_links.joinedFrom(address))));
    else
        m_meeting.UpdateStatus(Meeting::tr("Refused %1: the meeting is full (%2 members).").arg(who, QString::number(m_links.joinedCount())));
    endMember(index);
}

// A copy that presents a banned member's token is that member on another address of its
// machine: that address is banned too, and the copy refused as a banned one is.
bool HostMeeting::refuseBannedToken(int index)
{
    const QString token = linkFor(index).presentedToken();
    // An empty name stands for "not banned", and so does a missing token, which is not looked up
    // at all. In both cases the function returns false without having sent or closed anything.
    const QString who = token.isEmpty() ? QString() : m_links.bans().bannedAs(token);
    if (who.isEmpty())
        return false;
    const QString address = memberAddress(index);
    // The new address is banned under the name of the earlier ban, so later status lines still
    // show whom it concerns.
    m_links.bans().ban(address, who);
    m_links.bans().banToken(token, address);
    m_outbox.sendLast(index, hostsWord(Meeting::tr("主机已禁止来自您这台电脑的连接, 无法加入.")));
    tellNotToComeBack(index);
    m_meeting.UpdateStatus(Meeting::tr("Refused %1: banned.").arg(m_links.bans().shown(address)));
    endMember(index);
    return true;
}

void HostMeeting::refuseConnection(BanList::Refusal refusal, const QString &address, int requestId)
{
    // Refused before anything of it is read, so the host knows who it is only from a ban.
    const bool banned = refusal == BanList::Refusal::Banned;
    const QString line = hostsWord(banned ? Meeting::tr("主机已禁止来自您这台电脑的连接, 无法加入.")
                                          : Meeting::tr("会议已锁定, 不接受新的连接, 无法加入."));
    // There is no member index at this point, only a request id, so the line goes through the
    // listener instead of the outbox, and no resume line follows it.
    m_links.listener()->refuseRequest(requestId, line);
    m_meeting.ShowSentData(BanList::canonical(address), line);
    m_meeting.UpdateStatus(banned ? Meeting::tr("Refused %1: banned.").arg(m_links.bans().shown(address))
                        : Meeting::tr("Refused %1: the meeting is locked.").arg(BanList::canonical(address)));
}

bool Meeting::unban(const QString &address)
{
    return m_open && m_open->unban(address);
}

bool HostMeeting::unban(const QString &address)
{
    // The shown text is read before the ban is lifted, because the ban is what ties a name to the
    // address.
    const QString who = m_links.bans().shown(address);
    if (!m_links.bans().unban(address))
        return false;
    m_meeting.UpdateStatus(Meeting::tr("Unbanned %1.").arg(who));
    return true;
}

void Meeting::setLocked(bool locked)
{
    if (m_open)
        m_open->setLocked(locked);
}

void HostMeeting::setLocked(bool locked)
{
    // Setting the state it already has does nothing, so repeated calls don't repeat the status
    // line. Locking sets a flag in the ban list and removes nobody who is already in.
    if (m_links.bans().isLocked() == locked)
        return;
    m_links.bans().setLocked(locked);
    m_meeting.UpdateStatus(locked ? Meeting::tr("Meeting locked: new connections are refused.") : Meeting::tr("Meeting unlocked."));
}

QString Meeting::memberAddress(int index) const
{
    // Zero, negative numbers and indices without a link all give an empty string.
    const MemberLink *member = index > 0 ? link(index) : nullptr;
    return member ? BanList::canonical(member->address()) : QString();
}

QString HostMeeting::askedName(int index, const QString &given) const
{
    // Falls back to the given name when no asked name is recorded, so the result is empty only if
    // both are.
    const QString asked = m_links.askedName(index);
    return asked.isEmpty() ? given : asked;
}

QString HostMeeting::admitName(int index, const QString &asked)
{
    // The member's own entry is left out of the names to avoid, otherwise asking again for the
    // name it already has would clash with itself. The link keeps both names; the roster is not
    // changed here.
    const QString given = NamePolicy::freeName(m_roster.namesExcept(index), index, asked, Meeting::MaxNameLength);
    linkFor(index).rename(asked, given);
    return given;
}

QString HostMeeting::admitOwnName(const QString &asked)
{
    // Kept for speakerName, which replaces this name with the roster's in the host's own chat
    // lines.
    m_ownAskedName = asked;
    return NamePolicy::freeName(m_roster.namesExcept(Roster::HostEntry), Roster::HostEntry, asked, Meeting::MaxNameLength);
}

void HostMeeting::on(const Message &message, QStringView line, int index)
{
    // A member's public line, said as the member its roster names, on one line of the board.
    const QString &payload = message.text;
    const QString given = m_roster.sConnectionName(index);
    // A line that already opens with the roster's name and has no line break is relayed exactly as
    // it came, without being built again.
    if (speaker::beginsWith(speaker::Kind::Public, payload, given) && !linebreaks::contains(payload)) {
        m_meeting.UpdateDialog(payload);
        // Recording comes before queueing because it yields the mark the relayed line carries. The
        // sender is left out of the relay.
        const SendQueue::Mark mark = recordMessage(payload, index);
        queueForAllBut(index, lineOf(line.toString(), index).marked(mark));
        return;
    }
    // A line that fails the check above is attributed to the member again and put on one line.
    // Board, history and the other members then all get this same text.
    const QString text =
        linebreaks::oneLine(speaker::attributed(speaker::Kind::Public, payload, given, askedName(index, given)));
    const QString relayed = messageLine(text);
    m_meeting.UpdateDialog(text);
    const SendQueue::Mark mark = recordMessage(text, index);
    queueForAllBut(index, lineOf(relayed, index).marked(mark));
}
