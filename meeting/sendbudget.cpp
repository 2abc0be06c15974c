/*
 * Sorts a copy of the connections by how long they have been blocked, then walks it once, lowering
 * the running total with each one dropped.
 */
#include "meeting/sendbudget.h"

#include <algorithm>

namespace sendbudget {

std::vector<int> slowReaders(const Limits &limits, std::vector<Connection> connections, qint64 held, bool heldBack)
{
    std::sort(connections.begin(), connections.end(), [](const Connection &a, const Connection &b) {
        if (a.blockedMs != b.blockedMs)
            return a.blockedMs > b.blockedMs;
        // Equal times put the larger debt first, then the lower index, so the result is
        // deterministic.
        return a.owed() != b.owed() ? a.owed() > b.owed() : a.index < b.index;
    });
    qint64 total = held;
    for (const Connection &connection : connections)
        total += connection.kernel;
    std::vector<int> dropped;
    for (const Connection &connection : connections) {
        const qint64 blocked = connection.blockedMs;
        // With 10 MiB held and two kernel queues of 4 MiB, 18 exceeds 16; dropping the first
        // leaves at most 14, which no longer condemns the second.
        const bool behind = blocked >= limits.behindMs
            && (total > limits.total || connection.owed() > limits.perConnection);
        if (behind || (heldBack && blocked >= limits.heldBackMs) || blocked >= limits.stalledMs) {
            dropped.push_back(connection.index);
            // Its kernel queue goes with it; what it alone held unsent is an upper bound of the rest.
            total -= connection.kernel + connection.unsent;
        }
    }
    return dropped;
}

} // namespace sendbudget
