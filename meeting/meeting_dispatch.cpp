// The dispatcher: every received line is logged and, read into its event by the link it came on,
// looked up in the table below and, when its sender may send it, acted on; the host relays what
// members send.
#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"
#include "meeting/membermeeting.h"

#include "meeting/linebreaks.h"
#include "meeting/namepolicy.h"
#include "meeting/protocol.h"
#include "meeting/speakercheck.h"

#include <QSet>
#include <type_traits>
#include <variant>

using namespace protocol;


namespace {

// A received line as the traffic log shows it: under the name of the socket it came on.
QString logText(const QString &source, QStringView line)
{
    QString text;
    text.reserve(source.size() + 2 + line.size());
    text.append(source).append(QLatin1String(": ")).append(isMaskedInLog(line) ? QStringView(MaskedCodeLine) : line);
    return text;
}

} // namespace

void Meeting::ProcessData(QString &vsString, int viConnection)
{
    OpenMeeting &meeting = openMeeting();
    const QString source = meeting.keyOf(viConnection);
    // The roster lines of one arrival reach the roster's views as one change.
    m_roster.beginBatch();
    qsizetype start = 0;
    for (qsizetype end; (end = vsString.indexOf(QLatin1String("\r\n"), start)) >= 0; start = end + 2) {
        const QStringView line = QStringView(vsString).sliced(start, end - start);
        showReceived(source, line);
        meeting.handleLine(line, viConnection);
    }
    vsString.remove(0, start);
    m_roster.endBatch();
}

void Meeting::showReceived(const QString &source, QStringView line)
{
    ShowReceivedData(logText(source, line));
}

namespace {

// Whether a member's line counts only once the member has joined: until then it is nobody the
// others can see. It may say how it takes lines, present its token, and join.
template<typename Event>
constexpr bool needsJoined = true;
template<>
constexpr bool needsJoined<Batch> = false;
template<>
constexpr bool needsJoined<Joined> = false;
template<>
constexpr bool needsJoined<ResumeRequest> = false;
template<>
constexpr bool needsJoined<CodeAnswer> = false;

} // namespace

void HostMeeting::handleLine(QStringView line, int index)
{
    handle(readFromMember(line), line, index);
}

// The host's column of the dispatch table: what a line from one of its members does; a line
// that is no event of a member's is dropped.
void HostMeeting::handle(const FromMember &received, QStringView line, int index)
{
    std::visit(
        [&](const auto &event) {
            using Event = std::decay_t<decltype(event)>;
            if constexpr (!std::is_same_v<Event, std::monostate>) {
                if (needsJoined<Event> ? isJoined(index) : m_links.linkFor(index) != nullptr)
                    on(event, line, index);
            }
        },
        received);
}

void MemberMeeting::handleLine(QStringView line, int)
{
    handle(readFromHost(line));
}

// The member's column: what a line from its host does.
void MemberMeeting::handle(const FromHost &received)
{
    m_rejoin.lineReceived();
    std::visit(
        [this](const auto &event) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(event)>, std::monostate>)
                on(event);
        },
        received);
}

void HostMeeting::on(const ChangeName &rename, QStringView, int index)
{
    // An overlong name is ignored.
    if (rename.name.size() > Meeting::MaxNameLength)
        return;
    // A name in use or a blank one is given a free name instead.
    const QString given = admitName(index, rename.name);
    m_roster.ChangeAddName(index, given);
    sendPeopleList(index, false);
    tellGivenName(index, rename.name, given);
}

void MemberMeeting::on(const ClearDraw &)
{
    emit m_meeting.drawingCleared();
}

void HostMeeting::on(const ClearDraw &, QStringView, int index)
{
    emit m_meeting.drawingCleared();
    recordClearDrawing();
    m_meeting.UpdateStatus(Meeting::tr("%1 cleared the drawing board.").arg(m_roster.sConnectionName(index)));
    queueForAllBut(index, lineOf(clearDrawLine(), index));
}

void MemberMeeting::on(const Disconnected &gone)
{
    removeEntry(gone.index, Meeting::tr("%1 disconnected."));
}

void MemberMeeting::on(const Joined &joined)
{
    const QString name = linebreaks::oneLine(joined.name);
    // The first "[Joined]" on a connection is this member's own, under the name it was given.
    const bool back = !m_rejoin.echoed() && m_rejoin.joined(joined.name);
    m_meeting.UpdateStatus(Meeting::tr("%1 joined.").arg(name));
    if (back)
        m_meeting.UpdateStatus(Meeting::tr("已重新连接."));
    m_givenName.joinedSeen(name);
}

void MemberMeeting::on(const Kicked &kicked)
{
    removeEntry(kicked.index, Meeting::tr("Kicked %1."));
}

void MemberMeeting::on(const Message &message)
{
    // An older host relays line breaks as they were sent.
    m_meeting.UpdateDialog(linebreaks::oneLine(message.text));
}

void MemberMeeting::on(const NewNameList &)
{
    m_roster.clear();
    if (m_givenName.rosterBegins())
        emit m_meeting.ownNameGiven(m_givenName.name());
}

void MemberMeeting::on(const People &person)
{
    const QString name = linebreaks::oneLine(person.name);
    m_roster.ChangeAddName(person.index, name);
    if (m_givenName.peopleSeen(person.index, name))
        emit m_meeting.ownNameGiven(name);
}

void HostMeeting::on(const Joined &joined, QStringView line, int index)
{
    const QString &name = joined.name;
    // A connection joins once (renames go through "[Change Name]"), with a bounded name.
    if (isJoined(index) || name.size() > Meeting::MaxNameLength)
        return;
    if (refuseBannedToken(index) || holdForCode(index, line, name) || takeOverSeat(index))
        return;
    const Admission::Limits &limits = m_links.admission().limits();
    if (m_links.joinedCount() >= limits.members && m_links.joinedStaying() >= limits.members) {
        refuseFull(index, name, false);
        return;
    }
    if (const MemberLink *member = link(index); member && m_links.joinedFrom(member->address()) >= limits.membersPerAddress
        && m_links.joinedStaying(member->address()) >= limits.membersPerAddress) {
        refuseFull(index, name, true);
        return;
    }
    // The meeting knows the member by the name it is given, which is the one asked for unless
    // that is blank or in use.
    const QString given = NamePolicy::freeName(m_roster.namesExcept(index), index, name, Meeting::MaxNameLength);
    m_meeting.UpdateStatus(Meeting::tr("%1 joined.").arg(given));
    m_links.join(index, name, given); // the joining member receives its own "[Joined]" back
    const SendQueue::Line announced = lineOf(given == name ? line.toString() : joinedLine(given), index);
    queueForAllBut(0, announced);
    linkFor(index).noteRosterLine(announced.place());
    const std::optional<ResumeSeats::Position> missed = giveSeat(index);
    m_roster.AddName(index, given);
    sendPeopleList(index, true);
    if (missed)
        sendMissed(index, *missed);
    else
        sendCatchUp(index);
    tellGivenName(index, name, given);
}

void MemberMeeting::removeEntry(qint16 index, const QString &status)
{
    // A departure of somebody this member never had: it joined while the roster was being sent
    // and left before its line of it.
    if (m_roster.rowOf(index) < 0)
        return;
    m_meeting.UpdateStatus(status.arg(m_roster.sConnectionName(index)));
    m_roster.RemoveName(index);
}

void MemberMeeting::on(const Stroke &stroke)
{
    emit m_meeting.segmentReceived(stroke.x1, stroke.y1, stroke.x2, stroke.y2, stroke.colour);
}

void HostMeeting::on(const Stroke &stroke, QStringView line, int index)
{
    emit m_meeting.segmentReceived(stroke.x1, stroke.y1, stroke.x2, stroke.y2, stroke.colour);
    queueForAllBut(0, lineOf(line.toString(), index).marked(recordStroke(line)));
}

void HostMeeting::on(const PrivateMessage &message, QStringView, int index)
{
    // Said as the member its roster names, like a public line.
    const QString given = m_roster.sConnectionName(index);
    const QString text = linebreaks::oneLine(
        speaker::attributed(speaker::Kind::Private, message.text, given, askedName(index, given)));
    const SendQueue::Line line = lineOf(messageLine(text), index);
    QSet<qint16> done; // each recipient gets the line once, however often it is listed
    for (qint16 target : message.targets) {
        if (done.contains(target))
            continue;
        done.insert(target);
        if (target == Roster::HostEntry)
            m_meeting.UpdateDialog(text);
        else if (target != index && isJoined(target) && isConnected(target)) {
            queueFor(target, line); // only to members of the meeting as it is now
            warnOfPlainLink(target, index);
        }
    }
}
