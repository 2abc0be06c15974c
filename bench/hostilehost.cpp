// A hostile host against the meeting window: a plain TCP host takes the window (orbisk-bench-window
// as a member, showing its message board) into a meeting of two, sends it one input, then
// "[Message]sender: end". Measured per input, each on a fresh window: the bytes sent, the growth
// of the window's peak resident size over its size before the input, and how long the window
// takes to take in the next line once the input has been handed to the kernel.
#include "bench/benchutil.h"
#include "bench/scenarios.h"
#include "bench/windowprocess.h"
#include "meeting/protocol.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace bench {

namespace {

constexpr qsizetype MiB = 1024 * 1024;
// A member takes a line of up to 1 MiB; the longest input stays a little under it.
constexpr qsizetype Longest = MiB - 64;

struct HostileInput
{
    QString name;
    QList<QByteArray> lines; // without CR LF
};

QList<QByteArray> repeatedLine(const QByteArray &line, int times)
{
    return QList<QByteArray>(times, line);
}

void runHostileInput(const HostileInput &input, Table &table)
{
    const QString prefix = QStringLiteral("hostile host: ") + input.name;
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    WindowProcess window({"--connect", QString::number(server.serverPort()), "--expect", "2", "--page", "1"});
    QTcpSocket *host = nullptr;
    QByteArray joined;
    const bool hasMember = waitUntil([&] {
        // A window of this program tries TLS first and comes again in plain text when the
        // host says nothing to its handshake: the newest connection is the one that counts.
        if (server.hasPendingConnections()) {
            host = server.nextPendingConnection();
            joined.clear();
        }
        if (host)
            joined += host->readAll();
        return joined.contains("\r\n");
    }, 20000);
    if (!hasMember) {
        table.addNote(prefix + QStringLiteral(": the window did not connect"));
        return;
    }
    host->write(protocol::TagNewNameList.toLatin1() + "\r\n" + protocol::TagPeople.toLatin1()
                + sFormatSend(qint64(-1)).toLatin1() + "Host\r\n" + protocol::TagPeople.toLatin1()
                + sFormatSend(qint64(1)).toLatin1() + "window\r\n");
    if (!window.waitForOutput("ready\n", 20000)) {
        table.addNote(prefix + QStringLiteral(": the window did not join"));
        return;
    }
    runFor(300);
    const qint64 pid = window.processId();
    const qint64 before = processStatusKiB(pid, "VmRSS:");
    const bool peakReset = resetPeakRss(pid);
    qint64 peak = 0;
    const auto samplePeak = [&] {
        const qint64 now = processStatusKiB(pid, peakReset ? "VmHWM:" : "VmRSS:");
        peak = std::max(peak, now);
    };
    // The lines go out as fast as the window takes them, a megabyte or so ahead of it.
    qint64 bytes = 0;
    for (const QByteArray &line : input.lines) {
        waitUntil([&] { return host->bytesToWrite() < MiB; }, 120000);
        host->write(line + "\r\n");
        bytes += line.size() + 2;
        samplePeak();
    }
    waitUntil([&] { return host->bytesToWrite() == 0; }, 120000);
    const qint64 start = nowNs();
    host->write("[Message]sender: end\r\n");
    const bool taken = waitUntil([&] {
        samplePeak();
        return window.output().contains("window lines=");
    }, 120000);
    const qint64 tookNs = nowNs() - start;
    const QString parameters = QStringLiteral("%1 bytes in; resident %2 MiB before%3")
                                   .arg(bytes)
                                   .arg(number(double(before) / 1024, 1))
                                   .arg(peakReset ? QString() : QStringLiteral("; peak sampled"));
    table.add({prefix + QStringLiteral(", window peak RSS growth"), number(double(peak - before) / 1024, 1), "MiB",
               parameters, "< 24"});
    table.add({prefix + QStringLiteral(", next line taken in"),
               taken ? number(double(tookNs) / 1e6, 1) : QStringLiteral("> 120000"), "ms",
               QStringLiteral("\"[Message]sender: end\" after the input"), "< 1000"});
    window.waitForExit(5000);
}

} // namespace

void runHostileHost(const Options &options, Table &table)
{
    const QByteArray megabyte(Longest, 'x');
    const QList<HostileInput> inputs{
        {QStringLiteral("a 1 MiB name in \"[Joined]\""), {"[Joined]" + QByteArray(Longest, 'n')}},
        {QStringLiteral("a 1 MiB name in \"[People]\""),
         {protocol::TagPeople.toLatin1() + sFormatSend(qint64(2)).toLatin1() + QByteArray(Longest, 'n')}},
        {QStringLiteral("%1 x 1 MiB \"[Message]\" lines").arg(options.hostileHostLines),
         repeatedLine("[Message]Host: " + megabyte, options.hostileHostLines)},
    };
    for (const HostileInput &input : inputs)
        runHostileInput(input, table);
}

} // namespace bench
