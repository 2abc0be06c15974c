// Relay throughput: one member sends its strokes as fast as TCP takes them; the host relays each
// to every member, the sender included, one line per member and tick of its send timer.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"
#include "meeting/protocol.h"

namespace bench {

namespace {

// x starts again at 1000 after 5000 strokes: stroke 4999 begins at 5999, stroke 5000 at 1000.
QByteArray strokes(int count)
{
    QByteArray burst;
    for (int i = 0; i < count; ++i) {
        const qreal x = 1000 + i % 5000;
        burst += protocol::strokeLine(QLineF(x, 450, x + 15, 465), i % 16 * 1000).toLatin1() + "\r\n";
    }
    return burst;
}

// Measures one meeting size on a host of its own, so the ticks and CPU time of another size cannot
// mix in.
void relayOnce(const Options &options, int memberCount, Table &table)
{
    const QString prefix = QStringLiteral("relay, %1 member%2: ").arg(memberCount).arg(memberCount == 1 ? "" : "s");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    Members members = joinMeeting(host.port(), memberCount);
    if (members.empty()) {
        table.addNote(prefix + QStringLiteral("the members could not join"));
        return;
    }
    std::vector<qint64> received(members.size(), 0);
    qint64 lastArrival = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        // The index is captured by value because the loop variable is gone when lines arrive.
        // lastArrival is shared by all members and ends as the time of the latest stroke at any of
        // them.
        members[i]->onLine = [&, i](QByteArrayView line, qint64 ns) {
            if (line.startsWith("[Line]")) {
                ++received[i];
                lastArrival = ns;
            }
        };
    }
    // Built before the counters and the clock are read, so formatting the strokes is not part of
    // the measured time.
    const QByteArray burst = strokes(options.relayLines);
    const auto before = host.stats();
    const qint64 cpuBefore = host.cpuNs();
    const qint64 start = nowNs();
    members.front()->send(burst);
    // The sender counts too: 5000 strokes to 10 members make 50,000 arrivals, for which the wait
    // below allows 10 s plus 3 ms each, 160 s.
    const qint64 total = qint64(options.relayLines) * memberCount;
    const bool done = waitUntil([&] {
        qint64 sum = 0;
        for (qint64 count : received)
            sum += count;
        return sum == total;
    }, int(10000 + 3 * total));
    const auto after = host.stats();
    const qint64 cpu = host.cpuNs() - cpuBefore;
    // Leaving here also protects the divisions below: without any arrival lastArrival is still 0
    // and the duration would be negative.
    if (!done || !before || !after) {
        table.addNote(prefix + QStringLiteral("not every line arrived"));
        return;
    }
    // Ends at the last line's own time stamp, not when the wait noticed it. The CPU share uses the
    // same span: 1 s of CPU over 4 s is 25 %.
    const double seconds = double(lastArrival - start) / 1e9;
    const double ticksPerSecond = double(after->ticks - before->ticks) / seconds;
    const double delivered = double(total) / seconds;
    const QString parameters = QStringLiteral("%1 [Line] lines from one member, %2 s; host CPU %3 % of a core")
                                   .arg(options.relayLines).arg(number(seconds, 2))
                                   .arg(number(100.0 * double(cpu) / 1e9 / seconds, 1));
    table.add({prefix + QStringLiteral("host send timer"), number(ticksPerSecond, 0), "ticks/s", parameters,
               QStringLiteral(">= 950")});
    table.add({prefix + QStringLiteral("lines delivered, all members"), number(delivered, 0), "lines/s",
               QStringLiteral("the sender gets its own strokes back; %1 % of the ticks")
                   .arg(number(100.0 * delivered / ticksPerSecond, 1)),
               QStringLiteral(">= 95 % of ticks/s")});
    // Takes out the sender's own copies: 1000 lines/s to 10 members leave 900 for the others. A
    // lone member has no others, so it gets no such row.
    if (memberCount > 1)
        table.add({prefix + QStringLiteral("lines delivered, other members"),
                   number(delivered * (memberCount - 1) / memberCount, 0), "lines/s",
                   QStringLiteral("%1 of every %2 lines relayed").arg(memberCount - 1).arg(memberCount), {}});
}

} // namespace

void runRelay(const Options &options, Table &table)
{
    for (int memberCount : options.relayMembers)
        relayOnce(options, memberCount, table);
}

} // namespace bench
