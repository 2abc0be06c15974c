// What the user does in a meeting: chat, private talk, renaming and drawing.
#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"
#include "meeting/membermeeting.h"

#include "meeting/linebreaks.h"
#include "meeting/protocol.h"
#include "meeting/speakercheck.h"

#include <algorithm>

using namespace protocol;

bool Meeting::sendChat(const QString &name, const QString &text, bool isPrivate)
{
    if (IsBlank(text)) {
        tell({MeetingNotice::Kind::BlankLine});
        return false;
    }
    // On the way back to the host nothing leaves: the line stays in the box, to be sent once back.
    if (isRejoining()) {
        UpdateStatus(tr("正在重新连接…, 这一行没有发出, 仍在\"我的发言\"里."));
        return false;
    }
    const QList<RosterEntry> &entries = m_roster.entries();
    if (isPrivate && std::none_of(entries.begin(), entries.end(), [](const RosterEntry &e) { return e.selected; })) {
        // A private line for nobody would be shown as sent and reach no one.
        tell({MeetingNotice::Kind::NoPrivateTarget});
        return false;
    }
    OpenMeeting &meeting = openMeeting();
    const QString boardLine = linebreaks::oneLine(
        speaker::prefix(isPrivate ? speaker::Kind::Private : speaker::Kind::Public, meeting.speakerName(name)) + text);
    meeting.say(boardLine, isPrivate);
    UpdateDialog(boardLine);
    return true;
}

QString HostMeeting::speakerName(const QString &name) const
{
    // The host's own lines name it as its roster does, which may differ from the name it asked for.
    return name == m_ownAskedName ? m_roster.sConnectionName(Roster::HostEntry) : name;
}

void HostMeeting::say(const QString &boardLine, bool isPrivate)
{
    if (isPrivate) {
        const SendQueue::Line line = lineOf(messageLine(boardLine));
        for (const RosterEntry &entry : m_roster.entries()) {
            if (entry.selected && entry.itemData != Roster::HostEntry) {
                queueFor(entry.itemData, line);
                warnOfPlainLink(entry.itemData, 0);
            }
        }
    } else {
        queueForAllBut(0, lineOf(messageLine(boardLine)).marked(recordMessage(boardLine)));
    }
}

void MemberMeeting::say(const QString &boardLine, bool isPrivate)
{
    if (isPrivate) {
        QList<int> indices;
        for (const RosterEntry &entry : m_roster.entries()) {
            if (entry.selected)
                indices.append(entry.itemData);
        }
        if (!indices.isEmpty()) {
            sendToHost(privateMessageLine(indices, boardLine));
            warnOfPlainLink();
        }
    } else {
        sendToHost(messageLine(boardLine));
    }
}

void HostMeeting::sendPeopleList(int viChanged, bool bNewcomer)
{
    // A member that already holds the roster takes one "[People]" line through ChangeAddName,
    // which puts the entry where a full roster would (names are distinct, case folded) and keeps
    // the member's selection; only a newcomer needs every entry. Lines are built once and shared.
    // The single lines count to the backlog of the member whose line caused them, so a member that
    // renames faster than the others read is held back.
    const QList<RosterEntry> entries = m_roster.entries();
    const SendQueue::Line change = lineOf(peopleLine(viChanged, m_roster.sConnectionName(viChanged)), viChanged);
    for (const RosterEntry &person : entries) {
        if (person.itemData == Roster::HostEntry)
            continue;
        MemberLink *member = m_links.linkFor(person.itemData);
        if (!member)
            continue;
        if (bNewcomer && person.itemData == viChanged)
            m_queue.appendRoster(member->lanes(), SendQueue::Line::roster(m_rosterLines));
        else
            m_queue.append(member->lanes(), change);
    }
    if (MemberLink *changed = m_links.linkFor(viChanged))
        changed->noteRosterLine(change.place());
    m_outbox.wake();
}

void Meeting::rename(const QString &name)
{
    openMeeting().rename(name);
}

void HostMeeting::rename(const QString &name)
{
    m_roster.ChangeAddName(Roster::HostEntry, admitOwnName(name));
    sendPeopleList(Roster::HostEntry, false);
}

void MemberMeeting::rename(const QString &name)
{
    sendToHost(changeNameLine(name));
}

void Meeting::deselect()
{
    m_roster.clearSelection();
}

void Meeting::sendStroke(const QLineF &segment, qint32 colour)
{
    openMeeting().sendStroke(strokeLine(segment, colour));
}

void HostMeeting::sendStroke(const QString &line)
{
    queueForAllBut(0, lineOf(line).marked(recordStroke(line)));
}

void MemberMeeting::sendStroke(const QString &line)
{
    sendToHost(line);
}

void Meeting::sendClearDrawing()
{
    openMeeting().sendClearDrawing();
}

void HostMeeting::sendClearDrawing()
{
    queueForAllBut(0, lineOf(clearDrawLine()));
    recordClearDrawing();
}

void MemberMeeting::sendClearDrawing()
{
    sendToHost(clearDrawLine());
}

void MemberMeeting::sendToHost(const QString &line)
{
    m_queue.append(m_connection.lanes(), SendQueue::Line(line));
    m_outbox.wake();
}
