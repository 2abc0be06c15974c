// A classroom: many members join at once, then several draw and one chats. What every member
// receives is timestamped against the moment it was meant to be sent, so a line that the host
// held back (by not reading its sender) counts with its whole wait.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"
#include "meeting/protocol.h"


namespace bench {

namespace {

// The chatter names itself first, as the program does: "[Message]m004: chat 17".
constexpr QByteArrayView ChatPrefix = "[Message]";
constexpr QByteArrayView ChatText = ": chat ";
constexpr int DrawerBase = 1000; // a stroke's first field: DrawerBase + drawer; its second: the stroke's number

struct Traffic
{
    std::vector<std::vector<qint64>> strokeSent; // [drawer][stroke] intended send time
    std::vector<qint64> chatSent;
    int chatter = 0;
    QList<double> strokeLag;
    QList<double> chatLag;
    qint64 delivered = 0;
    qint64 lastDelivery = 0;

    void receive(int member, QByteArrayView line, qint64 ns)
    {
        if (line.startsWith("[Line]") && line.size() >= 26) {
            const int drawer = line.sliced(6, 10).toInt() - DrawerBase;
            const qsizetype stroke = line.sliced(16, 10).toLongLong();
            if (drawer < 0 || drawer >= int(strokeSent.size()) || stroke < 0 || stroke >= qsizetype(strokeSent[drawer].size()))
                return;
            strokeLag.append(double(ns - strokeSent[drawer][stroke]) / 1e6);
        } else if (const qsizetype at = line.indexOf(ChatText); line.startsWith(ChatPrefix) && at > 0 && member != chatter) {
            const qsizetype k = line.sliced(at + ChatText.size()).toLongLong();
            if (k < 0 || k >= qsizetype(chatSent.size()))
                return;
            chatLag.append(double(ns - chatSent[k]) / 1e6);
        } else {
            return;
        }
        ++delivered;
        lastDelivery = ns;
    }
};

QString stroke(int drawer, qint64 k)
{
    return protocol::strokeLine(QLineF(DrawerBase + drawer, qreal(k), 1015 + k % 5000, 465), drawer % 16 * 1000);
}

void addPair(Table &table, const QString &prefix, const QString &what, const QList<double> &ms,
             const QString &parameters, const QString &p99Target)
{
    table.add({prefix + what + QStringLiteral(", median"), number(percentile(ms, 50), 1), "ms", parameters, {}});
    table.add({prefix + what + QStringLiteral(", 99th percentile"), number(percentile(ms, 99), 1), "ms", parameters,
               p99Target});
}

void classroom(const Options &options, int memberCount, int drawers, bool big, Table &table)
{
    const QString prefix = QStringLiteral("classroom %1/%2: ").arg(memberCount).arg(drawers);
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    Members members;
    for (int k = 0; k < memberCount; ++k) {
        auto member = std::make_unique<Member>(QStringLiteral("m%1").arg(k, 3, 10, QLatin1Char('0')));
        if (!member->connectTo(host.port())) {
            table.addNote(prefix + QStringLiteral("member %1 could not connect").arg(k));
            return;
        }
        member->expectRoster(memberCount + 1);
        members.push_back(std::move(member));
    }
    const qint64 joinStart = nowNs();
    for (auto &member : members)
        member->join();
    const auto settled = [&] {
        return std::all_of(members.begin(), members.end(), [](const auto &m) { return m->rosterArrivedNs() != 0; });
    };
    if (!waitUntil(settled, 300000)) {
        table.addNote(prefix + QStringLiteral("not every member got the full roster in 300 s"));
        return;
    }
    qint64 settleNs = 0;
    for (const auto &member : members)
        settleNs = std::max(settleNs, member->rosterArrivedNs() - joinStart);
    const QString joinParameters = QStringLiteral("%1 members join at once; until every one holds the full roster")
                                       .arg(memberCount);
    table.add({prefix + QStringLiteral("join settle time"), number(double(settleNs) / 1e6, 1), "ms", joinParameters,
               big ? QStringLiteral("<= 5000") : QStringLiteral("<= 1000")});
    runFor(500);
    const qint64 rssBefore = host.peakRssKiB();

    Traffic traffic;
    traffic.strokeSent.resize(size_t(drawers));
    traffic.chatter = drawers;
    for (int k = 0; k < memberCount; ++k)
        members[size_t(k)]->onLine = [&traffic, k](QByteArrayView line, qint64 ns) { traffic.receive(k, line, ns); };
    const qint64 strokeNs = 1000000000LL / options.classroomDrawRate;
    const qint64 chatNs = 1000000000LL / options.classroomChatRate;
    const auto beforeDrawing = host.stats();
    const qint64 cpuBefore = host.cpuNs();
    const qint64 start = nowNs();
    paceFor(start, options.classroomSeconds * 1000, [&](qint64 elapsed) {
        // Each drawer on its own phase, as people do not draw in step.
        for (int d = 0; d < drawers; ++d) {
            std::vector<qint64> &sent = traffic.strokeSent[size_t(d)];
            const qint64 phase = strokeNs * d / drawers;
            while (qint64(sent.size()) * strokeNs + phase < elapsed) {
                sent.push_back(start + qint64(sent.size()) * strokeNs + phase);
                members[size_t(d)]->sendLine(stroke(d, qint64(sent.size()) - 1));
            }
        }
        while (qint64(traffic.chatSent.size()) * chatNs < elapsed) {
            traffic.chatSent.push_back(start + qint64(traffic.chatSent.size()) * chatNs);
            members[size_t(drawers)]->sendLine(QStringLiteral("[Message]%1: chat %2")
                                                       .arg(members[size_t(drawers)]->name())
                                                       .arg(traffic.chatSent.size() - 1));
        }
    });
    const qint64 stop = nowNs();
    const auto atStop = host.stats();
    const double hostCpu = double(host.cpuNs() - cpuBefore) / double(stop - start);
    const double ticksPerSecond =
        beforeDrawing && atStop ? double(atStop->ticks - beforeDrawing->ticks) * 1e9 / double(stop - start) : -1;

    qint64 strokes = 0;
    for (const auto &sent : traffic.strokeSent)
        strokes += qint64(sent.size());
    const qint64 owed = strokes * memberCount + qint64(traffic.chatSent.size()) * (memberCount - 1);
    qint64 deliveredAt2s = -1;
    const bool drained = waitUntil([&] {
        if (deliveredAt2s < 0 && nowNs() - stop >= 2000000000LL)
            deliveredAt2s = traffic.delivered;
        return traffic.delivered >= owed;
    }, 60000);
    if (deliveredAt2s < 0)
        deliveredAt2s = traffic.delivered;
    const qint64 rssGrowth = host.peakRssKiB() - rssBefore;

    const QString parameters =
        QStringLiteral("%1 draw %2 segments/s, 1 chats %3/s, %4 s; %5 lines owed; %6 queued at the end; host: %7 "
                       "ticks/s, %8 % of a core")
            .arg(drawers).arg(options.classroomDrawRate).arg(options.classroomChatRate).arg(options.classroomSeconds)
            .arg(owed).arg(atStop ? atStop->queued : -1).arg(number(ticksPerSecond, 0)).arg(number(100 * hostCpu, 0));
    addPair(table, prefix, QStringLiteral("chat latency"), traffic.chatLag, parameters,
            big ? QString() : QStringLiteral("<= 50"));
    addPair(table, prefix, QStringLiteral("stroke lag"), traffic.strokeLag, parameters,
            big ? QString() : QStringLiteral("<= 100"));
    table.add({prefix + QStringLiteral("owed lines delivered 2 s after the drawing"),
               number(100.0 * double(deliveredAt2s) / double(owed), 2), "%", parameters,
               big ? QString() : QStringLiteral("100")});
    table.add({prefix + QStringLiteral("drain time after the drawing"),
               drained ? number(double(std::max<qint64>(0, traffic.lastDelivery - stop)) / 1e6, 1) : QStringLiteral(">60000"),
               "ms", QStringLiteral("until the last owed line arrived"), big ? QString() : QStringLiteral("<= 2000")});
    table.add({prefix + QStringLiteral("host resident-size growth"), number(double(rssGrowth) / 1024.0, 1), "MiB",
               QStringLiteral("peak during the drawing and drain over the peak after the joins (%1 MiB)")
                   .arg(number(double(rssBefore) / 1024.0, 1)),
               big ? QString() : QStringLiteral("<= 16")});
}

} // namespace

void runClassroom(const Options &options, Table &table)
{
    classroom(options, options.classroomMembers, options.classroomDrawers, false, table);
}

void runLargeClassroom(const Options &options, Table &table)
{
    classroom(options, options.largeMembers, options.largeDrawers, true, table);
}

} // namespace bench
