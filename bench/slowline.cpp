// The longline section: one long line that a member sends in small pieces, each arriving on its
// own; what the host's only thread spends on it, from the first piece to the line on its board.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"

#include <chrono>
#include <thread>

namespace bench {

void runLongLine(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("long line: ");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + host.error());
        return;
    }
    Members members = joinMeeting(host.port(), 1);
    if (members.empty()) {
        table.addNote(prefix + QStringLiteral("the member could not join"));
        return;
    }
    // A "[Message]" line of exactly the cap, which the host still takes.
    QByteArray line = "[Message]m000: ";
    line += QByteArray(options.longLineBytes - line.size(), 'x');
    line += "\r\n";

    const qint64 linesBefore = host.outputLines();
    const qint64 cpuBefore = host.cpuNs();
    const qint64 start = nowNs();
    for (qsizetype at = 0; at < line.size(); at += options.segmentBytes) {
        members.front()->send(line.mid(at, options.segmentBytes));
        // Paced, so that the pieces reach the host one by one, as from a slow sender.
        std::this_thread::sleep_for(std::chrono::microseconds(options.segmentPauseUs));
    }
    const double sendSeconds = double(nowNs() - start) / 1e9;
    const bool handled = waitUntil([&] { return host.outputLines() > linesBefore; }, 120000);
    const qint64 cpu = host.cpuNs() - cpuBefore;
    if (!handled) {
        table.addNote(prefix + QStringLiteral("the host did not show the line"));
        return;
    }
    table.add({prefix + QStringLiteral("host CPU"), number(double(cpu) / 1e9, 3), "s",
               QStringLiteral("a %1 KiB line in %2-byte pieces, sent over %3 s")
                   .arg(options.longLineBytes / 1024).arg(options.segmentBytes).arg(number(sendSeconds, 1)),
               QStringLiteral("<= 0.5 s a MiB")});
}

} // namespace bench
