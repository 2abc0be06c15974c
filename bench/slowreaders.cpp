// Slow readers under a flood: members that read 40 KB a second while another member floods
// public lines, on a fresh host; who got every line, in order, and what the host held meanwhile.

#include "bench/owedrow.h"

#include <QTcpSocket>

namespace bench::owed {

namespace {

constexpr int FloodLineBytes = 1024; // CR LF included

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

} // namespace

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
    addGrowthRows(table, prefix, peak, after, options.sinkHoldMs, parameters);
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

} // namespace bench::owed
