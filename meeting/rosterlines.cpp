#include "meeting/rosterlines.h"

#include "meeting/protocol.h"

std::optional<QString> RosterLines::next(Cursor &cursor) const
{
    if (!cursor.started) {
        cursor.started = true;
        return protocol::newNameListLine();
    }
    // Names are distinct, so the entry after the last one sent is where that name would go.
    const int row = cursor.last.isNull() ? 0 : m_roster.rowAfter(cursor.last);
    if (row >= m_roster.count())
        return std::nullopt;
    const RosterEntry &entry = m_roster.entry(row);
    cursor.last = entry.text;
    return protocol::peopleLine(entry.itemData, entry.text);
}
