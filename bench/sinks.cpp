// What tavelin-host holds for connections that never read: public board lines first, so that
// the host's history of the board is full, then connections that join (the host queues them its
// catch-up) and never read. Measured per row: the bytes in, the host's growth at its peak and a
// few seconds after the input, m000's chat lines to m001 while the input runs and the next one
// after it. Every wait is bounded, so a host that never recovers gives a row saying so. The
// section's third row, slow readers under a flood, is in slowreaders.cpp.

#include "bench/owedrow.h"
#include "meeting/socket.h"

#include <QCoreApplication>
#include <QTcpSocket>

namespace bench {

namespace {

using namespace owed;

// Connections from one loopback address, fewer than the host lets wait for their join at once.
constexpr int PerAddress = 200;
constexpr int BoardLineBytes = 16 * KiB; // CR LF included

QHostAddress sourceAddress(int k)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + k / PerAddress));
}

// A connection that joins and never reads: Qt stops taking its bytes from the kernel at once.
class Sink
{
public:
    Sink(int k, quint16 port)
    {
        const QByteArray join = "[Joined]sink" + QByteArray::number(k).rightJustified(4, '0') + "\r\n";
        m_bytes = join.size();
        m_socket.setReadBufferSize(1);
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket, [this, join] { m_socket.write(join); });
        m_socket.bind(sourceAddress(k));
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    ~Sink() { resetConnection(m_socket); }
    Sink(const Sink &) = delete;
    Sink &operator=(const Sink &) = delete;
    bool connecting() const
    {
        return m_socket.state() == QAbstractSocket::ConnectingState || m_socket.state() == QAbstractSocket::HostLookupState;
    }
    qint64 bytes() const { return m_bytes; }

private:
    QTcpSocket m_socket;
    qint64 m_bytes = 0;
};

// m000 sends public board lines of BoardLineBytes until bytes; returns the bytes sent once m001
// has them all, or -1.
qint64 fillBoard(Row &row, qsizetype bytes, int timeoutMs)
{
    const int lines = int(std::max<qsizetype>(1, bytes / BoardLineBytes));
    int received = 0;
    row.members[1]->onLine = [&](QByteArrayView line, qint64) { received += line.startsWith("[Message]m000: board "); };
    QByteArray all;
    for (int i = 0; i < lines; ++i) {
        QByteArray line = "[Message]m000: board " + QByteArray::number(i) + ' ';
        line += QByteArray(BoardLineBytes - 2 - line.size(), 'b') + "\r\n";
        all += line;
    }
    row.members[0]->send(all);
    const bool done = waitUntil([&] { return received == lines; }, timeoutMs);
    row.members[1]->onLine = nullptr;
    return done ? all.size() : -1;
}

// What one late member is sent of the board: a probe joins, counts its "[Message]" lines until
// none came for half a second, and leaves.
QString catchUpOfOneJoiner(quint16 port)
{
    Member probe(QStringLiteral("probe"));
    if (!probe.connectTo(port))
        return QStringLiteral("the probe could not connect");
    qint64 lines = 0;
    qint64 bytes = 0;
    qint64 lastNs = nowNs();
    probe.onLine = [&](QByteArrayView line, qint64 ns) {
        lastNs = ns;
        if (line.startsWith("[Message]")) {
            ++lines;
            bytes += line.size() + 2;
        }
    };
    probe.join();
    waitUntil([&] { return lines > 0 && nowNs() - lastNs > 500000000; }, 10000);
    probe.reset();
    runFor(300);
    return QStringLiteral("each joiner is sent %1 board lines, %2 bytes").arg(lines).arg(bytes);
}

void runCatchUpSinks(const Options &options, qsizetype boardBytes, int sinkCount, Table &table)
{
    const QString prefix = QStringLiteral("sinks: %1 after %2 KiB of board lines").arg(sinkCount).arg(boardBytes / KiB);
    Row row(options);
    if (!row.start(prefix, table))
        return;
    const qint64 board = fillBoard(row, boardBytes, options.sinkInputMs);
    if (board < 0) {
        table.addNote(prefix + QStringLiteral(": m001 did not get the board lines"));
        return;
    }
    const QString kept = catchUpOfOneJoiner(row.host.port());
    // Each sink holds a descriptor here and one in the host.
    for (const auto &[who, pid] : {std::pair{QStringLiteral("the host"), row.host.processId()},
                                   std::pair{QStringLiteral("the benchmark"), QCoreApplication::applicationPid()}}) {
        if (const qint64 limit = openFileLimit(pid); limit >= 0 && limit < sinkCount + 64)
            table.addNote(prefix + QStringLiteral(": %1 may open only %2 files").arg(who).arg(limit));
    }
    row.members[1]->onLine = [&row](QByteArrayView line, qint64 ns) { row.pings->take(line, ns); };

    // The sinks connect from as many addresses as they need and join at once.
    const int joinedBefore = row.host.joinedCount();
    row.growth.start();
    row.pings->start();
    const qint64 cpuBefore = row.host.cpuNs();
    const qint64 start = nowNs();
    std::vector<std::unique_ptr<Sink>> sinks;
    qint64 sinkBytes = 0;
    for (int k = 0; k < sinkCount; ++k) {
        sinks.push_back(std::make_unique<Sink>(k, row.host.port()));
        sinkBytes += sinks.back()->bytes();
    }
    // The input has run once every sink joined, or none joined for a while.
    int joined = 0;
    qint64 progressNs = nowNs();
    waitUntil([&] {
        const int now = row.host.joinedCount() - joinedBefore;
        if (now != joined) {
            joined = now;
            progressNs = nowNs();
        }
        const bool connecting = std::any_of(sinks.begin(), sinks.end(), [](const auto &s) { return s->connecting(); });
        return joined >= sinkCount || (!connecting && nowNs() - progressNs > 5000000000LL);
    }, options.sinkInputMs);
    runFor(options.sinkHoldMs); // the host sends what it queued for them
    row.pings->stop();
    const qint64 inputNs = nowNs() - start;
    const double cores = double(row.host.cpuNs() - cpuBefore) / double(inputNs);
    const int pingsDuring = row.pings->count();
    runFor(options.sinkHoldMs);
    const Growth::Sample after = row.growth.sample();
    const QString next = row.nextPing(options.sinkChatTimeoutMs);
    const Growth::Sample peak = row.growth.peak();
    const int open = portSockets(row.host.port()).established;

    const QString parameters =
        QStringLiteral("%1 bytes in (%2 of board lines, %3 from %4 sinks from %5 addresses); %6; %7 joined, "
                       "%8 connections open at the end; host %9 cores while it ran")
            .arg(board + sinkBytes)
            .arg(board)
            .arg(sinkBytes)
            .arg(sinkCount)
            .arg((sinkCount + PerAddress - 1) / PerAddress)
            .arg(kept)
            .arg(joined)
            .arg(open)
            .arg(number(cores, 2));
    addGrowthRows(table, prefix, peak, after, options.sinkHoldMs, parameters);
    table.add({prefix + QStringLiteral(", slowest chat line while it ran"), row.pings->worst(pingsDuring), "ms",
               QStringLiteral("%1 lines m000 to m001, one every %2 ms, over %3 s")
                   .arg(pingsDuring)
                   .arg(PingMs)
                   .arg(number(double(inputNs) / 1e9, 1)),
               "< 100"});
    table.add({prefix + QStringLiteral(", next chat line"), next, "ms", QStringLiteral("m000 to m001, after it ran"),
               "< 100"});
    // The host sees every sink go at once (a reset), so that the next row starts from nothing.
    row.members[1]->onLine = nullptr;
    sinks.clear();
    waitUntil([&] { return portSockets(row.host.port()).established <= 2; }, 10000);
}

} // namespace

void runSinks(const Options &options, Table &table)
{
    MeetingSocket::raiseOpenFileLimit(); // a thousand sinks, and the host's end of each
    runCatchUpSinks(options, options.sinkBoardBytes, options.sinks, table);
    runCatchUpSinks(options, options.crowdBoardBytes, options.crowdSinks, table);
}

void runOwed(const Options &options, Table &table)
{
    owed::runSlowReaders(options, table);
    owed::runLongLines(options, table);
}

} // namespace bench
