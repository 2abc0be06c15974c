// Bringing a member who joins late up to date: the host keeps the drawing since the last clear
// and the newest public board lines, and sends them to the new member after its roster.
#include "meeting/meeting.h"

#include "meeting/protocol.h"

using namespace protocol;

void Meeting::setCatchUp(bool on)
{
    m_catchUp = on;
    if (!on)
        m_history.clear();
}

void Meeting::recordForCatchUp(QStringView line)
{
    // A public line, a stroke or a clear that reached the host's own boards.
    if (!m_bHost || !m_catchUp)
        return;
    const QStringView tag = splitTag(line).tag;
    if (tag == TagLine)
        m_history.recordStroke(line);
    else if (tag == TagClearDraw)
        m_history.clearDrawing();
    else if (tag == TagMessage)
        m_history.recordMessage(line.mid(TagMessage.size()).toString());
}
