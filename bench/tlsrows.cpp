// Encrypted meetings: the classroom with every member on TLS beside the same classroom in plain
// text, the lecture hall on TLS, and a storm of members that join over TLS at once.
#include "bench/benchutil.h"
#include "bench/classroom.h"
#include "bench/hostprocess.h"
#include "bench/member.h"
#include "bench/scenarios.h"

#include <algorithm>
#include <numeric>

namespace bench {

namespace {

void addRatio(Table &table, const QString &name, double tls, double plain, const QString &unit, int decimals)
{
    table.add({name, number(plain > 0 ? tls / plain : 0, 2), "x",
               QStringLiteral("TLS %1 %3, plain %2 %3").arg(number(tls, decimals), number(plain, decimals), unit),
               QStringLiteral("<= 1.5")});
}

} // namespace

void runClassroomTls(const Options &options, Table &table)
{
    ClassroomLoad load{options.classroomMembers, options.classroomDrawers, options.classroomDrawRate,
                       options.classroomChatRate, options.classroomSeconds, 0};
    const QString prefix = QStringLiteral("classroom %1/%2 on TLS: ").arg(load.members).arg(load.drawers);
    const ClassroomRun plain = runClassroomOnFreshHost(options, load);
    load.encrypted = true;
    const ClassroomRun tls = runClassroomOnFreshHost(options, load);
    for (const ClassroomRun *run : {&plain, &tls}) {
        if (!run->error.isEmpty()) {
            table.addNote(prefix + run->error);
            return;
        }
    }
    const QString parameters =
        QStringLiteral("every member on TLS 1.3; %1 draw %2 segments/s, 1 chats %3/s, %4 s; %5 lines owed, %6 % delivered 2 s after")
            .arg(load.drawers).arg(load.drawRate).arg(load.chatRate).arg(load.seconds).arg(tls.owed)
            .arg(number(100.0 * double(tls.deliveredAt2s) / double(std::max<qint64>(1, tls.owed)), 2));
    addLatencyPair(table, prefix, QStringLiteral("chat latency"), tls.chatLag, parameters, QStringLiteral("<= 50"));
    addLatencyPair(table, prefix, QStringLiteral("stroke lag"), tls.strokeLag, parameters, QStringLiteral("<= 100"));
    addRatio(table, prefix + QStringLiteral("chat latency p99 over plain"), percentile(tls.chatLag, 99),
             percentile(plain.chatLag, 99), QStringLiteral("ms"), 1);
    addRatio(table, prefix + QStringLiteral("stroke lag p99 over plain"), percentile(tls.strokeLag, 99),
             percentile(plain.strokeLag, 99), QStringLiteral("ms"), 1);
    addRatio(table, prefix + QStringLiteral("host CPU over plain"), 100 * tls.hostCpu, 100 * plain.hostCpu,
             QStringLiteral("% of a core"), 0);
}

void runLargeClassroomTls(const Options &options, Table &table)
{
    ClassroomLoad load{options.largeMembers, options.largeDrawers.value(0, 16), options.classroomDrawRate,
                       options.classroomChatRate, options.classroomSeconds, 0};
    load.encrypted = true;
    const QString prefix = QStringLiteral("classroom %1/%2 on TLS: ").arg(load.members).arg(load.drawers);
    const ClassroomRun run = runClassroomOnFreshHost(options, load);
    if (!run.error.isEmpty()) {
        table.addNote(prefix + run.error);
        return;
    }
    const QString parameters =
        QStringLiteral("every member on TLS 1.3; %1 draw %2 segments/s, 1 chats %3/s, %4 s; host: %5 % of a core, %6 threads busy")
            .arg(load.drawers).arg(load.drawRate).arg(load.chatRate).arg(load.seconds)
            .arg(number(100 * run.hostCpu, 0)).arg(run.threadsUsed);
    addLatencyPair(table, prefix, QStringLiteral("chat latency"), run.chatLag, parameters, QStringLiteral("<= 50"));
    addLatencyPair(table, prefix, QStringLiteral("stroke lag"), run.strokeLag, parameters, {});
    table.add({prefix + QStringLiteral("owed lines delivered 2 s after the drawing"),
               number(100.0 * double(run.deliveredAt2s) / double(std::max<qint64>(1, run.owed)), 2), "%", parameters,
               QStringLiteral("100")});
}

// Every member starts its connection and handshake at once, then joins once its handshake is
// done; the figure is the time until the last holds the full roster.
void runHandshakeStorm(const Options &options, Table &table)
{
    const int count = options.largeMembers;
    const QString prefix = QStringLiteral("handshake storm of %1: ").arg(count);
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    std::vector<std::unique_ptr<Member>> members;
    for (int k = 0; k < count; ++k)
        members.push_back(std::make_unique<Member>(QStringLiteral("s%1").arg(k, 3, 10, QLatin1Char('0')), true));
    const qint64 cpuBefore = host.cpuNs();
    const qint64 start = nowNs();
    for (auto &member : members) {
        member->expectRoster(count + 1);
        member->startTls(host.port());
    }
    std::vector<bool> joined(members.size(), false);
    const bool all = waitUntil([&] {
        bool done = true;
        for (size_t k = 0; k < members.size(); ++k) {
            if (!joined[k] && members[k]->isConnected()) {
                members[k]->join();
                joined[k] = true;
            }
            done = done && members[k]->rosterArrivedNs() != 0;
        }
        return done;
    }, 60000);
    const qint64 last = std::accumulate(members.begin(), members.end(), qint64(0),
                                        [](qint64 at, const auto &m) { return std::max(at, m->rosterArrivedNs()); });
    table.add({prefix + QStringLiteral("all joined"), all ? number(double(last - start) / 1e6, 0) : QStringLiteral(">60000"),
               "ms",
               QStringLiteral("%1 members connect at once, each joins once its TLS handshake is done; until every "
                              "one holds the full roster; host CPU %2 s, resident %3 MiB then")
                   .arg(count).arg(number(double(host.cpuNs() - cpuBefore) / 1e9, 2))
                   .arg(number(double(processStatusKiB(host.processId(), "VmRSS:")) / 1024.0, 1)),
               QStringLiteral("<= 5000")});
}

} // namespace bench
