// What tavelin-host holds for connections that take its lines slowly or never, each row on a
// fresh host with two members that behave (m000 and m001):
// - catch-up sinks: public board lines first, so that the host's history of the board is full,
//   then connections that join (the host queues them its catch-up) and never read;
// - slow readers: members that read 40 KB a second while another member floods public lines.
// Measured per row: the bytes in, the host's growth (its resident size plus what the kernel holds
// in the send queues of its sockets) at its peak and a few seconds after the input, m000's chat
// lines to m001 while the input runs and the next one after it, and for the slow readers who got
// every line. Every wait is bounded, so a host that never recovers gives a row saying so.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"
#include "meeting/socket.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

namespace bench {

namespace {

constexpr qsizetype KiB = 1024;
constexpr qsizetype MiB = 1024 * 1024;
// Connections from one loopback address, fewer than the host lets wait for their join at once.
constexpr int PerAddress = 200;
constexpr int BoardLineBytes = 16 * KiB; // CR LF included
constexpr int FloodLineBytes = 1024;     // CR LF included
constexpr int SampleMs = 100;
constexpr int PingMs = 100;

QHostAddress sourceAddress(int k)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(2 + k / PerAddress));
}

QString mib(qint64 bytes)
{
    return number(double(bytes) / double(MiB), 1);
}

// The host's ends of its connections, from the kernel's tables: the sockets whose local port is
// its port, with the bytes each has sent and not had acknowledged yet or not sent (tx_queue).
struct PortSockets
{
    qint64 sendQueued = 0;
    int established = 0;
};

PortSockets portSockets(quint16 port)
{
    PortSockets sockets;
    // The kernel lists a table anew at each read call, from where the last one stopped: while
    // other sockets come and go a socket may be listed twice, so each counts once (by its
    // addresses), and the table is read in large pieces.
    QSet<QByteArray> seen;
    for (const QString &table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            continue;
        QByteArray text;
        for (QByteArray piece; !(piece = file.read(8 * MiB)).isEmpty();)
            text += piece;
        const QList<QByteArray> lines = text.split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // "sl local_address rem_address st tx_queue:rx_queue ..."
            const QList<QByteArray> fields = lines[i].simplified().split(' ');
            if (fields.size() < 5 || fields[3] == "0A") // too short, or the listening socket
                continue;
            const QByteArray &local = fields[1];
            if (local.sliced(local.lastIndexOf(':') + 1).toUInt(nullptr, 16) != port)
                continue;
            const QByteArray key = local + ' ' + fields[2];
            if (seen.contains(key))
                continue;
            seen.insert(key);
            sockets.sendQueued += fields[4].split(':').value(0).toLongLong(nullptr, 16);
            sockets.established += fields[3] == "01";
        }
    }
    return sockets;
}

// The soft limit of open files of process pid, from /proc/<pid>/limits; -1 when unknown.
qint64 openFileLimit(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("Max open files")) {
            bool ok = false;
            const qint64 soft = line.mid(14).simplified().split(' ').value(0).toLongLong(&ok);
            return ok ? soft : -1; // "unlimited" too
        }
    }
    return -1;
}

// The host's growth over a baseline, sampled on a timer: resident size plus send queues.
class Growth
{
public:
    explicit Growth(const HostProcess &host) : m_host(host)
    {
        m_timer.setInterval(SampleMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sample(); });
    }
    void start()
    {
        m_baseline = now();
        m_peak = {};
        m_timer.start();
    }
    struct Sample
    {
        qint64 residentBytes = 0; // over the baseline
        qint64 queuedBytes = 0;
        qint64 total() const { return residentBytes + queuedBytes; }
    };
    Sample sample()
    {
        const Sample s = now();
        const Sample over{s.residentBytes - m_baseline.residentBytes, s.queuedBytes - m_baseline.queuedBytes};
        if (over.total() > m_peak.total())
            m_peak = over;
        return over;
    }
    Sample peak() const { return m_peak; }
    qint64 baselineResident() const { return m_baseline.residentBytes; }

private:
    Sample now() const
    {
        return {m_host.residentKiB() * KiB, portSockets(m_host.port()).sendQueued};
    }

    const HostProcess &m_host;
    QTimer m_timer;
    Sample m_baseline;
    Sample m_peak;
};

// m000's chat lines to m001, each timed from its sending to its arrival.
class Pings
{
public:
    Pings(Member &from, int intervalMs) : m_from(from)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { send(); });
    }
    void start()
    {
        send();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    int send()
    {
        m_sentNs.push_back(nowNs());
        m_arrivedNs.push_back(0);
        m_from.sendLine(QStringLiteral("[Message]m000: ping %1").arg(m_sentNs.size() - 1));
        return int(m_sentNs.size()) - 1;
    }
    // Called with each line m001 receives; true for a ping.
    bool take(QByteArrayView line, qint64 ns)
    {
        static constexpr QByteArrayView Prefix = "[Message]m000: ping ";
        if (!line.startsWith(Prefix))
            return false;
        const qsizetype k = line.sliced(Prefix.size()).toLongLong();
        if (k >= 0 && k < qsizetype(m_arrivedNs.size()) && m_arrivedNs[size_t(k)] == 0)
            m_arrivedNs[size_t(k)] = ns;
        return true;
    }
    bool arrived(int k) const { return m_arrivedNs[size_t(k)] != 0; }
    // "12.3", or "> 5000" for a ping still on its way.
    QString latency(int k) const
    {
        const qint64 ns = m_arrivedNs[size_t(k)];
        return ns ? number(double(ns - m_sentNs[size_t(k)]) / 1e6, 1)
                  : QStringLiteral("> %1").arg(number(double(nowNs() - m_sentNs[size_t(k)]) / 1e6, 0));
    }
    QString worst(int count) const
    {
        int worst = -1;
        qint64 worstNs = -1;
        for (int k = 0; k < count; ++k) {
            const qint64 ns = (m_arrivedNs[size_t(k)] ? m_arrivedNs[size_t(k)] : nowNs()) - m_sentNs[size_t(k)];
            if (ns > worstNs) {
                worst = k;
                worstNs = ns;
            }
        }
        return worst < 0 ? QStringLiteral("none sent") : latency(worst);
    }
    int count() const { return int(m_sentNs.size()); }

private:
    Member &m_from;
    QTimer m_timer;
    std::vector<qint64> m_sentNs;
    std::vector<qint64> m_arrivedNs;
};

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

// A member that reads bytesPerSecond: a small receive buffer, and on a timer only as many bytes
// as that rate allows (what a tick could not read, for want of bytes, the next ones may, up to a
// quarter of a second's worth). It counts the flood's lines and whether they came in order.
class SlowReader
{
public:
    SlowReader(int k, quint16 port, int bytesPerSecond) : m_rate(bytesPerSecond)
    {
        m_socket.setReadBufferSize(16 * KiB);
        m_socket.bind(QHostAddress::LocalHost); // the descriptor exists now, so the option applies
        m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8192);
        const QByteArray join = "[Joined]slow" + QByteArray::number(k).rightJustified(2, '0') + "\r\n";
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket, [this, join] { m_socket.write(join); });
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_tickNs = nowNs();
        m_timer.start();
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    ~SlowReader() { resetConnection(m_socket); }
    SlowReader(const SlowReader &) = delete;
    SlowReader &operator=(const SlowReader &) = delete;
    bool closed() const { return m_socket.state() == QAbstractSocket::UnconnectedState; }
    qint64 floodLines() const { return m_floodLines; }
    bool inOrder() const { return m_inOrder; }
    int receiveBuffer() { return m_socket.socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt(); }
    // Bytes read from the first flood line on, and when.
    qint64 floodBytes() const { return m_floodBytes; }
    qint64 floodNs() const { return m_lastNs - m_firstNs; }

private:
    void tick()
    {
        const qint64 now = nowNs();
        m_credit = std::min(m_credit + double(m_rate) * double(now - m_tickNs) / 1e9, m_rate / 4.0);
        m_tickNs = now;
        const QByteArray bytes = m_socket.read(qint64(m_credit));
        m_credit -= double(bytes.size());
        m_rest += bytes;
        qsizetype start = 0;
        for (qsizetype end; (end = m_rest.indexOf("\r\n", start)) >= 0; start = end + 2)
            line(QByteArrayView(m_rest).sliced(start, end - start), now);
        m_rest.remove(0, start);
    }
    void line(QByteArrayView line, qint64 ns);

    QTcpSocket m_socket;
    QTimer m_timer;
    int m_rate;
    double m_credit = 0;
    qint64 m_tickNs = 0;
    QByteArray m_rest;
    qint64 m_floodLines = 0;
    bool m_inOrder = true;
    qint64 m_floodBytes = 0;
    qint64 m_firstNs = 0;
    qint64 m_lastNs = 0;
};

constexpr QByteArrayView FloodPrefix = "[Message]flooder: flood ";

// The flood's line number, -1 for another line.
qint64 floodNumber(QByteArrayView line)
{
    if (!line.startsWith(FloodPrefix))
        return -1;
    const QByteArrayView rest = line.sliced(FloodPrefix.size());
    const qsizetype space = rest.indexOf(' ');
    return rest.first(space < 0 ? rest.size() : space).toLongLong();
}

void SlowReader::line(QByteArrayView line, qint64 ns)
{
    const qint64 k = floodNumber(line);
    if (k < 0)
        return;
    if (m_floodLines == 0)
        m_firstNs = ns;
    else
        m_floodBytes += line.size() + 2; // the first line's bytes came before its time
    m_lastNs = ns;
    m_inOrder &= k == m_floodLines;
    ++m_floodLines;
}

// A host with m000 and m001, its growth sampled and m000's pings timed at m001.
struct Row
{
    explicit Row(const Options &options) : host(options.hostProgram), growth(host) {}
    bool start(const QString &prefix, Table &table)
    {
        if (!host.start()) {
            table.addNote(prefix + QStringLiteral(": ") + host.error());
            return false;
        }
        members = joinMeeting(host.port(), 2);
        if (members.empty()) {
            table.addNote(prefix + QStringLiteral(": the members could not join"));
            return false;
        }
        pings = std::make_unique<Pings>(*members[0], PingMs);
        return true;
    }
    // One more ping after the input, waited for at most timeoutMs.
    QString nextPing(int timeoutMs)
    {
        const int k = pings->send();
        waitUntil([&] { return pings->arrived(k); }, timeoutMs);
        return pings->latency(k);
    }

    HostProcess host;
    Growth growth;
    Members members;
    std::unique_ptr<Pings> pings;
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
    table.add({prefix + QStringLiteral(", host growth at its peak"), mib(peak.total()), "MiB",
               QStringLiteral("resident %1 + send queues %2 MiB; ").arg(mib(peak.residentBytes), mib(peak.queuedBytes))
                   + parameters,
               "< 24"});
    table.add({prefix + QStringLiteral(", host growth %1 s after").arg(options.sinkHoldMs / 1000.0), mib(after.total()),
               "MiB", QStringLiteral("resident %1 + send queues %2 MiB").arg(mib(after.residentBytes), mib(after.queuedBytes)),
               "< 24"});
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

void runSlowReaders(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("sinks: %1 slow readers under a flood").arg(options.slowReaders);
    Row row(options);
    if (!row.start(prefix, table))
        return;
    std::vector<std::unique_ptr<SlowReader>> readers;
    for (int k = 0; k < options.slowReaders; ++k)
        readers.push_back(std::make_unique<SlowReader>(k, row.host.port(), options.slowReaderRate));
    Member flooder(QStringLiteral("flooder"));
    if (!flooder.connectTo(row.host.port())) {
        table.addNote(prefix + QStringLiteral(": the flooder could not connect"));
        return;
    }
    // A small send buffer: what the host does not read stays with the flooder.
    flooder.socket()->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 32 * 1024);
    flooder.expectRoster(3 + options.slowReaders + 1);
    flooder.join();
    if (!waitUntil([&] { return flooder.rosterArrivedNs() != 0; }, 20000)) {
        table.addNote(prefix + QStringLiteral(": the slow readers and the flooder did not join"));
        return;
    }
    runFor(500);

    // The honest members count the flood's lines, in order.
    struct Honest
    {
        qint64 lines = 0;
        bool inOrder = true;
        void take(QByteArrayView line)
        {
            if (const qint64 k = floodNumber(line); k >= 0) {
                inOrder &= k == lines;
                ++lines;
            }
        }
    };
    Honest at0;
    Honest at1;
    row.members[0]->onLine = [&](QByteArrayView line, qint64) { at0.take(line); };
    row.members[1]->onLine = [&](QByteArrayView line, qint64 ns) {
        if (!row.pings->take(line, ns))
            at1.take(line);
    };
    QByteArray flood;
    flood.reserve(qsizetype(options.slowFloodLines) * FloodLineBytes);
    for (int i = 0; i < options.slowFloodLines; ++i) {
        QByteArray line = FloodPrefix.toByteArray() + QByteArray::number(i) + ' ';
        flood += line + QByteArray(FloodLineBytes - 2 - line.size(), 'f') + "\r\n";
    }

    row.growth.start();
    row.pings->start();
    const qint64 start = nowNs();
    flooder.send(flood);
    const qint64 lines = options.slowFloodLines;
    // The input has run once both honest members have the flood.
    const qint64 readTimeMs = qint64(flood.size()) * 1000 / options.slowReaderRate;
    waitUntil([&] { return at0.lines >= lines && at1.lines >= lines; }, int(readTimeMs + options.sinkInputMs));
    row.pings->stop();
    const qint64 inputNs = nowNs() - start;
    const int pingsDuring = row.pings->count();
    runFor(options.sinkHoldMs);
    const Growth::Sample after = row.growth.sample();
    const QString next = row.nextPing(options.sinkChatTimeoutMs);
    // The slow readers take as long as their rate needs, or are dropped by the host.
    const auto settled = [&] {
        return std::all_of(readers.begin(), readers.end(),
                           [&](const auto &r) { return r->closed() || r->floodLines() >= lines; });
    };
    waitUntil(settled, int(std::max<qint64>(0, readTimeMs + 20000 - (nowNs() - start) / 1000000)));
    const Growth::Sample peak = row.growth.peak();
    int complete = 0;
    int dropped = 0;
    int outOfOrder = 0;
    qint64 fewest = lines;
    qint64 readBytes = 0;
    qint64 readNs = 0;
    for (const auto &r : readers) {
        readBytes += r->floodBytes();
        readNs += r->floodNs();
        complete += r->floodLines() == lines && r->inOrder();
        dropped += r->closed();
        outOfOrder += !r->inOrder();
        fewest = std::min(fewest, r->floodLines());
    }

    const QString parameters =
        QStringLiteral("%1 bytes in (%2 lines of %3 bytes from the flooder); %4 readers at %5 B/s, receive buffer %6; "
                       "the flood reached m000 and m001 in %7 s")
            .arg(flood.size())
            .arg(lines)
            .arg(FloodLineBytes)
            .arg(options.slowReaders)
            .arg(options.slowReaderRate)
            .arg(readers.front()->receiveBuffer())
            .arg(number(double(inputNs) / 1e9, 1));
    table.add({prefix + QStringLiteral(", host growth at its peak"), mib(peak.total()), "MiB",
               QStringLiteral("resident %1 + send queues %2 MiB; ").arg(mib(peak.residentBytes), mib(peak.queuedBytes))
                   + parameters,
               "< 24"});
    table.add({prefix + QStringLiteral(", host growth %1 s after").arg(options.sinkHoldMs / 1000.0), mib(after.total()),
               "MiB", QStringLiteral("resident %1 + send queues %2 MiB").arg(mib(after.residentBytes), mib(after.queuedBytes)),
               "< 24"});
    table.add({prefix + QStringLiteral(", slowest chat line while it ran"), row.pings->worst(pingsDuring), "ms",
               QStringLiteral("%1 lines m000 to m001, one every %2 ms").arg(pingsDuring).arg(PingMs), "< 100"});
    table.add({prefix + QStringLiteral(", next chat line"), next, "ms", QStringLiteral("m000 to m001, after it ran"),
               "< 100"});
    table.add({prefix + QStringLiteral(", flood lines at m000 and m001"),
               QStringLiteral("%1, %2 of %3").arg(at0.lines).arg(at1.lines).arg(lines), "lines",
               at0.inOrder && at1.inOrder ? QStringLiteral("in order") : QStringLiteral("out of order"),
               QStringLiteral("%1 of %1").arg(lines)});
    table.add({prefix + QStringLiteral(", slow readers with every line"),
               QStringLiteral("%1 of %2").arg(complete).arg(options.slowReaders), "",
               QStringLiteral("%1 closed by the host, %2 out of order; fewest lines at one: %3; they read the flood at "
                              "%4 B/s on average")
                   .arg(dropped)
                   .arg(outOfOrder)
                   .arg(fewest)
                   .arg(readNs > 0 ? number(double(readBytes) / (double(readNs) / 1e9), 0) : QStringLiteral("-")),
               ""});
    row.members[0]->onLine = nullptr;
    row.members[1]->onLine = nullptr;
    readers.clear();
    waitUntil([&] { return portSockets(row.host.port()).established <= 3; }, 10000);
}

} // namespace

void runSinks(const Options &options, Table &table)
{
    MeetingSocket::raiseOpenFileLimit(); // a thousand sinks, and the host's end of each
    runCatchUpSinks(options, options.sinkBoardBytes, options.sinks, table);
    runCatchUpSinks(options, options.crowdBoardBytes, options.crowdSinks, table);
    runSlowReaders(options, table);
}

} // namespace bench
