// The dispatcher: every received line is logged, recognised by its tag and acted on; the host
// relays what members send.
#include "meeting/meeting.h"

#include "meeting/protocol.h"
#include "meeting/speakercheck.h"

#include <QSet>

using namespace protocol;

void Meeting::ProcessData(QString &vsString, int viConnection)
{
    const QString source = viConnection == -1 ? SendQueue::serverKey() : SendQueue::connectionKey(viConnection);
    qsizetype start = 0;
    for (qsizetype end; (end = vsString.indexOf(QLatin1String("\r\n"), start)) >= 0; start = end + 2) {
        const QStringView line = QStringView(vsString).sliced(start, end - start);
        QString logText;
        logText.reserve(source.size() + 2 + line.size());
        logText.append(source).append(QLatin1String(": ")).append(line);
        ShowReceivedData(logText);
        handleLine(line, viConnection);
    }
    vsString.remove(0, start);
}

void Meeting::handleLine(QStringView line, int viConnection)
{
    const auto [tag, payload] = splitTag(line);
    const bool fromMember = m_bHost && viConnection != -1;

    // The host keeps the roster; a member cannot rewrite it. Members get no host-only lines.
    if (fromMember && (tag == TagNewNameList || tag == TagPeople || tag == TagDisconnected || tag == TagKicked))
        return;
    if (!m_bHost && (tag == TagChangeName || tag == TagPrivateMessage))
        return;
    // Until it has joined, a connection is nobody the others can see: all it may do is join.
    if (fromMember && tag != TagJoined && !isJoined(viConnection))
        return;

    if (tag == TagChangeName) {
        // An overlong name is ignored.
        if (payload.size() > MaxNameLength)
            return;
        // A name in use or a blank one is given a free name instead.
        m_roster.ChangeAddName(viConnection, m_names.admit(m_roster.namesExcept(viConnection), viConnection,
                                                           payload.toString(), MaxNameLength));
        emit rosterChanged();
        SendPeopleList();
    } else if (tag == TagClearDraw) {
        emit drawingCleared();
        recordClearDrawing();
        if (fromMember)
            UpdateStatus(m_roster.sConnectionName(viConnection) + QLatin1String(" cleared the drawing board."));
        if (m_bHost)
            SendToAllButOriginator(clearDrawLine(), viConnection);
    } else if (tag == TagDisconnected) {
        handleRemoval(payload, QString(), QStringLiteral(" disconnected."));
    } else if (tag == TagJoined) {
        if (fromMember)
            joinMember(viConnection, line, payload.toString());
        else
            UpdateStatus(payload.toString() + QLatin1String(" joined."));
    } else if (tag == TagKicked) {
        handleRemoval(payload, QStringLiteral("Kicked "), QStringLiteral("."));
    } else if (tag == TagLine) {
        handleSegment(line, payload);
    } else if (tag == TagMessage) {
        if (fromMember) {
            handleChat(line, payload, viConnection);
        } else {
            UpdateDialog(payload.toString());
            recordMessage(payload.toString());
        }
    } else if (tag == TagNewNameList) {
        m_roster.clear();
        emit rosterChanged();
    } else if (tag == TagPeople) {
        // 0 is nobody's index; an entry given it would take the index of the next one added.
        if (const auto index = readInt16(sParam(payload, 1)); index && *index != 0) {
            m_roster.ChangeAddName(*index, sLongParam(payload, 2));
            emit rosterChanged();
        }
    } else if (tag == TagPrivateMessage) {
        handlePrivateMessage(payload, viConnection);
    }
}

void Meeting::joinMember(int index, QStringView line, const QString &name)
{
    // A connection joins once (renames go through "[Change Name]"), with a bounded name.
    if (isJoined(index) || name.size() > MaxNameLength)
        return;
    // The meeting knows the member by the name it is given, which is the one asked for unless
    // that is blank or in use.
    const QString given = m_names.admit(m_roster.namesExcept(index), index, name, MaxNameLength);
    UpdateStatus(given + QLatin1String(" joined."));
    m_admission.remove(index);
    m_joined.insert(index); // the joining member receives its own "[Joined]" back
    SendToAll(given == name ? line.toString() : joinedLine(given));
    m_roster.AddName(index, given);
    emit rosterChanged();
    SendPeopleList();
    sendCatchUp(index);
}

void Meeting::handleRemoval(QStringView payload, const QString &before, const QString &after)
{
    const auto index = readInt16(sParam(payload, 1));
    if (!index)
        return;
    UpdateStatus(before + m_roster.sConnectionName(*index) + after);
    m_roster.RemoveName(*index);
    emit rosterChanged();
}

void Meeting::handleSegment(QStringView line, QStringView payload)
{
    float coordinates[4];
    for (int field = 0; field < 4; ++field) {
        const auto value = readReal(sParam(payload, field + 1));
        if (!value)
            return;
        coordinates[field] = *value;
    }
    const auto colour = readInt32(sParam(payload, 5));
    if (!colour)
        return;
    emit segmentReceived(coordinates[0], coordinates[1], coordinates[2], coordinates[3], *colour);
    recordStroke(line);
    if (m_bHost)
        SendToAll(line.toString());
}

void Meeting::handlePrivateMessage(QStringView payload, int viConnection)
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
    const QString text = speaker::attributed(speaker::Kind::Private, sLongParam(payload, *count + 2), given,
                                             askedName(viConnection, given));
    const QString line = messageLine(text);
    QSet<qint16> done; // each recipient gets the line once, however often it is listed
    for (qint16 target : std::as_const(targets)) {
        if (done.contains(target))
            continue;
        done.insert(target);
        if (target == -1)
            UpdateDialog(text);
        else if (target != viConnection && isJoined(target) && isConnected(target))
            SendToPerson(line, target); // only to members of the meeting as it is now
    }
}
