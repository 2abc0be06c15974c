// Chat latency: a "[Message]" line from one member through the host to the others, in a quiet
// meeting and while another member draws. The host queues the relayed line for the other
// members in connection order and each connection takes one line per tick, so the first of them
// is timed as the one pair and the last one as the wait for the whole relay.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"
#include "meeting/protocol.h"

#include <QRandomGenerator>
#include <QTimer>

namespace bench {

namespace {

constexpr QByteArrayView PingPrefix = "[Message]m000: ping ";

struct Pings
{
    QList<qint64> sent;
    QList<qint64> atFirst; // arrival at the first other member, 0 until it came
    QList<qint64> atLast;  // arrival at the last one

    void listen(Member &member, QList<qint64> &arrivals)
    {
        member.onLine = [&arrivals](QByteArrayView line, qint64 ns) {
            if (!line.startsWith(PingPrefix))
                return;
            const qsizetype k = line.sliced(PingPrefix.size()).toByteArray().toLongLong();
            if (k >= 0 && k < arrivals.size())
                arrivals[k] = ns;
        };
    }
    void send(Member &sender)
    {
        const qsizetype k = sent.size();
        atFirst.append(0);
        atLast.append(0);
        sent.append(nowNs());
        sender.sendLine(QStringLiteral("[Message]m000: ping %1").arg(k));
    }
    bool allArrived() const { return !atFirst.contains(0) && !atLast.contains(0); }
    QList<double> millis(const QList<qint64> &arrivals) const
    {
        QList<double> result;
        for (qsizetype k = 0; k < sent.size(); ++k)
            result.append(double(arrivals[k] - sent[k]) / 1e6);
        return result;
    }
};

void addLatencies(Table &table, const QString &name, const QList<double> &ms, const QString &parameters,
                  const QString &medianTarget, const QString &p99Target)
{
    table.add({name + QStringLiteral(", median"), number(percentile(ms, 50), 2), "ms", parameters, medianTarget});
    table.add({name + QStringLiteral(", 99th percentile"), number(percentile(ms, 99), 2), "ms", parameters,
               p99Target});
}

void idleLatency(const Options &options, Table &table)
{
    HostProcess host(options.hostProgram);
    Members members;
    if (!host.start() || (members = joinMeeting(host.port(), options.latencyMembers)).empty()) {
        table.addNote(QStringLiteral("chat latency: the meeting could not be set up"));
        return;
    }
    Pings pings;
    pings.listen(*members[1], pings.atFirst);
    pings.listen(*members.back(), pings.atLast);
    QRandomGenerator random(7);
    for (int k = 0; k < options.pings; ++k) {
        pings.send(*members.front());
        if (!waitUntil([&] { return pings.allArrived(); }, 10000)) {
            table.addNote(QStringLiteral("chat latency: a line did not arrive"));
            return;
        }
        runFor(1 + random.bounded(3)); // apart, and at no fixed phase to the host's ticks
    }
    const QString parameters = QStringLiteral("%1 members idle, %2 lines").arg(options.latencyMembers).arg(options.pings);
    addLatencies(table, QStringLiteral("chat latency to the 1st other member"), pings.millis(pings.atFirst),
                 parameters, "<= 2", "<= 5");
    addLatencies(table, QStringLiteral("chat latency to the last of %1 other members").arg(options.latencyMembers - 1),
                 pings.millis(pings.atLast), parameters + QStringLiteral(", last in relay order"), {}, {});
}

void drawingLatency(const Options &options, Table &table)
{
    HostProcess host(options.hostProgram);
    Members members;
    if (!host.start() || (members = joinMeeting(host.port(), options.latencyMembers + 1)).empty()) {
        table.addNote(QStringLiteral("chat latency while drawing: the meeting could not be set up"));
        return;
    }
    Member &drawer = *members.back();
    Pings pings;
    pings.listen(*members[1], pings.atFirst);
    pings.listen(*members[options.latencyMembers - 1], pings.atLast);

    // Strokes at the given rate and a chat line every 50 ms, each on its own schedule.
    const qint64 start = nowNs();
    qint64 segments = 0;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setInterval(2);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        const qint64 elapsed = nowNs() - start;
        for (; segments < elapsed * options.drawRate / 1000000000; ++segments)
            drawer.sendLine(
                protocol::strokeLine(QLineF(1000 + segments % 5000, 450, 1015 + segments % 5000, 465), 255));
        if (pings.sent.size() < elapsed / 50000000 + 1)
            pings.send(*members.front());
    });
    pace.start();
    runFor(options.drawSeconds * 1000);
    pace.stop();
    const auto backlog = host.stats();
    if (!waitUntil([&] { return pings.allArrived(); }, 300000)) {
        table.addNote(QStringLiteral("chat latency while drawing: a line did not arrive"));
        return;
    }
    const QList<double> ms = pings.millis(pings.atFirst);
    const int relayed = options.latencyMembers + 1;
    const QString parameters =
        QStringLiteral("%1 members, 1 more draws %2 segments/s (%3 lines/s to relay) for %4 s; grows from "
                       "%5 to %6 ms; %7 lines queued at the end")
            .arg(options.latencyMembers).arg(options.drawRate).arg(options.drawRate * relayed)
            .arg(options.drawSeconds).arg(number(ms.first(), 1)).arg(number(ms.last(), 1))
            .arg(backlog ? backlog->queued : -1);
    addLatencies(table, QStringLiteral("chat latency while drawing, 1st other member"), ms, parameters, {}, {});
}

} // namespace

void runLatency(const Options &options, Table &table)
{
    idleLatency(options, table);
    drawingLatency(options, table);
}

} // namespace bench
