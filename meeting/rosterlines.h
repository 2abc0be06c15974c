#pragma once
// A newcomer's full roster, line by line from the roster as it is when each line leaves:
// "[NEW NAME LIST]", then a "[People]" line for each entry in the roster's order, each the
// first entry after the one sent before it. Whoever joins, leaves or is renamed meanwhile is
// also told to the newcomer by a line of its own after the roster, so the newcomer ends with
// the roster all the others have: an entry sent twice is put in its place again, and one not
// sent is added by its own line.

#include "meeting/rostermodel.h"
#include "meeting/sendqueue.h"

class RosterLines final : public SendQueue::RosterSource
{
public:
    explicit RosterLines(const RosterModel &roster) : m_roster(roster) {}
    std::optional<QString> next(Cursor &cursor) const override;

private:
    const RosterModel &m_roster;
};
