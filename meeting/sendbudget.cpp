/*
 * Picks the connections to drop in one pass over a copy sorted longest blocked first, lowering the
 * running total with each drop so that later ones may be spared.
 */
#include "meeting/sendbudget.h"

#include <algorithm>

namespace sendbudget {

std::vector<int> slowReaders(const Limits &limits, std::vector<Connection> connections, qint64 held)
{
    std::sort(connections.begin(), connections.end(), [](const Connection &a, const Connection &b) {
        if (a.blockedMs != b.blockedMs)
            return a.blockedMs > b.blockedMs;
        return a.owed() != b.owed() ? a.owed() > b.owed() : a.index < b.index;
    });
    qint64 total = held;
    for (const Connection &connection : connections)
        total += connection.kernel;
    std::vector<int> dropped;
    for (const Connection &connection : connections) {
        const qint64 blocked = connection.blockedMs;
        // With the default limits, 10 MiB held and two connections blocked 400 and 300 ms, each
        // with 4 MiB in the kernel, make 18 MiB: dropping the first leaves 14, so the second
        // stays.
        const bool overTotal = blocked >= limits.behindMs && total > limits.total;
        const bool overOwn = connection.owed() > limits.perConnection && (blocked >= limits.behindMs || connection.behind);
        if (overTotal || overOwn || blocked >= limits.stalledMs) {
            dropped.push_back(connection.index);
            // Its kernel queue goes with it; what it alone held unsent is an upper bound of the rest.
            total -= connection.kernel + connection.unsent;
        }
    }
    return dropped;
}

} // namespace sendbudget
