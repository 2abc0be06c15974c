#pragma once
// What the host may owe its members before it gives up on one, and which one. A connection is
// owed what waits in its lanes, what its socket holds unsent and what the kernel holds for it
// unacknowledged; it is blocked while the kernel takes nothing of what waits unsent. Only a
// blocked connection is ever dropped (as a slow reader): a member that reads, however slowly,
// keeps taking bytes, and a burst queued for everybody at once is nobody's fault. Dropped are:
// - a connection blocked for stalledMs;
// - one blocked for heldBackMs while a member is held back (its lines wait for somebody);
// - one blocked for behindMs that is owed more than perConnection bytes, or while what the host
//   holds for all connections (each shared line once, unsent buffers once, every kernel send
//   queue) is over total: those blocked longest go first, until what is left fits.

#include <QtGlobal>
#include <vector>

namespace sendbudget {

struct Limits
{
    qint64 perConnection = 4 * 1024 * 1024;
    qint64 total = 16 * 1024 * 1024;
    qint64 behindMs = 250;
    qint64 heldBackMs = 2000;
    qint64 stalledMs = 30000;
};

struct Connection
{
    int index = 0;
    qint64 lanes = 0;      // bytes waiting in its lanes
    qint64 unsent = 0;     // bytes its socket holds unsent
    qint64 kernel = 0;     // bytes the kernel holds unacknowledged
    qint64 blockedMs = -1; // how long the kernel has taken nothing of what waits; -1: not blocked
    qint64 owed() const { return lanes + unsent + kernel; }
};

// held: what the host holds once for everybody (the queue's lines, the unsent buffers);
// heldBack: whether a member is being read no further while its lines wait.
// The indexes to drop, those blocked longest first.
std::vector<int> slowReaders(const Limits &limits, std::vector<Connection> connections, qint64 held, bool heldBack);

} // namespace sendbudget
