// What a meeting costs the host by its size: the time a joining member waits for its roster,
// the CPU time of an idle meeting, and the memory of a large one.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"

namespace bench {

void runJoinCost(const Options &options, Table &table)
{
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(QStringLiteral("join cost: ") + host.error());
        return;
    }
    // Each member sorts after the others, so its roster is the last block of the broadcast that
    // its "[Joined]" causes, and the queue is empty again when it has arrived.
    Members members;
    const int last = *std::max_element(options.joinAt.begin(), options.joinAt.end());
    for (int k = 1; k <= last; ++k) {
        auto member = std::make_unique<Member>(QStringLiteral("m%1").arg(k, 3, 10, QLatin1Char('0')));
        if (!member->connectTo(host.port())) {
            table.addNote(QStringLiteral("join cost: member %1 could not connect").arg(k));
            return;
        }
        member->expectRoster(k + 1);
        const qint64 joined = nowNs();
        member->join();
        if (!waitUntil([&] { return member->rosterArrivedNs() != 0; }, 10000 + 2 * k * (k + 3))) {
            table.addNote(QStringLiteral("join cost: member %1 got no roster").arg(k));
            return;
        }
        if (options.joinAt.contains(k))
            table.add({QStringLiteral("join cost, member %1").arg(k),
                       number(double(member->rosterArrivedNs() - joined) / 1e6, 1), "ms",
                       QStringLiteral("[Joined] to its last [People] line; the host queues %1 lines, "
                                      "this member's come last")
                           .arg(k + k * (k + 2)),
                       {}});
        members.push_back(std::move(member));
    }
}

namespace {

void idleWindow(const Options &options, HostProcess &host, const QString &name, Table &table)
{
    runFor(1000);
    const auto ticksBefore = host.stats();
    const qint64 cpuBefore = host.cpuNs();
    runFor(options.idleSeconds * 1000);
    const qint64 cpu = host.cpuNs() - cpuBefore;
    const auto ticksAfter = host.stats();
    const quint64 ticks = ticksBefore && ticksAfter ? ticksAfter->ticks - ticksBefore->ticks : 0;
    const double percent = 100.0 * double(cpu) / (double(options.idleSeconds) * 1e9);
    table.add({name, number(percent, 3), "% of a core",
               QStringLiteral("%1 ms CPU in %2 s; %3 send timer ticks")
                   .arg(number(double(cpu) / 1e6, 1)).arg(options.idleSeconds).arg(ticks),
               QStringLiteral("<= 1")});
}

} // namespace

void runIdleCost(const Options &options, Table &table)
{
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(QStringLiteral("idle cost: ") + host.error());
        return;
    }
    idleWindow(options, host, QStringLiteral("idle host CPU, no member"), table);
    const Members members = joinMeeting(host.port(), options.idleMembers);
    if (members.empty()) {
        table.addNote(QStringLiteral("idle cost: the members could not join"));
        return;
    }
    idleWindow(options, host, QStringLiteral("idle host CPU, %1 idle members").arg(options.idleMembers), table);
}

void runMemory(const Options &options, Table &table)
{
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(QStringLiteral("memory: ") + host.error());
        return;
    }
    const qint64 startKiB = host.peakRssKiB();
    // All join at once, as fast as the host takes them: the roster lines pile up in its queue.
    Members members;
    for (int k = 0; k < options.memoryMembers; ++k) {
        auto member = std::make_unique<Member>(QStringLiteral("m%1").arg(k, 3, 10, QLatin1Char('0')));
        if (!member->connectTo(host.port())) {
            table.addNote(QStringLiteral("memory: member %1 could not connect").arg(k));
            return;
        }
        member->join();
        members.push_back(std::move(member));
    }
    if (!waitUntil([&] { return host.joinedCount() == options.memoryMembers; }, 120000)) {
        table.addNote(QStringLiteral("memory: the host did not take every member"));
        return;
    }
    runFor(1000);
    const auto stats = host.stats();
    table.add({QStringLiteral("host peak resident size, %1 members").arg(options.memoryMembers),
               number(double(host.peakRssKiB()) / 1024.0, 1), "MiB",
               QStringLiteral("all joined at once; %1 roster lines still queued; %2 MiB at start")
                   .arg(stats ? stats->queued : -1).arg(number(double(startKiB) / 1024.0, 1)),
               QStringLiteral("<= 64")});
}

} // namespace bench
