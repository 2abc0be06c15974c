// Long lines from one sender: public lines of nearly 1 MiB while every member reads, on a fresh
// host; what the host held meanwhile and how long m000's chat waited.

#include "bench/owedrow.h"

namespace bench::owed {

void runLongLines(const Options &options, Table &table)
{
    constexpr int Lines = 30;
    constexpr int Readers = 10;
    constexpr qsizetype LineBytes = MiB - 1024; // under the host's bound on an unfinished line
    const QString prefix = QStringLiteral("sinks: %1 public lines of 1 MiB").arg(Lines);
    Row row(options);
    if (!row.start(prefix, table))
        return;
    std::vector<std::unique_ptr<Member>> readers;
    for (int k = 0; k < Readers + 1; ++k) {
        readers.push_back(std::make_unique<Member>(k == 0 ? QStringLiteral("long") : QStringLiteral("r%1").arg(k)));
        if (!readers.back()->connectTo(row.host.port())) {
            table.addNote(prefix + QStringLiteral(": the members could not connect"));
            return;
        }
        readers.back()->join();
    }
    Member &sender = *readers.front();
    sender.expectRoster(3 + Readers + 1);
    if (!waitUntil([&] { return sender.rosterArrivedNs() != 0; }, 20000)) {
        table.addNote(prefix + QStringLiteral(": the members did not join"));
        return;
    }
    runFor(500);

    int atLast = 0; // long lines at m001
    row.members[1]->onLine = [&](QByteArrayView line, qint64 ns) {
        if (!row.pings->take(line, ns) && line.startsWith("[Message]long: "))
            ++atLast;
    };
    QByteArray input;
    for (int i = 0; i < Lines; ++i) {
        QByteArray line = "[Message]long: " + QByteArray::number(i) + ' ';
        input += line + QByteArray(LineBytes - 2 - line.size(), 'l') + "\r\n";
    }
    row.growth.start();
    row.pings->start();
    const qint64 start = nowNs();
    sender.send(input);
    waitUntil([&] { return atLast >= Lines; }, options.sinkInputMs);
    row.pings->stop();
    const qint64 inputNs = nowNs() - start;
    const int pingsDuring = row.pings->count();
    runFor(options.sinkHoldMs);
    const Growth::Sample after = row.growth.sample();
    const QString next = row.nextPing(options.sinkChatTimeoutMs);
    const Growth::Sample peak = row.growth.peak();
    const QString parameters = QStringLiteral("%1 bytes in from one member; %2 members reading; all at m001 in %3 s")
                                   .arg(input.size())
                                   .arg(Readers + 2)
                                   .arg(number(double(inputNs) / 1e9, 1));
    addGrowthRows(table, prefix, peak, after, options.sinkHoldMs, parameters);
    table.add({prefix + QStringLiteral(", slowest chat line while it ran"), row.pings->worst(pingsDuring), "ms",
               QStringLiteral("%1 lines m000 to m001, one every %2 ms").arg(pingsDuring).arg(PingMs), "< 100"});
    table.add({prefix + QStringLiteral(", lines at m001"), QStringLiteral("%1 of %2").arg(atLast).arg(Lines), "lines",
               QString(), QStringLiteral("%1 of %1").arg(Lines)});
    row.members[1]->onLine = nullptr;
    readers.clear();
    waitUntil([&] { return portSockets(row.host.port()).established <= 3; }, 10000);
}

} // namespace bench::owed
