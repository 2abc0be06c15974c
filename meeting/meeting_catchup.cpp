// Bringing a member who joins late up to date: the host keeps the drawing since the last clear
// and the newest public board lines, and sends them to the new member after its roster, in the
// catch-up lane, which leaves only in ticks where no live line waits for that member.
//
// The board's lines are queued at once. The strokes are fed to the lane a few at a time from
// the member's place in the host's drawing, so that a late member costs the host a place and a
// few queued lines, not a copy of the drawing. The feed goes on to the end of the drawing as it
// is then, strokes drawn since the member joined included: those overtook the catch-up as live
// lines and would otherwise lie under the older strokes they cross; drawn again last, they lie
// on top, as on every other board. A clear while lines of the feed still wait is put behind
// them, and the feed goes on after it.
#include "meeting/meeting.h"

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
    if (!on) {
        m_history.clear();
        for (const auto &member : m_links)
            member->catchUpNext().reset();
        m_catchingUpLinks = 0;
    }
}

void Meeting::sendCatchUp(int viConnection)
{
    if (!bHost() || !m_catchUp)
        return;
    const QStringList messages = m_history.messageLines();
    for (const QString &line : messages)
        SendCatchUpToPerson(line, viConnection);
    m_links[size_t(viConnection)]->catchUpNext() = m_history.strokeBegin();
    ++m_catchingUpLinks;
    feedCatchUps();
}

void Meeting::feedCatchUps()
{
    for (int i = 1; i <= m_iSocketCount && m_catchingUpLinks > 0; ++i) {
        MemberLink &member = *m_links[size_t(i)];
        std::optional<qint64> &next = member.catchUpNext();
        if (!next)
            continue;
        // Strokes dropped past the bound, or cleared, are skipped.
        *next = std::max(*next, m_history.strokeBegin());
        int waiting = member.lanes().catchUpWaiting();
        if (!member.isConnected() || (*next == m_history.strokeEnd() && waiting == 0)) {
            next.reset();
            --m_catchingUpLinks;
            continue;
        }
        for (; waiting < CatchUpWindow && *next < m_history.strokeEnd(); ++waiting)
            m_queue.appendCatchUp(member.lanes(), SendQueue::Line(m_history.strokeLine((*next)++)));
    }
    wakeSendTimer();
}

// What reached the host's own boards: a stroke, a clear, a public line of the message board.
void Meeting::recordStroke(QStringView line)
{
    if (bHost() && m_catchUp)
        m_history.recordStroke(line);
}

void Meeting::recordClearDrawing()
{
    if (!bHost() || !m_catchUp)
        return;
    m_history.clearDrawing();
    for (int i = 1; i <= m_iSocketCount && m_catchingUpLinks > 0; ++i) {
        MemberLink &member = *m_links[size_t(i)];
        if (member.catchUpNext() && member.lanes().catchUpWaiting() > 0)
            SendCatchUpToPerson(clearDrawLine(), i);
    }
}

void Meeting::recordMessage(const QString &boardLine)
{
    if (bHost() && m_catchUp)
        m_history.recordMessage(boardLine);
}
