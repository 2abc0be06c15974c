// Bringing a member who joins late up to date: the host keeps the drawing since the last clear
// and the newest public board lines (MeetingHistory), and the new member's link pulls them into
// its lanes after its roster, from its place in them (catchup.h). A clear while strokes of a
// catch-up still wait is put behind them, and the catch-up goes on after it.
#include "meeting/hostmeeting.h"

#include "meeting/meeting.h"

#include "meeting/outbox.h"

#include "meeting/protocol.h"

using namespace protocol;

void Meeting::setCatchUp(bool on)
{
    m_catchUp = on;
    if (m_open)
        m_open->setCatchUp(on);
}

void HostMeeting::setCatchUp(bool on)
{
    m_catchUp = on;
    if (!on) {
        m_outbox.stopCatchUps();
        m_history.clear();
    }
}

void HostMeeting::sendCatchUp(int viConnection)
{
    if (!m_catchUp)
        return;
    startCatchUp(viConnection, m_history.strokeBegin(), m_history.messageBegin());
}

void HostMeeting::startCatchUp(int index, qint64 strokeFrom, qint64 boardFrom)
{
    MemberLink &member = linkFor(index);
    member.startCatchUp(m_queue, m_history, strokeFrom, boardFrom, m_history.messageEnd());
    m_outbox.catchUp(member);
}

// What reached the host's own boards: a stroke, a clear, a public line of the message board.
SendQueue::Mark HostMeeting::recordStroke(QStringView line)
{
    if (!m_catchUp)
        return {};
    m_history.recordStroke(line);
    return {m_history.strokeEnd() - 1, -1};
}

void HostMeeting::recordClearDrawing()
{
    if (!m_catchUp)
        return;
    m_history.clearDrawing();
    m_outbox.clearDuringCatchUps(SendQueue::Line(clearDrawLine()));
}

SendQueue::Mark HostMeeting::recordMessage(const QString &boardLine, int speaker)
{
    if (!m_catchUp)
        return {};
    m_history.recordMessage(boardLine);
    const qint64 board = m_history.messageEnd() - 1;
    if (speaker > 0)
        m_links.seats().boardSaid(speaker, board);
    return {-1, board};
}
