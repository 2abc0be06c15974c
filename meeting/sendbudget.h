#pragma once
// What the host may owe its members before it gives up on one, and which one. A connection is
// owed what waits in its lanes, what its socket holds unsent and what the kernel holds for it
// unacknowledged; it is blocked while the kernel takes nothing of what waits unsent. A member
// that falls behind or stalls is its own bill, never the others': it is kept, whatever anybody
// else does, while it is owed at most perConnection bytes and has been blocked for less than
// stalledMs (its grace). Dropped are:
// - a connection owed more than perConnection that is blocked for behindMs or behind (its
//   lanes no longer hold its senders back: it reads slower than the host sends);
// - a connection blocked for stalledMs, however little it is owed;
// - one blocked for behindMs while what the host holds for all connections (each shared line
//   once, unsent buffers once, every kernel send queue) is over total: those blocked longest
//   go first, until what is left fits. This guards the host's own memory alone.

#include <QtGlobal>
#include <vector>

namespace sendbudget {

struct Limits
{
    qint64 perConnection = 4 * 1024 * 1024;
    qint64 total = 16 * 1024 * 1024;
    qint64 behindMs = 250;
    qint64 stalledMs = 30000;
};

struct Connection
{
    int index = 0;
    qint64 lanes = 0;      // bytes waiting in its lanes
    qint64 unsent = 0;     // bytes its socket holds unsent
    qint64 kernel = 0;     // bytes the kernel holds unacknowledged
    qint64 blockedMs = -1; // how long the kernel has taken nothing of what waits; -1: not blocked
    bool behind = false;   // its lanes are marked behind (SendQueue::setBehind)
    qint64 owed() const { return lanes + unsent + kernel; }
};

// held: what the host holds once for everybody (the queue's lines, the unsent buffers).
// The indexes to drop, those blocked longest first.
std::vector<int> slowReaders(const Limits &limits, std::vector<Connection> connections, qint64 held);

} // namespace sendbudget
