/*
 * Feeds a member's history into its lanes a little at a time. Two optional places carry the state:
 * an engaged one still has lines to give, an empty one is finished. Each pull tries to move both
 * on, board first, and chat stays held just as long as the board's place is engaged.
 */
#include "meeting/catchup.h"

#include "meeting/meetinghistory.h"

#include <algorithm>

CatchUp::CatchUp(SendQueue &queue, SendQueue::Lanes &lanes, const MeetingHistory &history, qint64 strokeFrom,
                 qint64 boardFrom, qint64 boardEnd, quint64 boardAfter)
    : m_history(&history), m_strokeNext(strokeFrom), m_boardEnd(boardEnd), m_boardAfter(boardAfter)
{
    // With no board to send the place stays empty, so chat is not held and stop has nothing to
    // release.
    if (boardFrom < boardEnd) {
        m_boardNext = boardFrom;
        queue.holdChat(lanes, true);
    }
}

bool CatchUp::pull(SendQueue &queue, SendQueue::Lanes &lanes, bool socketDrained)
{
    pullBoard(queue, lanes, socketDrained);
    pullStrokes(queue, lanes);
    return m_strokeNext || m_boardNext;
}

void CatchUp::stop(SendQueue &queue, SendQueue::Lanes &lanes)
{
    m_strokeNext.reset();
    if (m_boardNext)
        queue.holdChat(lanes, false);
    m_boardNext.reset();
}

void CatchUp::clearBehind(SendQueue &queue, SendQueue::Lanes &lanes, const SendQueue::Line &clear) const
{
    if (m_strokeNext && lanes.catchUpWaiting() > 0)
        queue.appendCatchUp(lanes, clear);
}

void CatchUp::pullStrokes(SendQueue &queue, SendQueue::Lanes &lanes)
{
    if (!m_strokeNext)
        return;
    qint64 &next = *m_strokeNext;
    next = std::max(next, m_history->strokeBegin());
    int waiting = lanes.catchUpWaiting();
    // The end counts only once the lane is empty too: until then strokes drawn meanwhile still
    // join the run, and clearBehind still finds a catch-up to follow.
    if (next == m_history->strokeEnd() && waiting == 0) {
        m_strokeNext.reset();
        return;
    }
    // With 60 lines waiting, at most four more are queued.
    for (; waiting < StrokeWindow && next < m_history->strokeEnd(); ++waiting, ++next)
        queue.appendCatchUp(lanes, SendQueue::Line(m_history->strokeLine(next)).marked({next, -1}));
}

void CatchUp::pullBoard(SendQueue &queue, SendQueue::Lanes &lanes, bool socketDrained)
{
    if (!m_boardNext)
        return;
    qint64 &next = *m_boardNext;
    next = std::max(next, m_history->messageBegin());
    if (next >= std::min(m_boardEnd, m_history->messageEnd())) {
        m_boardNext.reset();
        queue.holdChat(lanes, false);
        return;
    }
    if (lanes.boardWaiting() == 0 && socketDrained && !SendQueue::liveWaitingBefore(lanes, m_boardAfter)) {
        queue.appendBoard(lanes, SendQueue::Line::encoded(m_history->messageLine(next), m_history->messageWire(next))
                                     .marked({-1, next}));
        ++next;
    }
}
