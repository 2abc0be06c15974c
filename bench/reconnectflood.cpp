// A flood that opens a new connection for every public line: four connections at a time from
// 127.0.0.6, each joining, saying one line and closing, while m000 sends a chat line every
// 100 ms to m001 and eight other members, on a fresh host.

#include "bench/owedrow.h"

#include <QTcpSocket>

namespace bench {

using namespace owed;

namespace {

// One chain of the flood: connect, join, one line, close, and again, until stopped.
class Reconnector
{
public:
    Reconnector(int chain, quint16 port, int &sent) : m_chain(chain), m_port(port), m_sent(sent)
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket, [this] {
            const QByteArray name = "flood" + QByteArray::number(m_chain) + '_' + QByteArray::number(m_round++);
            m_socket.write("[Joined]" + name + "\r\n[Message]" + name + ": line " + QByteArray::number(m_sent++) + "\r\n");
            m_socket.disconnectFromHost();
        });
        QObject::connect(&m_socket, &QTcpSocket::disconnected, &m_socket, [this] { next(); });
        QObject::connect(&m_socket, &QTcpSocket::errorOccurred, &m_socket, [this] {
            if (m_socket.state() == QAbstractSocket::UnconnectedState)
                next();
        });
    }
    void start()
    {
        m_running = true;
        next();
    }
    void stop() { m_running = false; }

private:
    void next()
    {
        if (!m_running || m_socket.state() != QAbstractSocket::UnconnectedState)
            return;
        QMetaObject::invokeMethod(&m_socket, [this] {
            if (!m_running || m_socket.state() != QAbstractSocket::UnconnectedState)
                return;
            m_socket.bind(QHostAddress(QStringLiteral("127.0.0.6")));
            m_socket.connectToHost(QHostAddress::LocalHost, m_port);
        }, Qt::QueuedConnection);
    }

    QTcpSocket m_socket;
    int m_chain;
    quint16 m_port;
    int &m_sent;
    int m_round = 0;
    bool m_running = false;
};

} // namespace

void runReconnectFlood(const Options &options, Table &table)
{
    constexpr int Chains = 4;
    const QString prefix = QStringLiteral("flood reconnecting for every line");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    const Members members = joinMeeting(host.port(), 10);
    if (members.empty()) {
        table.addNote(prefix + QStringLiteral(": the members could not join"));
        return;
    }
    Pings pings(*members[0], PingMs);
    Growth growth(host);
    int floodAtM001 = 0;
    members[1]->onLine = [&](QByteArrayView line, qint64 ns) {
        if (!pings.take(line, ns) && line.startsWith("[Message]flood"))
            ++floodAtM001;
    };
    int sent = 0;
    std::vector<std::unique_ptr<Reconnector>> chains;
    for (int k = 0; k < Chains; ++k)
        chains.push_back(std::make_unique<Reconnector>(k, host.port(), sent));
    growth.start();
    pings.start();
    for (const auto &chain : chains)
        chain->start();
    runFor(options.floodSeconds * 1000);
    pings.stop();
    for (const auto &chain : chains)
        chain->stop();
    const int count = pings.count();
    waitUntil([&] { return pings.arrived(count - 1); }, options.sinkChatTimeoutMs);
    const QList<double> ms = pings.latenciesMs(count);
    // What the host still holds of the flood arrives after it; past the connections it keeps
    // waiting, the flood's connections were turned away.
    for (int before = -1; before != floodAtM001;) {
        before = floodAtM001;
        runFor(1000);
    }
    const Growth::Sample peak = growth.peak();
    const QString parameters = QStringLiteral("%1 connections from 127.0.0.6 at a time, %2 lines in %3 s (%4 at m001); "
                                              "m000 to m001, one every %5 ms, 10 members")
                                   .arg(Chains)
                                   .arg(sent)
                                   .arg(options.floodSeconds)
                                   .arg(floodAtM001)
                                   .arg(PingMs);
    table.add({prefix + QStringLiteral(", honest chat p99"), number(percentile(ms, 99), 1), "ms", parameters, "<= 100"});
    table.add({prefix + QStringLiteral(", honest chat median, slowest"),
               QStringLiteral("%1, %2").arg(number(percentile(ms, 50), 1), number(percentile(ms, 100), 1)), "ms",
               QStringLiteral("%1 chat lines").arg(count), ""});
    table.add({prefix + QStringLiteral(", host growth at its peak"), mib(peak.total()), "MiB", parameters, "< 24"});
    table.add({prefix + QStringLiteral(", flood lines at m001 in the end"), QStringLiteral("%1 of %2").arg(floodAtM001).arg(sent),
               "lines", QStringLiteral("the rest turned away unread"), ""});
    members[1]->onLine = nullptr;
}

} // namespace bench
