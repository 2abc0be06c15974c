// A lecture hall: a crowd connects at once, against the host's listen queue; then 200 members
// join at once, and 16 (or 8) draw while one chats. The same load
// runs against tavelin-host and against the reference relay, one after the other in the same
// run, so that the host's lines per second of CPU can be set beside what a minimal relay makes of
// this machine's TCP stack. A tenth of the members read as a copy that keeps only the complete
// lines of every arrival, and count the lines such a copy would lose.
#include "bench/benchutil.h"
#include "bench/classroom.h"
#include "bench/refhost.h"
#include "bench/scenarios.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <numeric>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

namespace {

// Opens count connections as fast as the kernel takes them and returns how long each took to
// connect, in ms (-1: not within 5 s). Plain non-blocking sockets, so that the crowd arrives
// faster than the host can accept; the host's own work is what a queue of pending connections
// must cover.
QList<double> connectCrowd(quint16 port, int count)
{
    std::vector<pollfd> waiting;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const qint64 start = nowNs();
    for (int k = 0; k < count; ++k) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        waiting.push_back({fd, POLLOUT, 0});
    }
    QList<double> connectMs(count, -1);
    std::vector<int> slot(waiting.size());
    std::iota(slot.begin(), slot.end(), 0);
    std::vector<int> open;
    for (const pollfd &p : waiting)
        open.push_back(p.fd);
    while (!waiting.empty() && nowNs() - start < 5000000000LL) {
        if (::poll(waiting.data(), nfds_t(waiting.size()), 100) <= 0)
            continue;
        const double ms = double(nowNs() - start) / 1e6;
        for (size_t i = 0; i < waiting.size();) {
            if (!waiting[i].revents) {
                ++i;
                continue;
            }
            int error = 0;
            socklen_t size = sizeof error;
            ::getsockopt(waiting[i].fd, SOL_SOCKET, SO_ERROR, &error, &size);
            if (error == 0)
                connectMs[slot[i]] = ms;
            waiting[i] = waiting.back();
            slot[i] = slot.back();
            waiting.pop_back();
            slot.pop_back();
        }
    }
    for (const int fd : open)
        ::close(fd);
    return connectMs;
}

} // namespace

void runCrowd(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("a crowd of %1: ").arg(options.crowdConnections);
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    // The crowd comes three times: whether it outruns the host's accepting varies from crowd to crowd.
    constexpr int Crowds = 3;
    double slowest = 0;
    int retried = 0;
    for (int round = 0; round < Crowds; ++round) {
        for (const double ms : connectCrowd(host.port(), options.crowdConnections)) {
            slowest = ms < 0 ? 5000 : std::max(slowest, ms);
            // A connection the full listen queue turned away is tried again by the kernel after a second.
            if (ms < 0 || ms >= 900)
                ++retried;
        }
        runFor(500); // the host closes the connections the crowd left
    }
    const QString parameters =
        QStringLiteral("%1 connections opened at once from one loop, %2 times; until each is connected")
            .arg(options.crowdConnections).arg(Crowds);
    table.add({prefix + QStringLiteral("slowest connect"), number(slowest, 1), "ms", parameters, "< 900"});
    table.add({prefix + QStringLiteral("connections that waited for the kernel's retry"), QString::number(retried),
               "connections", parameters, "0"});
}

namespace {

QString loadParameters(const ClassroomLoad &load, const ClassroomRun &run)
{
    QString text = QStringLiteral("%1 draw %2 segments/s, 1 chats %3/s, %4 s; %5 lines owed")
                       .arg(load.drawers).arg(load.drawRate).arg(load.chatRate).arg(load.seconds).arg(run.owed);
    if (run.queuedAtEnd >= 0)
        text += QStringLiteral("; %1 queued at the end; host: %2 ticks/s").arg(run.queuedAtEnd).arg(number(run.ticksPerSecond, 0));
    return text + QStringLiteral("; host CPU %1 % of a core").arg(number(100 * run.hostCpu, 0));
}

double linesPerCpuSecond(const ClassroomRun &run)
{
    return run.writeCpuSeconds > 0 ? double(run.linesWritten) / run.writeCpuSeconds : 0;
}

// The rows of one host under one load; targets only for tavelin-host (prefix without the relay).
void addLoadRows(Table &table, const QString &prefix, const ClassroomLoad &load, const ClassroomRun &run,
                 bool withTargets)
{
    // Strokes owed to each member at more than half the tick's one line a millisecond (200/16).
    const bool many = load.drawers * load.drawRate > 500;
    const QString parameters = loadParameters(load, run);
    const auto target = [withTargets](const QString &text) { return withTargets ? text : QString(); };
    table.add({prefix + QStringLiteral("join settle time"), number(run.settleMs, 1), "ms",
               QStringLiteral("%1 members join at once; until every one holds the full roster").arg(load.members),
               target(QStringLiteral("<= 5000"))});
    addLatencyPair(table, prefix, QStringLiteral("chat latency"), run.chatLag, parameters, target(QStringLiteral("<= 50")));
    addLatencyPair(table, prefix, QStringLiteral("stroke lag"), run.strokeLag, parameters,
                   target(many ? QStringLiteral("<= 100 where the cores allow") : QStringLiteral("<= 100 on 3 cores")));
    table.add({prefix + QStringLiteral("owed lines delivered 2 s after the drawing"),
               number(100.0 * double(run.deliveredAt2s) / double(run.owed), 2), "%", parameters,
               target(QStringLiteral("100"))});
    table.add({prefix + QStringLiteral("drain time after the drawing"),
               run.drained ? number(run.drainMs, 1) : QStringLiteral(">60000"), "ms",
               QStringLiteral("until the last owed line arrived"), {}});
    table.add({prefix + QStringLiteral("host CPU during the drawing"), number(100 * run.hostCpu, 1), "% of a core",
               QStringLiteral("all its threads"), {}});
    table.add({prefix + QStringLiteral("the members' own CPU during the drawing"), number(100 * run.clientCpu, 1),
               "% of a core",
               QStringLiteral("this process, every member on one thread; near 100 it, not the host, sets the pace"), {}});
    table.add({prefix + QStringLiteral("host threads used"), QString::number(run.threadsUsed), "threads",
               QStringLiteral("busy 5 % of a core or more during the drawing, of %1").arg(run.threads), {}});
    table.add({prefix + QStringLiteral("lines written per host CPU-second"), number(linesPerCpuSecond(run), 0), "lines/s",
               QStringLiteral("%1 lines from the drawing's start to its drain, %2 s of host CPU")
                   .arg(run.linesWritten).arg(number(run.writeCpuSeconds, 2)),
               {}});
    table.add({prefix + QStringLiteral("lines lost by a reader that keeps only whole lines"), QString::number(run.oldCopyLost),
               "lines",
               QStringLiteral("%1 of the members read so, %2 lines owed to them; %3 arrivals ended inside a line")
                   .arg(load.oldCopyReaders).arg(run.oldCopyOwed).arg(run.oldCopyBrokenArrivals),
               target(QStringLiteral("0"))});
    if (withTargets)
        table.add({prefix + QStringLiteral("host resident-size growth"), number(double(run.rssGrowthKiB) / 1024.0, 1),
                   "MiB",
                   QStringLiteral("peak during the drawing and drain over the peak after the joins (%1 MiB)")
                       .arg(number(double(run.rssAfterJoinsKiB) / 1024.0, 1)),
                   {}});
}

// The reference relay under the load, its rows under "classroom M/D, name: "; its lines per
// CPU-second, 0 when it could not run.
double runRelay(const Options &options, Table &table, const ClassroomLoad &load, const QStringList &arguments,
                const QString &name)
{
    const QString prefix = QStringLiteral("classroom %1/%2, %3: ").arg(load.members).arg(load.drawers).arg(name);
    RefHost relay;
    if (!relay.start(options.refhostSource, arguments)) {
        table.addNote(prefix + QStringLiteral("skipped: ") + relay.error());
        return 0;
    }
    const ClassroomRun run = runClassroomLoad({relay.port(), relay.processId(), {}}, load);
    if (!run.error.isEmpty()) {
        table.addNote(prefix + run.error);
        return 0;
    }
    addLoadRows(table, prefix, load, run, false);
    return linesPerCpuSecond(run);
}

} // namespace

void runLargeClassroom(const Options &options, Table &table)
{
    for (const int drawers : options.largeDrawers) {
        const ClassroomLoad load{options.largeMembers, drawers, options.classroomDrawRate, options.classroomChatRate,
                                 options.classroomSeconds, options.largeMembers / 10};
        const QString prefix = QStringLiteral("classroom %1/%2: ").arg(load.members).arg(load.drawers);
        const ClassroomRun run = runClassroomOnFreshHost(options, load);
        if (!run.error.isEmpty()) {
            table.addNote(prefix + run.error);
            continue;
        }
        addLoadRows(table, prefix, load, run, true);
        const double hostRate = linesPerCpuSecond(run);
        const int hostThreads = run.threadsUsed;
        const double relayRate = runRelay(options, table, load, options.refhostArguments, QStringLiteral("reference relay"));
        if (relayRate <= 0)
            continue;
        const auto addRatio = [&](const QString &against, double rate, const QString &arguments) {
            table.add({prefix + QStringLiteral("lines per host CPU-second against ") + against,
                       number(100.0 * hostRate / rate, 1), "%",
                       QStringLiteral("tavelin-host %1, the relay %2 lines/s (%3)").arg(number(hostRate, 0), number(rate, 0), arguments),
                       QStringLiteral(">= 90")});
        };
        addRatio(QStringLiteral("the reference relay"), relayRate,
                 options.refhostArguments.isEmpty() ? QStringLiteral("as it starts") : options.refhostArguments.join(u' '));
        // Writes spread over threads cost more per line than writes on one (the kernel's TCP work
        // of each moves between cores): the relay again, on as many threads as the host used.
        if (!options.refhostArguments.isEmpty() || hostThreads <= 1)
            continue;
        const QStringList threaded{QStringLiteral("--senders"), QString::number(hostThreads)};
        const double threadedRate = runRelay(options, table, load, threaded,
                                             QStringLiteral("reference relay on %1 threads").arg(hostThreads));
        if (threadedRate > 0)
            addRatio(QStringLiteral("the relay on as many threads"), threadedRate, threaded.join(u' '));
    }
}

} // namespace bench
