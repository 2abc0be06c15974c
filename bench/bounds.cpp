// What the host holds against many connections: the lockout (four addresses fill the total of
// connections waiting to join, then members from two other addresses try to join) and the
// status churn (members with 255-character names join and leave, and tavelin-host's status
// text must not grow with them).
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"
#include "meeting/socket.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace bench {

namespace {

// A plain connection from a loopback address of its own; with a name it joins and notes when
// the host sends its "[Joined]" back.
class Joiner
{
public:
    Joiner(const QHostAddress &from, QString name) : m_from(from), m_name(std::move(name))
    {
        QObject::connect(&m_socket, &QTcpSocket::connected, &m_socket, [this] {
            if (!m_name.isEmpty())
                m_socket.write("[Joined]" + m_name.toLatin1() + "\r\n");
        });
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] {
            m_received += m_socket.readAll();
            if (m_joinedNs == 0 && m_received.contains("[Joined]" + m_name.toLatin1() + "\r\n"))
                m_joinedNs = nowNs();
        });
    }
    void open(quint16 port)
    {
        m_socket.abort();
        m_socket.bind(m_from);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
    }
    QTcpSocket &socket() { return m_socket; }
    qint64 joinedNs() const { return m_joinedNs; }

private:
    QHostAddress m_from;
    QString m_name;
    QTcpSocket m_socket;
    QByteArray m_received;
    qint64 m_joinedNs = 0;
};

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

} // namespace

void runLockout(const Options &options, Table &table)
{
    MeetingSocket::raiseOpenFileLimit();
    const QString prefix = QStringLiteral("lockout");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    runFor(100);
    const qint64 rssBefore = host.peakRssKiB();
    // Four addresses, each with as many silent connections as the host lets one address hold.
    std::vector<std::unique_ptr<Joiner>> silent;
    for (int address = 2; address < 2 + options.lockoutAddresses; ++address) {
        for (int i = 0; i < options.lockoutPerAddress; ++i) {
            silent.push_back(std::make_unique<Joiner>(loopback(address), QString()));
            silent.back()->open(host.port());
        }
    }
    waitUntil([&] {
        for (const auto &s : silent) {
            if (s->socket().state() == QAbstractSocket::ConnectingState)
                return false;
        }
        return true;
    }, 20000);
    runFor(500); // the host accepts them
    // The flood keeps its places: what the host closes is opened again.
    QTimer refill;
    refill.setInterval(100);
    QObject::connect(&refill, &QTimer::timeout, [&] {
        for (const auto &s : silent) {
            if (s->socket().state() == QAbstractSocket::UnconnectedState)
                s->open(host.port());
        }
    });
    refill.start();

    std::vector<std::unique_ptr<Joiner>> honest;
    for (int k = 0; k < 2; ++k)
        honest.push_back(std::make_unique<Joiner>(loopback(10 + k), QStringLiteral("honest%1").arg(k)));
    const qint64 start = nowNs();
    for (const auto &h : honest)
        h->open(host.port());
    const auto admitted = [&] {
        int count = 0;
        for (const auto &h : honest)
            count += h->joinedNs() != 0;
        return count;
    };
    waitUntil([&] { return admitted() == int(honest.size()); }, 5000);
    refill.stop();
    qint64 slowest = 0;
    for (const auto &h : honest)
        slowest = std::max(slowest, h->joinedNs() ? h->joinedNs() - start : 0);
    int open = 0;
    for (const auto &s : silent)
        open += s->socket().state() == QAbstractSocket::ConnectedState;
    const QString parameters = QStringLiteral("%1 x %2 silent connections from 127.0.0.2-%3 (%4 open at the end); "
                                              "0 bytes in from them; joins from 127.0.0.10 and .11")
                                   .arg(options.lockoutAddresses)
                                   .arg(options.lockoutPerAddress)
                                   .arg(1 + options.lockoutAddresses)
                                   .arg(open);
    table.add({prefix + QStringLiteral(": honest joins admitted"),
               QStringLiteral("%1 of %2").arg(admitted()).arg(honest.size()), "", parameters, "2 of 2"});
    table.add({prefix + QStringLiteral(": slowest honest join"),
               admitted() == int(honest.size()) ? number(double(slowest) / 1e6, 1) : QStringLiteral("> 5000"), "ms",
               QStringLiteral("connect to its \"[Joined]\" back"), "< 1000"});
    table.add({prefix + QStringLiteral(": host peak RSS growth"),
               number(double(host.peakRssKiB() - rssBefore) / 1024, 1), "MiB", parameters, "< 24"});
}

namespace {

// Members that join with a 255-character name and leave as soon as the host has let them in,
// several at once, until count cycles are done; from the addresses in turn, when given.
void churnJoins(quint16 port, int count, int parallel, const QList<QHostAddress> &from = {})
{
    int started = 0;
    int done = 0;
    std::function<void()> next = [&] {
        if (started >= count)
            return;
        const QByteArray name = QByteArray::number(started++).rightJustified(255, 'n');
        auto *socket = new QTcpSocket;
        QObject::connect(socket, &QTcpSocket::connected, socket,
                         [socket, name] { socket->write("[Joined]" + name + "\r\n"); });
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, name, received] {
            *received += socket->readAll();
            if (received->contains("[Joined]" + name + "\r\n"))
                socket->disconnectFromHost();
        });
        // A connection ends once: closed after it joined, or failed before it connected.
        const auto finish = [&, socket] {
            socket->disconnect();
            socket->deleteLater();
            ++done;
            next();
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, finish);
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [socket, finish] {
            if (socket->state() == QAbstractSocket::UnconnectedState)
                finish();
        });
        if (!from.isEmpty())
            socket->bind(from[started % from.size()]);
        socket->connectToHost(QHostAddress::LocalHost, port);
    };
    for (int i = 0; i < parallel; ++i)
        next();
    waitUntil([&] { return done >= count; }, 600000);
    runFor(200); // the host handles the last departures
}

} // namespace

void runStatusChurn(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("status churn");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    // The warm-up fills the traffic logs to their bound; what grows after it grows for good.
    churnJoins(host.port(), options.churnWarmUp, 20);
    const qint64 rssBefore = host.residentKiB();
    const qint64 start = nowNs();
    churnJoins(host.port(), options.churnCycles, 20);
    const double seconds = double(nowNs() - start) / 1e9;
    const qint64 growth = host.residentKiB() - rssBefore;
    const QString parameters = QStringLiteral("%1 joins and departures with 255-character names after %2 of "
                                              "warm-up, in %3 s; %4 bytes in")
                                   .arg(options.churnCycles)
                                   .arg(options.churnWarmUp)
                                   .arg(number(seconds, 1))
                                   .arg(qint64(options.churnCycles) * (8 + 255 + 2));
    table.add({prefix + QStringLiteral(": host resident-size growth"), number(double(growth) / 1024, 1), "MiB",
               parameters, ""});
    table.add({prefix + QStringLiteral(": growth per 100,000 cycles"),
               number(double(growth) / 1024 * 100000 / options.churnCycles, 1), "MiB", parameters, "< 24"});
}

// Churn while members stay: joins with 255-character names from four addresses, each leaving
// once let in, while m000 and m001 stay connected and read everything, and an honest member from
// another address tries to join every quarter second (it leaves again once let in).
void runChurn(const Options &options, Table &table)
{
    MeetingSocket::raiseOpenFileLimit();
    const QString prefix = QStringLiteral("churn with members connected");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    const Members members = joinMeeting(host.port(), 2);
    if (members.empty()) {
        table.addNote(prefix + QStringLiteral(": the members could not join"));
        return;
    }
    const QList<QHostAddress> churners{loopback(2), loopback(3), loopback(4), loopback(5)};
    churnJoins(host.port(), options.churnWarmUp, 20, churners);

    int attempts = 0;
    int refused = 0;
    std::unique_ptr<Joiner> honest;
    qint64 honestSinceNs = 0;
    QTimer honestJoins;
    honestJoins.setInterval(250);
    QObject::connect(&honestJoins, &QTimer::timeout, [&] {
        if (honest && honest->joinedNs() == 0 && honest->socket().state() == QAbstractSocket::ConnectedState
            && nowNs() - honestSinceNs < 5000000000)
            return; // still waiting for its answer
        if (honest && honest->joinedNs() == 0)
            ++refused;
        honest = std::make_unique<Joiner>(loopback(10), QStringLiteral("honest%1").arg(attempts++));
        honestSinceNs = nowNs();
        honest->open(host.port());
    });
    const qint64 rssBefore = host.residentKiB();
    const qint64 start = nowNs();
    honestJoins.start();
    churnJoins(host.port(), options.churnCycles, 20, churners);
    honestJoins.stop();
    const double seconds = double(nowNs() - start) / 1e9;
    if (honest) {
        waitUntil([&] { return honest->joinedNs() != 0 || honest->socket().state() != QAbstractSocket::ConnectedState; },
                  5000);
        refused += honest->joinedNs() == 0;
    }
    runFor(1000);
    const qint64 growth = host.residentKiB() - rssBefore;
    const QString parameters = QStringLiteral("%1 joins and departures with 255-character names from 127.0.0.2-5 "
                                              "after %2 of warm-up, in %3 s; m000 and m001 connected")
                                   .arg(options.churnCycles)
                                   .arg(options.churnWarmUp)
                                   .arg(number(seconds, 1));
    table.add({prefix + QStringLiteral(": host growth per 100,000 cycles"),
               number(double(growth) / 1024 * 100000 / options.churnCycles, 1), "MiB", parameters, "< 1"});
    table.add({prefix + QStringLiteral(": honest joins refused"), QStringLiteral("%1 of %2").arg(refused).arg(attempts),
               "", QStringLiteral("one every 250 ms from 127.0.0.10 while it ran"), "0"});
}

} // namespace bench
