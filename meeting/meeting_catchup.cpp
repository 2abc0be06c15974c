// Bringing a member who joins late up to date: the host keeps the drawing since the last clear
// and the newest public board lines, and sends them to the new member after its roster. The
// board's lines go in the board lane, one at a time from the member's place in the host's board
// and only while its socket has written the one before, ahead of every live line that follows;
// the strokes go in the catch-up lane, which leaves only in ticks where no live line waits for
// that member.
//
// The strokes are fed to the lane a few at a time from the member's place in the host's
// drawing, so that a late member costs the host a place and a few queued lines, not a copy of
// the drawing. The feed goes on to the end of the drawing as it is then, strokes drawn since the
// member joined included: those overtook the catch-up as live lines and would otherwise lie
// under the older strokes they cross; drawn again last, they lie on top, as on every other
// board. A clear while lines of the feed still wait is put behind them, and the feed goes on
// after it.
#include "meeting/hostmeeting.h"

#include "meeting/meeting.h"

#include "meeting/outbox.h"

#include "meeting/protocol.h"

#include <algorithm>

using namespace protocol;

namespace {

// Strokes of one member's catch-up waiting in its lane at a time.
constexpr int CatchUpWindow = 64;

} // namespace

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
        m_history.clear();
        m_links.stopCatchUps();
    }
}

void HostMeeting::sendCatchUp(int viConnection)
{
    if (!m_catchUp)
        return;
    m_links.startCatchUp(viConnection, m_history.strokeBegin(), m_history.messageBegin(), m_history.messageEnd());
    feedCatchUps();
}

void HostMeeting::feedCatchUps()
{
    m_links.feedCatchUps(m_history, CatchUpWindow);
    m_outbox.wake();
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
    m_links.clearCatchUps(SendQueue::Line(clearDrawLine()));
    m_outbox.wake();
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
