#pragma once
// A classroom: many members join at once, then several draw and one chats, against a host that
// listens on a loopback port. The classroom rows and the lecture-hall rows (classroom200) run it,
// the latter against tavelin-host and the reference relay alike.

#include "bench/hostprocess.h"
#include "bench/table.h"

#include <QList>
#include <functional>
#include <optional>

namespace bench {

struct Options;

struct ClassroomLoad
{
    int members = 31;
    int drawers = 8;
    int drawRate = 60; // segments a second, each drawer
    int chatRate = 5;  // chat lines a second, one member
    int seconds = 10;
    // Of the members, the last ones read as a copy that keeps only the complete lines of each
    // arrival (see OldCopyReader); they count apart from the others.
    int oldCopyReaders = 0;
    // One more member on a weak link (PacedMember), apart from the others' figures: it reads
    // weakRate bytes a second (0: as they come) and reads nothing for weakStallMs from
    // weakStallAtMs into the drawing.
    bool weakMember = false;
    int weakRate = 0;
    int weakStallAtMs = 0;
    int weakStallMs = 0;
    bool encrypted = false; // every member but the old-copy readers on TLS
};

// What the run needs of the host under test.
struct ClassroomHost
{
    quint16 port = 0;
    qint64 pid = 0;
    std::function<std::optional<HostStats>()> stats; // empty for a host without --stats
};

struct ClassroomRun
{
    QString error; // empty when the run went through
    double settleMs = 0;
    qint64 rssAfterJoinsKiB = 0;
    qint64 rssGrowthKiB = 0;
    QList<double> chatLag;   // ms, every chat line at every member but the chatter
    QList<double> strokeLag; // ms, every stroke at every member
    qint64 owed = 0;         // strokes and chat lines owed to the members that read in full
    qint64 deliveredAt2s = 0;
    bool drained = false;
    double drainMs = 0;
    qint64 queuedAtEnd = -1;     // -1: the host does not tell
    double ticksPerSecond = -1;  // -1: the host does not tell
    double hostCpu = 0;          // cores busy during the drawing
    double clientCpu = 0;        // the same of this process, the members' side
    int threadsUsed = 0;         // threads busy for 5 % of a core or more during the drawing
    int threads = 0;
    qint64 linesWritten = 0;     // lines the members received from the drawing's start to its drain
    double writeCpuSeconds = 0;  // the host's CPU time over the same span
    qint64 weakOwed = 0;       // strokes and chat lines owed to the member on a weak link
    qint64 weakRead = 0;       // of them, read once the host had sent everything (30 s at most)
    bool weakClosed = false;   // the host closed it
    qint64 oldCopyOwed = 0;
    qint64 oldCopyLost = 0;
    qint64 oldCopyBrokenArrivals = 0; // arrivals at those readers that ended inside a line
};

ClassroomRun runClassroomLoad(const ClassroomHost &host, const ClassroomLoad &load);
// The load against a fresh tavelin-host (options.hostProgram); error says why when it did not run.
ClassroomRun runClassroomOnFreshHost(const Options &options, const ClassroomLoad &load);

// A median row and a 99th-percentile row of the latencies ms, the latter held against p99Target.
void addLatencyPair(Table &table, const QString &prefix, const QString &what, const QList<double> &ms,
                    const QString &parameters, const QString &p99Target);

} // namespace bench
