// A classroom: many members join at once, then several draw and one chats. What every member
// receives is timestamped against the moment it was meant to be sent, so a line that the host
// held back (by not reading its sender) counts with its whole wait.
#include "bench/classroom.h"

#include "bench/benchutil.h"
#include "bench/oldcopyreader.h"
#include "bench/pacedmember.h"
#include "bench/scenarios.h"
#include "meeting/protocol.h"

#include <QCoreApplication>

namespace bench {

namespace {

// The chatter names itself first, as the program does: "[Message]m004: chat 17".
constexpr QByteArrayView ChatPrefix = "[Message]";
constexpr QByteArrayView ChatText = ": chat ";
constexpr int DrawerBase = 1000; // a stroke's first field: DrawerBase + drawer; its second: the stroke's number

// The send schedule and the tally of arrivals. The sender enters a line's time before sending it,
// and receivers find that time again from the numbers carried in the line itself.
struct Traffic
{
    std::vector<std::vector<qint64>> strokeSent; // [drawer][stroke] intended send time
    std::vector<qint64> chatSent;
    int chatter = 0;
    QList<double> strokeLag;
    QList<double> chatLag;
    qint64 delivered = 0;
    qint64 lastDelivery = 0;
    qint64 oldCopyDelivered = 0;

    // The intended send time of a stroke or chat line owed to member, or -1.
    qint64 sentAt(int member, QByteArrayView line, bool *isChat) const
    {
        *isChat = false;
        // Two fields of ten characters follow the six of "[Line]": 1003 and 17 mean drawer 3,
        // stroke 17. The size check keeps both slices inside the line, the next one keeps the
        // indexes inside the schedule.
        if (line.startsWith("[Line]") && line.size() >= 26) {
            const int drawer = line.sliced(6, 10).toInt() - DrawerBase;
            const qsizetype stroke = line.sliced(16, 10).toLongLong();
            if (drawer < 0 || drawer >= int(strokeSent.size()) || stroke < 0 || stroke >= qsizetype(strokeSent[drawer].size()))
                return -1;
            return strokeSent[drawer][stroke];
        }
        // In "[Message]m004: chat 17" the text is found at 13, so the number starts at 20 and
        // leads to chatSent[17]. The chatter is owed no chat line, so one that reaches it is not
        // counted.
        if (const qsizetype at = line.indexOf(ChatText); line.startsWith(ChatPrefix) && at > 0 && member != chatter) {
            const qsizetype k = line.sliced(at + ChatText.size()).toLongLong();
            if (k < 0 || k >= qsizetype(chatSent.size()))
                return -1;
            *isChat = true;
            return chatSent[k];
        }
        return -1;
    }

    void receive(int member, QByteArrayView line, qint64 ns)
    {
        bool isChat = false;
        const qint64 sent = sentAt(member, line, &isChat);
        // Lines outside the schedule, such as roster lines, end here and touch neither the lags
        // nor the count.
        if (sent < 0)
            return;
        (isChat ? chatLag : strokeLag).append(double(ns - sent) / 1e6);
        ++delivered;
        lastDelivery = ns;
    }

    // Counts without a lag and apart from delivered, so that lines lost by these readers cannot
    // hold up the wait for the drain.
    void receiveAsOldCopy(int member, QByteArrayView line)
    {
        bool isChat = false;
        if (sentAt(member, line, &isChat) >= 0)
            ++oldCopyDelivered;
    }
};

// The first two coordinates are the stroke's identity, read back by sentAt, so k must not wrap
// there; the third may repeat after 5000 strokes.
QString stroke(int drawer, qint64 k)
{
    return protocol::strokeLine(QLineF(DrawerBase + drawer, qreal(k), 1015 + k % 5000, 465), drawer % 16 * 1000);
}

QString memberName(int k)
{
    return QStringLiteral("m%1").arg(k, 3, 10, QLatin1Char('0'));
}

} // namespace

ClassroomRun runClassroomLoad(const ClassroomHost &host, const ClassroomLoad &load)
{
    ClassroomRun run;
    const int plainCount = load.members - load.oldCopyReaders;
    Members members;
    std::vector<std::unique_ptr<OldCopyReader>> oldCopies;
    for (int k = 0; k < load.members; ++k) {
        bool connected = false;
        if (k < plainCount) {
            members.push_back(std::make_unique<Member>(memberName(k), load.encrypted));
            connected = members.back()->connectTo(host.port);
            members.back()->expectRoster(load.members + 1);
        } else {
            oldCopies.push_back(std::make_unique<OldCopyReader>(memberName(k)));
            connected = oldCopies.back()->connectTo(host.port);
        }
        if (!connected) {
            run.error = QStringLiteral("member %1 could not connect").arg(k);
            return run;
        }
    }
    std::unique_ptr<PacedMember> weak;
    if (load.weakMember) {
        weak = std::make_unique<PacedMember>(QStringLiteral("weak"), load.weakRate);
        if (!weak->connectTo(host.port)) {
            run.error = QStringLiteral("the member on a weak link could not connect");
            return run;
        }
        for (auto &member : members)
            member->expectRoster(load.members + 2);
    }
    const qint64 joinStart = nowNs();
    for (auto &member : members)
        member->join();
    for (auto &reader : oldCopies)
        reader->join();
    // Readers that keep only whole lines may lose a roster line, so only the others are awaited.
    const auto settled = [&] {
        return std::all_of(members.begin(), members.end(), [](const auto &m) { return m->rosterArrivedNs() != 0; });
    };
    if (!waitUntil(settled, 300000)) {
        run.error = QStringLiteral("not every member got the full roster in 300 s");
        return run;
    }
    qint64 settleNs = 0;
    for (const auto &member : members)
        settleNs = std::max(settleNs, member->rosterArrivedNs() - joinStart);
    run.settleMs = double(settleNs) / 1e6;
    runFor(500);
    run.rssAfterJoinsKiB = processStatusKiB(host.pid, "VmHWM:");

    Traffic traffic;
    traffic.strokeSent.resize(size_t(load.drawers));
    traffic.chatter = load.drawers;
    for (int k = 0; k < plainCount; ++k)
        members[size_t(k)]->onLine = [&traffic, k](QByteArrayView line, qint64 ns) { traffic.receive(k, line, ns); };
    for (int k = plainCount; k < load.members; ++k)
        oldCopies[size_t(k - plainCount)]->onLine = [&traffic, k](QByteArrayView line, qint64) {
            traffic.receiveAsOldCopy(k, line);
        };
    const auto linesArrived = [&] {
        qint64 lines = 0;
        for (const auto &member : members)
            lines += member->linesReceived();
        for (const auto &reader : oldCopies)
            lines += reader->linesArrived();
        return lines;
    };
    const qint64 strokeNs = 1000000000LL / load.drawRate;
    const qint64 chatNs = 1000000000LL / load.chatRate;
    const auto beforeDrawing = host.stats ? host.stats() : std::nullopt;
    const QHash<qint64, qint64> threadsBefore = threadCpuNs(host.pid);
    const qint64 cpuBefore = processCpuNs(host.pid);
    const qint64 clientCpuBefore = processCpuNs(QCoreApplication::applicationPid());
    const qint64 linesBefore = linesArrived();
    const qint64 start = nowNs();
    bool stalled = false;
    paceFor(start, load.seconds * 1000, [&](qint64 elapsed) {
        if (weak && load.weakStallMs > 0 && !stalled && elapsed >= qint64(load.weakStallAtMs) * 1000000) {
            weak->stallFor(load.weakStallMs);
            stalled = true;
        }
        // Each drawer on its own phase, as people do not draw in step.
        for (int d = 0; d < load.drawers; ++d) {
            std::vector<qint64> &sent = traffic.strokeSent[size_t(d)];
            const qint64 phase = strokeNs * d / load.drawers;
            while (qint64(sent.size()) * strokeNs + phase < elapsed) {
                sent.push_back(start + qint64(sent.size()) * strokeNs + phase);
                members[size_t(d)]->sendLine(stroke(d, qint64(sent.size()) - 1));
            }
        }
        while (qint64(traffic.chatSent.size()) * chatNs < elapsed) {
            traffic.chatSent.push_back(start + qint64(traffic.chatSent.size()) * chatNs);
            members[size_t(load.drawers)]->sendLine(QStringLiteral("[Message]%1: chat %2")
                                                        .arg(members[size_t(load.drawers)]->name())
                                                        .arg(traffic.chatSent.size() - 1));
        }
    });
    const qint64 stop = nowNs();
    const auto atStop = host.stats ? host.stats() : std::nullopt;
    const qint64 cpuAtStop = processCpuNs(host.pid);
    const QHash<qint64, qint64> threadsAtStop = threadCpuNs(host.pid);
    run.hostCpu = double(cpuAtStop - cpuBefore) / double(stop - start);
    run.clientCpu = double(processCpuNs(QCoreApplication::applicationPid()) - clientCpuBefore) / double(stop - start);
    run.threads = int(threadsAtStop.size());
    for (auto it = threadsAtStop.begin(); it != threadsAtStop.end(); ++it) {
        if (double(it.value() - threadsBefore.value(it.key())) >= 0.05 * double(stop - start))
            ++run.threadsUsed;
    }
    if (beforeDrawing && atStop) {
        run.ticksPerSecond = double(atStop->ticks - beforeDrawing->ticks) * 1e9 / double(stop - start);
        run.queuedAtEnd = atStop->queued;
    }

    qint64 strokes = 0;
    for (const auto &sent : traffic.strokeSent)
        strokes += qint64(sent.size());
    const qint64 chats = qint64(traffic.chatSent.size());
    run.owed = strokes * plainCount + chats * (plainCount - 1);
    run.oldCopyOwed = (strokes + chats) * load.oldCopyReaders;
    qint64 deliveredAt2s = -1;
    run.drained = waitUntil([&] {
        if (deliveredAt2s < 0 && nowNs() - stop >= 2000000000LL)
            deliveredAt2s = traffic.delivered;
        return traffic.delivered >= run.owed;
    }, 60000);
    run.deliveredAt2s = deliveredAt2s < 0 ? traffic.delivered : deliveredAt2s;
    run.drainMs = double(std::max<qint64>(0, traffic.lastDelivery - stop)) / 1e6;
    // The readers that keep whole lines get the same lines at the same pace; a moment more for
    // their last arrivals.
    runFor(200);
    run.linesWritten = linesArrived() - linesBefore;
    run.writeCpuSeconds = double(processCpuNs(host.pid) - cpuBefore) / 1e9;
    run.chatLag = traffic.chatLag;
    run.strokeLag = traffic.strokeLag;
    run.oldCopyLost = run.oldCopyOwed - traffic.oldCopyDelivered;
    for (const auto &reader : oldCopies)
        run.oldCopyBrokenArrivals += reader->brokenArrivals();
    run.rssGrowthKiB = processStatusKiB(host.pid, "VmHWM:") - run.rssAfterJoinsKiB;
    if (weak) {
        run.weakOwed = strokes + chats;
        waitUntil([&] { return weak->closed() || weak->drawingAndBoardLines() >= run.weakOwed; }, 30000);
        run.weakRead = weak->drawingAndBoardLines();
        run.weakClosed = weak->closed();
    }
    for (int k = 0; k < plainCount; ++k)
        members[size_t(k)]->onLine = nullptr;
    for (auto &reader : oldCopies)
        reader->onLine = nullptr;
    return run;
}

// Only the 99th percentile carries a target. An empty list shows as 0, since percentile returns
// that for no values.
void addLatencyPair(Table &table, const QString &prefix, const QString &what, const QList<double> &ms,
                    const QString &parameters, const QString &p99Target)
{
    table.add({prefix + what + QStringLiteral(", median"), number(percentile(ms, 50), 1), "ms", parameters, {}});
    table.add({prefix + what + QStringLiteral(", 99th percentile"), number(percentile(ms, 99), 1), "ms", parameters,
               p99Target});
}

ClassroomRun runClassroomOnFreshHost(const Options &options, const ClassroomLoad &load)
{
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        ClassroomRun failed;
        failed.error = host.error();
        return failed;
    }
    return runClassroomLoad({host.port(), host.processId(), [&host] { return host.stats(); }}, load);
}

void runClassroom(const Options &options, Table &table)
{
    const ClassroomLoad load{options.classroomMembers, options.classroomDrawers, options.classroomDrawRate,
                             options.classroomChatRate, options.classroomSeconds, 0};
    const QString prefix = QStringLiteral("classroom %1/%2: ").arg(load.members).arg(load.drawers);
    const ClassroomRun run = runClassroomOnFreshHost(options, load);
    if (!run.error.isEmpty()) {
        table.addNote(prefix + run.error);
        return;
    }
    table.add({prefix + QStringLiteral("join settle time"), number(run.settleMs, 1), "ms",
               QStringLiteral("%1 members join at once; until every one holds the full roster").arg(load.members),
               QStringLiteral("<= 1000")});
    const QString parameters =
        QStringLiteral("%1 draw %2 segments/s, 1 chats %3/s, %4 s; %5 lines owed; %6 queued at the end; host: %7 "
                       "ticks/s, %8 % of a core")
            .arg(load.drawers).arg(load.drawRate).arg(load.chatRate).arg(load.seconds).arg(run.owed)
            .arg(run.queuedAtEnd).arg(number(run.ticksPerSecond, 0)).arg(number(100 * run.hostCpu, 0));
    addLatencyPair(table, prefix, QStringLiteral("chat latency"), run.chatLag, parameters, QStringLiteral("<= 50"));
    addLatencyPair(table, prefix, QStringLiteral("stroke lag"), run.strokeLag, parameters, QStringLiteral("<= 100"));
    table.add({prefix + QStringLiteral("owed lines delivered 2 s after the drawing"),
               number(100.0 * double(run.deliveredAt2s) / double(run.owed), 2), "%", parameters, QStringLiteral("100")});
    table.add({prefix + QStringLiteral("drain time after the drawing"),
               run.drained ? number(run.drainMs, 1) : QStringLiteral(">60000"), "ms",
               QStringLiteral("until the last owed line arrived"), QStringLiteral("<= 2000")});
    table.add({prefix + QStringLiteral("host resident-size growth"), number(double(run.rssGrowthKiB) / 1024.0, 1), "MiB",
               QStringLiteral("peak during the drawing and drain over the peak after the joins (%1 MiB)")
                   .arg(number(double(run.rssAfterJoinsKiB) / 1024.0, 1)),
               QStringLiteral("<= 16")});
}

} // namespace bench
