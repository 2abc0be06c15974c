// The dispatcher: every received line is logged, looked up by its tag in the table below and,
// when its sender may send it, acted on; the host relays what members send.
#include "meeting/meeting.h"

#include "meeting/linebreaks.h"
#include "meeting/protocol.h"
#include "meeting/speakercheck.h"

#include <QSet>
#include <array>

using namespace protocol;

// What a line does on a host, from one of its members, and on a member, from its host (a line
// on connection -1 comes from the host); no handler: that side drops it. A member's line other
// than "[Joined]" counts only once the member has joined: until then it is nobody the others
// can see.
struct Meeting::Handler
{
    using Handle = void (Meeting::*)(QStringView line, QStringView payload, int viConnection);
    const QString &tag;
    bool needsJoined;
    Handle onHost;
    Handle onMember;
};

const Meeting::Handler *Meeting::handlerFor(QStringView tag)
{
    static const std::array<Handler, 13> handlers{{
        {TagBatch, false, &Meeting::onBatchFromMember, nullptr},
        {TagChangeName, true, &Meeting::onChangeName, nullptr},
        {TagCode, false, &Meeting::onCodeFromMember, &Meeting::onCode},
        {TagClearDraw, true, &Meeting::onClearDrawFromMember, &Meeting::onClearDraw},
        {TagDisconnected, true, nullptr, &Meeting::onDisconnected},
        {TagJoined, false, &Meeting::onJoinedFromMember, &Meeting::onJoined},
        {TagKicked, true, nullptr, &Meeting::onKicked},
        {TagLine, true, &Meeting::onLineFromMember, &Meeting::onLine},
        {TagMessage, true, &Meeting::onMessageFromMember, &Meeting::onMessage},
        {TagNewNameList, true, nullptr, &Meeting::onNewNameList},
        {TagPeople, true, nullptr, &Meeting::onPeople},
        {TagPrivateMessage, true, &Meeting::onPrivateMessage, nullptr},
        {TagResume, false, &Meeting::onResumeFromMember, &Meeting::onResume},
    }};
    for (const Handler &handler : handlers) {
        if (tag == handler.tag)
            return &handler;
    }
    return nullptr;
}

void Meeting::ProcessData(QString &vsString, int viConnection)
{
    const QString source = keyOf(viConnection);
    // The roster lines of one arrival reach the roster's views as one change.
    m_roster.beginBatch();
    qsizetype start = 0;
    for (qsizetype end; (end = vsString.indexOf(QLatin1String("\r\n"), start)) >= 0; start = end + 2)
        receiveLine(QStringView(vsString).sliced(start, end - start), source, viConnection);
    vsString.remove(0, start);
    m_roster.endBatch();
}

void Meeting::receiveLines(const QStringList &lines, int viConnection)
{
    const QString source = keyOf(viConnection);
    m_roster.beginBatch();
    for (const QString &line : lines)
        receiveLine(line, source, viConnection);
    m_roster.endBatch();
}

void Meeting::receiveLine(QStringView line, const QString &source, int viConnection)
{
    QString logText;
    logText.reserve(source.size() + 2 + line.size());
    logText.append(source).append(QLatin1String(": ")).append(isMaskedInLog(line) ? QStringView(MaskedCodeLine) : line);
    ShowReceivedData(logText);
    if (viConnection == -1 && !bHost())
        m_rejoin.lineReceived();
    handleLine(line, viConnection);
}

void Meeting::handleLine(QStringView line, int viConnection)
{
    const auto [tag, payload] = splitTag(line);
    const Handler *handler = handlerFor(tag);
    if (!handler)
        return;
    const bool fromMember = bHost() && viConnection != -1;
    const Handler::Handle handle = fromMember ? handler->onHost : handler->onMember;
    if (!handle || (fromMember && handler->needsJoined && !isJoined(viConnection)))
        return;
    (this->*handle)(line, payload, viConnection);
}

void Meeting::onChangeName(QStringView, QStringView payload, int viConnection)
{
    // An overlong name is ignored.
    if (payload.size() > MaxNameLength)
        return;
    // A name in use or a blank one is given a free name instead.
    const QString given = admitName(viConnection, payload.toString());
    m_roster.ChangeAddName(viConnection, given);
    SendPeopleList(viConnection, false);
    tellGivenName(viConnection, payload.toString(), given);
}

void Meeting::onClearDraw(QStringView, QStringView, int)
{
    emit drawingCleared();
}

void Meeting::onClearDrawFromMember(QStringView, QStringView, int viConnection)
{
    emit drawingCleared();
    recordClearDrawing();
    UpdateStatus(tr("%1 cleared the drawing board.").arg(m_roster.sConnectionName(viConnection)));
    SendToAllButOriginator(clearDrawLine(), viConnection);
}

void Meeting::onDisconnected(QStringView, QStringView payload, int)
{
    handleRemoval(payload, tr("%1 disconnected."));
}

void Meeting::onJoined(QStringView, QStringView payload, int)
{
    const QString name = linebreaks::oneLine(payload.toString());
    // The first "[Joined]" on a connection is this member's own, under the name it was given.
    const bool back = !m_rejoin.echoed() && m_rejoin.joined(payload.toString());
    UpdateStatus(tr("%1 joined.").arg(name));
    if (back)
        UpdateStatus(tr("已重新连接."));
    m_givenName.joinedSeen(name);
}

void Meeting::onKicked(QStringView, QStringView payload, int)
{
    handleRemoval(payload, tr("Kicked %1."));
}

void Meeting::onMessage(QStringView, QStringView payload, int)
{
    // An older host relays line breaks as they were sent.
    UpdateDialog(linebreaks::oneLine(payload.toString()));
}

void Meeting::onNewNameList(QStringView, QStringView, int)
{
    m_roster.clear();
    if (m_givenName.rosterBegins())
        emit ownNameGiven(m_givenName.name());
}

void Meeting::onPeople(QStringView, QStringView payload, int)
{
    // 0 is nobody's index; an entry given it would take the index of the next one added.
    const auto index = readInt16(sParam(payload, 1));
    if (!index || *index == 0)
        return;
    const QString name = linebreaks::oneLine(sLongParam(payload, 2));
    m_roster.ChangeAddName(*index, name);
    if (m_givenName.peopleSeen(*index, name))
        emit ownNameGiven(name);
}

void Meeting::onJoinedFromMember(QStringView line, QStringView payload, int index)
{
    const QString name = payload.toString();
    // A connection joins once (renames go through "[Change Name]"), with a bounded name.
    if (isJoined(index) || name.size() > MaxNameLength)
        return;
    if (refuseBannedToken(index) || holdForCode(index, line, name) || takeOverSeat(index))
        return;
    const Admission::Limits &limits = m_host.admission().limits();
    if (m_host.joinedCount() >= limits.members && m_host.joinedStaying() >= limits.members) {
        refuseFull(index, name, false);
        return;
    }
    if (const MemberLink *member = link(index); member && m_host.joinedFrom(member->address()) >= limits.membersPerAddress
        && m_host.joinedStaying(member->address()) >= limits.membersPerAddress) {
        refuseFull(index, name, true);
        return;
    }
    // The meeting knows the member by the name it is given, which is the one asked for unless
    // that is blank or in use.
    const QString given = NamePolicy::freeName(m_roster.namesExcept(index), index, name, MaxNameLength);
    UpdateStatus(tr("%1 joined.").arg(given));
    m_host.join(index, name, given); // the joining member receives its own "[Joined]" back
    queueForAllBut(0, lineOf(given == name ? line.toString() : joinedLine(given), index));
    const std::optional<ResumeSeats::Position> missed = giveSeat(index);
    m_roster.AddName(index, given);
    SendPeopleList(index, true);
    if (missed)
        sendMissed(index, *missed);
    else
        sendCatchUp(index);
    tellGivenName(index, name, given);
}

void Meeting::handleRemoval(QStringView payload, const QString &status)
{
    const auto index = readInt16(sParam(payload, 1));
    // A departure of somebody this member never had: it joined while the roster was being sent
    // and left before its line of it.
    if (!index || m_roster.rowOf(*index) < 0)
        return;
    UpdateStatus(status.arg(m_roster.sConnectionName(*index)));
    m_roster.RemoveName(*index);
}

bool Meeting::showStroke(QStringView payload)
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
    emit segmentReceived(coordinates[0], coordinates[1], coordinates[2], coordinates[3], *colour);
    return true;
}

void Meeting::onLine(QStringView, QStringView payload, int)
{
    showStroke(payload);
}

void Meeting::onLineFromMember(QStringView line, QStringView payload, int viConnection)
{
    if (!showStroke(payload))
        return;
    queueForAllBut(0, lineOf(line.toString(), viConnection).marked(recordStroke(line)));
}

void Meeting::onPrivateMessage(QStringView, QStringView payload, int viConnection)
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
            UpdateDialog(text);
        else if (target != viConnection && isJoined(target) && isConnected(target)) {
            queueFor(target, line); // only to members of the meeting as it is now
            warnOfPlainLink(target, viConnection);
        }
    }
}
