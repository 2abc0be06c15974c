// The meeting window as a member under load: a plain member sends strokes and chat that the
// host relays to the window at 1,000 lines/s; the window (orbisk-bench-window, offscreen) counts
// what it absorbs and times a 10 ms timer of its event loop.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"
#include "bench/windowprocess.h"
#include "meeting/protocol.h"

#include <QRegularExpression>

namespace bench {

void runWindowMember(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("window member: ");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    Member sender(QStringLiteral("sender"));
    if (!sender.connectTo(host.port())) {
        table.addNote(prefix + QStringLiteral("the sender could not connect"));
        return;
    }
    sender.expectRoster(2);
    sender.join();
    if (!waitUntil([&] { return sender.rosterArrivedNs() != 0; }, 10000)) {
        table.addNote(prefix + QStringLiteral("the sender got no roster"));
        return;
    }

    WindowProcess window({"--connect", QString::number(host.port()), "--expect", "3"});
    if (!window.waitForOutput("ready\n", 20000)) {
        table.addNote(prefix + QStringLiteral("the window did not join"));
        return;
    }

    // One line in five is chat, the others strokes; both reach the window.
    const qint64 lineNs = 1000000000LL / options.windowLineRate;
    qint64 sent = 0;
    const qint64 start = nowNs();
    paceFor(start, options.windowSeconds * 1000, [&](qint64 elapsed) {
        for (; sent * lineNs < elapsed; ++sent) {
            if (sent % 5 == 4)
                sender.sendLine(QStringLiteral("[Message]sender: line %1 of the chat").arg(sent));
            else
                sender.sendLine(protocol::strokeLine(QLineF(1000 + sent % 5000, 450, 1015 + sent % 5000, 465),
                                                     qint32(sent % 16 * 1000)));
        }
    });
    sender.sendLine(QStringLiteral("[Message]sender: end"));
    if (!window.waitForExit(120000) && !window.output().contains("window lines=")) {
        table.addNote(prefix + QStringLiteral("the window did not report"));
        return;
    }
    static const QRegularExpression result(QStringLiteral("window lines=(\\d+) seconds=([\\d.e+-]+) cpu=([\\d.e+-]+) "
                                                          "lateness50=([\\d.e+-]+) lateness99=([\\d.e+-]+)"));
    const auto match = result.match(QString::fromUtf8(window.output()));
    if (!match.hasMatch()) {
        table.addNote(prefix + QStringLiteral("no figures from the window"));
        return;
    }
    const qint64 lines = match.captured(1).toLongLong();
    const double seconds = match.captured(2).toDouble();
    const double cpu = match.captured(3).toDouble();
    const QString parameters =
        QStringLiteral("%1 lines/s sent for %2 s (4 strokes : 1 chat); %3 of %4 lines absorbed, arriving over %5 s")
            .arg(options.windowLineRate).arg(options.windowSeconds).arg(lines).arg(sent).arg(number(seconds, 2));
    // Over the time they took to arrive: no faster than the host passes them on.
    table.add({prefix + QStringLiteral("lines absorbed"), number(seconds > 0 ? double(lines) / seconds : 0, 0),
               "lines/s", parameters, QStringLiteral(">= 1000")});
    table.add({prefix + QStringLiteral("lines absorbed per second of its CPU"), number(cpu > 0 ? double(lines) / cpu : 0, 0),
               "lines/s", QStringLiteral("%1 s of CPU for them, everything the window does included").arg(number(cpu, 2)),
               {}});
    table.add({prefix + QStringLiteral("10 ms timer lateness, median"), number(match.captured(4).toDouble(), 2), "ms",
               parameters, {}});
    table.add({prefix + QStringLiteral("10 ms timer lateness, 99th percentile"), number(match.captured(5).toDouble(), 2),
               "ms", parameters, QStringLiteral("<= 30")});
}

} // namespace bench
