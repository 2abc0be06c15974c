// Bringing a member who joins late up to date: its place in the host's drawing and board, and
// the lines fed from there into its lanes as it takes them (see meeting_catchup.cpp).
#include "meeting/hostsession.h"

#include "meeting/meetinghistory.h"
#include "meeting/socket.h"

#include <algorithm>

void HostSession::startCatchUp(int index, qint64 strokeFrom, qint64 boardFrom, qint64 boardEnd)
{
    MemberLink &member = *m_links[size_t(index)];
    if (!member.catchingUp())
        m_catchingUp.push_back(&member);
    member.catchUpNext() = strokeFrom;
    if (boardFrom < boardEnd) {
        member.boardNext() = boardFrom;
        member.setBoard(boardEnd, m_queue.nextPlace());
        m_queue.holdChat(member.lanes(), true);
    }
}

void HostSession::stopCatchUps()
{
    for (MemberLink *member : m_catchingUp)
        stopCatchUp(*member);
    m_catchingUp.clear();
}

void HostSession::stopCatchUp(MemberLink &member)
{
    member.catchUpNext().reset();
    if (member.boardNext())
        m_queue.holdChat(member.lanes(), false);
    member.boardNext().reset();
}

void HostSession::feedCatchUps(const MeetingHistory &history, int window)
{
    for (MemberLink *member : m_catchingUp) {
        if (!member->isConnected())
            stopCatchUp(*member);
        else
            feedCatchUp(*member, history, window);
    }
    m_catchingUp.erase(std::remove_if(m_catchingUp.begin(), m_catchingUp.end(),
                                      [](const MemberLink *member) { return !member->catchingUp(); }),
                       m_catchingUp.end());
}

void HostSession::feedCatchUp(MemberLink &member, const MeetingHistory &history, int window)
{
    feedBoard(member, history);
    std::optional<qint64> &next = member.catchUpNext();
    if (!next)
        return;
    // Strokes dropped past the bound, or cleared, are skipped.
    *next = std::max(*next, history.strokeBegin());
    int waiting = member.lanes().catchUpWaiting();
    if (*next == history.strokeEnd() && waiting == 0) {
        next.reset();
        return;
    }
    for (; waiting < window && *next < history.strokeEnd(); ++waiting, ++*next)
        m_queue.appendCatchUp(member.lanes(), SendQueue::Line(history.strokeLine(*next)).marked({*next, -1}));
}

// The board's lines go one at a time, after the roster and before anything said since the
// member joined, and only while the socket has written all it was given: a member that reads
// nothing is sent no more of it, and costs the host no copy of the board.
void HostSession::feedBoard(MemberLink &member, const MeetingHistory &history)
{
    std::optional<qint64> &next = member.boardNext();
    if (!next)
        return;
    // Lines the board no longer keeps are skipped.
    *next = std::max(*next, history.messageBegin());
    const qint64 end = std::min(member.boardEnd(), history.messageEnd());
    if (*next >= end) {
        next.reset();
        m_queue.holdChat(member.lanes(), false);
        return;
    }
    if (member.lanes().boardWaiting() == 0 && member.socket()->bytesToWrite() == 0
        && !SendQueue::liveWaitingBefore(member.lanes(), member.boardAfter())) {
        m_queue.appendBoard(member.lanes(), SendQueue::Line::encoded(history.messageLine(*next), history.messageWire(*next))
                                                .marked({-1, *next}));
        ++*next;
    }
}

void HostSession::clearCatchUps(const SendQueue::Line &clear)
{
    for (MemberLink *member : m_catchingUp) {
        if (member->catchUpNext() && member->lanes().catchUpWaiting() > 0)
            m_queue.appendCatchUp(member->lanes(), clear);
    }
}
