// Bringing a member who joins late up to date: the host keeps the drawing since the last clear
// and the newest public board lines, and sends them to the new member after its roster, in the
// catch-up lane, which leaves only in ticks where no live line waits for that member.
//
// Live strokes overtake the catch-up, so a stroke drawn while it lasts would end up under the
// older strokes it crosses. Every stroke and clear drawn while a member's catch-up is still
// waiting is therefore put at the end of its catch-up too: the last thing drawn is drawn last,
// and the member's board ends as everybody else's. A catch-up that has grown to the stroke
// bound gets no more of them.
#include "meeting/meeting.h"

#include "meeting/protocol.h"

using namespace protocol;

void Meeting::setCatchUp(bool on)
{
    m_catchUp = on;
    if (!on) {
        m_history.clear();
        m_catchingUp.clear();
    }
}

void Meeting::sendCatchUp(int viConnection)
{
    if (!m_bHost || !m_catchUp)
        return;
    const QStringList lines = m_history.catchUpLines();
    for (const QString &line : lines)
        SendCatchUpToPerson(line, viConnection);
    if (!lines.isEmpty())
        m_catchingUp.insert(viConnection);
}

void Meeting::recordForCatchUp(QStringView line)
{
    // A public line, a stroke or a clear that reached the host's own boards.
    if (!m_bHost || !m_catchUp)
        return;
    const QStringView tag = splitTag(line).tag;
    if (tag == TagLine) {
        m_history.recordStroke(line);
        mirrorToCatchUps(line.toString());
    } else if (tag == TagClearDraw) {
        m_history.clearDrawing();
        mirrorToCatchUps(TagClearDraw);
    } else if (tag == TagMessage) {
        m_history.recordMessage(line.mid(TagMessage.size()).toString());
    }
}

void Meeting::mirrorToCatchUps(const QString &line)
{
    for (auto it = m_catchingUp.begin(); it != m_catchingUp.end();) {
        // An empty lane has all left, or went with its connection.
        const int waiting = m_queue.catchUpWaiting(*it);
        if (waiting == 0 || waiting >= m_history.strokeLimit()) {
            it = m_catchingUp.erase(it);
            continue;
        }
        SendCatchUpToPerson(line, *it);
        ++it;
    }
}
