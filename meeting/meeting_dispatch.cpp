// The dispatcher: every received line is logged, looked up by its tag in the table below and,
// when its sender may send it, acted on; the host relays what members send.
#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"
#include "meeting/membermeeting.h"

#include "meeting/linebreaks.h"
#include "meeting/namepolicy.h"
#include "meeting/protocol.h"
#include "meeting/speakercheck.h"

#include <QSet>
#include <array>

using namespace protocol;

namespace {

// Shows the stroke of a "[Line]" payload on meeting's board; false when it is no stroke.
bool showStroke(Meeting &meeting, QStringView payload)
{
    float coordinates[4];
    for (int field = 0; field < 4; ++field) {
        const auto value = readReal(sParam(payload, field + 1));
        if (!value)
            return false;
        coordinates[field] = *value;
    }
    const auto colour = readInt32(sParam(payload, 5));
    if (!colour)
        return false;
    emit meeting.segmentReceived(coordinates[0], coordinates[1], coordinates[2], coordinates[3], *colour);
    return true;
}

} // namespace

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
        ShowReceivedData(logText(source, line));
        meeting.handleLine(line, viConnection);
    }
    vsString.remove(0, start);
    m_roster.endBatch();
}

void Meeting::receiveLines(OpenMeeting &from, const QStringList &lines, int connection)
{
    const QString source = from.keyOf(connection);
    m_roster.beginBatch();
    for (const QString &line : lines) {
        ShowReceivedData(logText(source, line));
        from.handleLine(line, connection);
    }
    m_roster.endBatch();
}

// The host's column: what a line from one of its members does; no handler: the host drops it.
// A member's line other than "[Joined]" counts only once the member has joined: until then it
// is nobody the others can see.
struct HostMeeting::Handler
{
    using Handle = void (HostMeeting::*)(QStringView line, QStringView payload, int index);
    const QString &tag;
    bool needsJoined;
    Handle handle;
};

const HostMeeting::Handler *HostMeeting::handlerFor(QStringView tag)
{
    static const std::array<Handler, 9> handlers{{
        {TagBatch, false, &HostMeeting::onBatch},
        {TagChangeName, true, &HostMeeting::onChangeName},
        {TagClearDraw, true, &HostMeeting::onClearDraw},
        {TagCode, false, &HostMeeting::onCode},
        {TagJoined, false, &HostMeeting::onJoined},
        {TagLine, true, &HostMeeting::onLine},
        {TagMessage, true, &HostMeeting::onMessage},
        {TagPrivateMessage, true, &HostMeeting::onPrivateMessage},
        {TagResume, false, &HostMeeting::onResume},
    }};
    for (const Handler &handler : handlers) {
        if (tag == handler.tag)
            return &handler;
    }
    return nullptr;
}

void HostMeeting::handleLine(QStringView line, int index)
{
    const auto [tag, payload] = splitTag(line);
    const Handler *handler = handlerFor(tag);
    if (!handler || (handler->needsJoined ? !isJoined(index) : !m_links.linkFor(index)))
        return;
    (this->*handler->handle)(line, payload, index);
}

// The member's column: what a line from its host does; no handler: the member drops it.
struct MemberMeeting::Handler
{
    using Handle = void (MemberMeeting::*)(QStringView line, QStringView payload);
    const QString &tag;
    Handle handle;
};

const MemberMeeting::Handler *MemberMeeting::handlerFor(QStringView tag)
{
    static const std::array<Handler, 10> handlers{{
        {TagClearDraw, &MemberMeeting::onClearDraw},
        {TagCode, &MemberMeeting::onCode},
        {TagDisconnected, &MemberMeeting::onDisconnected},
        {TagJoined, &MemberMeeting::onJoined},
        {TagKicked, &MemberMeeting::onKicked},
        {TagLine, &MemberMeeting::onLine},
        {TagMessage, &MemberMeeting::onMessage},
        {TagNewNameList, &MemberMeeting::onNewNameList},
        {TagPeople, &MemberMeeting::onPeople},
        {TagResume, &MemberMeeting::onResume},
    }};
    for (const Handler &handler : handlers) {
        if (tag == handler.tag)
            return &handler;
    }
    return nullptr;
}

void MemberMeeting::handleLine(QStringView line, int)
{
    m_rejoin.lineReceived();
    const auto [tag, payload] = splitTag(line);
    if (const Handler *handler = handlerFor(tag))
        (this->*handler->handle)(line, payload);
}

void HostMeeting::onChangeName(QStringView, QStringView payload, int viConnection)
{
    // An overlong name is ignored.
    if (payload.size() > Meeting::MaxNameLength)
        return;
    // A name in use or a blank one is given a free name instead.
    const QString given = admitName(viConnection, payload.toString());
    m_roster.ChangeAddName(viConnection, given);
    sendPeopleList(viConnection, false);
    tellGivenName(viConnection, payload.toString(), given);
}

void MemberMeeting::onClearDraw(QStringView, QStringView)
{
    emit m_meeting.drawingCleared();
}

void HostMeeting::onClearDraw(QStringView, QStringView, int viConnection)
{
    emit m_meeting.drawingCleared();
    recordClearDrawing();
    m_meeting.UpdateStatus(Meeting::tr("%1 cleared the drawing board.").arg(m_roster.sConnectionName(viConnection)));
    queueForAllBut(viConnection, lineOf(clearDrawLine(), viConnection));
}

void MemberMeeting::onDisconnected(QStringView, QStringView payload)
{
    handleRemoval(payload, Meeting::tr("%1 disconnected."));
}

void MemberMeeting::onJoined(QStringView, QStringView payload)
{
    const QString name = linebreaks::oneLine(payload.toString());
    // The first "[Joined]" on a connection is this member's own, under the name it was given.
    const bool back = !m_rejoin.echoed() && m_rejoin.joined(payload.toString());
    m_meeting.UpdateStatus(Meeting::tr("%1 joined.").arg(name));
    if (back)
        m_meeting.UpdateStatus(Meeting::tr("已重新连接."));
    m_givenName.joinedSeen(name);
}

void MemberMeeting::onKicked(QStringView, QStringView payload)
{
    handleRemoval(payload, Meeting::tr("Kicked %1."));
}

void MemberMeeting::onMessage(QStringView, QStringView payload)
{
    // An older host relays line breaks as they were sent.
    m_meeting.UpdateDialog(linebreaks::oneLine(payload.toString()));
}

void MemberMeeting::onNewNameList(QStringView, QStringView)
{
    m_roster.clear();
    if (m_givenName.rosterBegins())
        emit m_meeting.ownNameGiven(m_givenName.name());
}

void MemberMeeting::onPeople(QStringView, QStringView payload)
{
    // 0 is nobody's index; an entry given it would take the index of the next one added.
    const auto index = readInt16(sParam(payload, 1));
    if (!index || *index == 0)
        return;
    const QString name = linebreaks::oneLine(sLongParam(payload, 2));
    m_roster.ChangeAddName(*index, name);
    if (m_givenName.peopleSeen(*index, name))
        emit m_meeting.ownNameGiven(name);
}

void HostMeeting::onJoined(QStringView line, QStringView payload, int index)
{
    const QString name = payload.toString();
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
    queueForAllBut(0, lineOf(given == name ? line.toString() : joinedLine(given), index));
    const std::optional<ResumeSeats::Position> missed = giveSeat(index);
    m_roster.AddName(index, given);
    sendPeopleList(index, true);
    if (missed)
        sendMissed(index, *missed);
    else
        sendCatchUp(index);
    tellGivenName(index, name, given);
}

void MemberMeeting::handleRemoval(QStringView payload, const QString &status)
{
    const auto index = readInt16(sParam(payload, 1));
    // A departure of somebody this member never had: it joined while the roster was being sent
    // and left before its line of it.
    if (!index || m_roster.rowOf(*index) < 0)
        return;
    m_meeting.UpdateStatus(status.arg(m_roster.sConnectionName(*index)));
    m_roster.RemoveName(*index);
}


void MemberMeeting::onLine(QStringView, QStringView payload)
{
    showStroke(m_meeting, payload);
}

void HostMeeting::onLine(QStringView line, QStringView payload, int viConnection)
{
    if (!showStroke(m_meeting, payload))
        return;
    queueForAllBut(0, lineOf(line.toString(), viConnection).marked(recordStroke(line)));
}

void HostMeeting::onPrivateMessage(QStringView, QStringView payload, int viConnection)
{
    const auto count = readInt16(sParam(payload, 1));
    if (!count || *count <= 0)
        return;
    QList<qint16> targets;
    for (int k = 2; k <= *count + 1; ++k) {
        const auto target = readInt16(sParam(payload, k));
        if (!target)
            return;
        targets.append(*target);
    }
    // Said as the member its roster names, like a public line.
    const QString given = m_roster.sConnectionName(viConnection);
    const QString text = linebreaks::oneLine(speaker::attributed(
        speaker::Kind::Private, sLongParam(payload, *count + 2), given, askedName(viConnection, given)));
    const SendQueue::Line line = lineOf(messageLine(text), viConnection);
    QSet<qint16> done; // each recipient gets the line once, however often it is listed
    for (qint16 target : std::as_const(targets)) {
        if (done.contains(target))
            continue;
        done.insert(target);
        if (target == -1)
            m_meeting.UpdateDialog(text);
        else if (target != viConnection && isJoined(target) && isConnected(target)) {
            queueFor(target, line); // only to members of the meeting as it is now
            warnOfPlainLink(target, viConnection);
        }
    }
}
