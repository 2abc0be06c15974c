// A hostile member against tavelin-host. Each input runs on a fresh host with two members that
// behave (m000 and m001) and Mal, a plain TCP connection. Measured per input: the bytes Mal sent,
// the growth of the host's peak resident size, the most lines the host had queued, and how long
// a chat line from m000 then takes to reach m001. And the lurker storm: one address keeps opening
// connections that never join while m000 chats with m001.
#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/member.h"
#include "bench/scenarios.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTimer>
#include <functional>

namespace bench {

namespace {

QByteArray gbkLine(const QString &line)
{
    return line.toLatin1() + "\r\n";
}

QByteArray repeated(const QString &line, int times)
{
    const QByteArray one = gbkLine(line);
    QByteArray all;
    all.reserve(one.size() * times);
    for (int i = 0; i < times; ++i)
        all += one;
    return all;
}

QByteArray privateLine(int target, int times, qsizetype textBytes)
{
    return gbkLine(protocol::privateMessageLine(QList<int>(times, target), QStringLiteral("*Mal*: ") + QString(textBytes, u'x')));
}

// Opens and closes count plain connections, batch by batch.
void churn(quint16 port, int count)
{
    constexpr int batch = 500;
    for (int done = 0; done < count; done += batch) {
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < std::min(batch, count - done); ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        waitUntil([&] {
            for (const auto &socket : sockets) {
                if (socket->state() == QAbstractSocket::ConnectingState)
                    return false;
            }
            return true;
        }, 10000);
        runFor(20); // let the host accept them before they go
    }
}

struct Input
{
    QString name;
    int meetingSize = 2;              // members that behave, m000 first
    std::function<qint64(Member &mal, quint16 port)> send; // returns the bytes sent
};

void measureInput(const Options &options, const QString &prefix, HostProcess &host, Members &members,
                  const Input &input, Table &table);

void runInput(const Options &options, const Input &input, Table &table)
{
    const QString prefix = QStringLiteral("hostile: ") + input.name;
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    Members members = joinMeeting(host.port(), input.meetingSize);
    measureInput(options, prefix, host, members, input, table);
}

// Mal sends the input to a meeting of members; then m000's next chat line to m001 is timed.
void measureInput(const Options &options, const QString &prefix, HostProcess &host, Members &members,
                  const Input &input, Table &table)
{
    Member mal(QStringLiteral("Mal"));
    if (members.empty() || !mal.connectTo(host.port())) {
        table.addNote(prefix + QStringLiteral(": the members could not join"));
        return;
    }
    runFor(100);
    const qint64 rssBefore = host.peakRssKiB();
    const qint64 bytes = input.send(mal, host.port());
    qint64 arrived = 0;
    members[1]->onLine = [&arrived](QByteArrayView line, qint64 ns) {
        if (line == "[Message]m000: ping" && arrived == 0)
            arrived = ns;
    };
    const qint64 start = nowNs();
    members[0]->sendLine(QStringLiteral("[Message]m000: ping"));
    qint64 maxQueued = 0;
    const qint64 deadline = start + qint64(options.hostileChatTimeoutMs) * 1000000;
    while (arrived == 0 && nowNs() < deadline) {
        if (const auto stats = host.stats())
            maxQueued = std::max(maxQueued, stats->queued);
        runFor(5);
    }
    runFor(200);
    if (const auto stats = host.stats())
        maxQueued = std::max(maxQueued, stats->queued);
    const qint64 growth = host.peakRssKiB() - rssBefore;
    const QString parameters = QStringLiteral("%1 bytes in; %2 members and Mal").arg(bytes).arg(input.meetingSize);
    table.add({prefix + QStringLiteral(", host peak RSS growth"), number(double(growth) / 1024, 1), "MiB", parameters,
               "< 24"});
    table.add({prefix + QStringLiteral(", most lines queued"), QString::number(maxQueued), "lines", parameters, ""});
    table.add({prefix + QStringLiteral(", chat line after it"),
               arrived ? number(double(arrived - start) / 1e6, 1) : QStringLiteral("> %1").arg(options.hostileChatTimeoutMs),
               "ms", QStringLiteral("m000 to m001"), "< 100"});
}

// While one address keeps opening connections that never join, m000 sends chat lines as fast
// as TCP takes them and m001 receives them.
void runLurkerStorm(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("hostile: lurker storm");
    HostProcess host(options.hostProgram);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    Members members = joinMeeting(host.port(), 2);
    if (members.empty()) {
        table.addNote(prefix + QStringLiteral(": the members could not join"));
        return;
    }
    qint64 received = 0;
    qint64 lastArrival = 0;
    members[1]->onLine = [&](QByteArrayView line, qint64 ns) {
        if (line.startsWith("[Message]m000: ")) {
            ++received;
            lastArrival = ns;
        }
    };
    std::vector<std::unique_ptr<QTcpSocket>> lurkers;
    QTimer opener;
    opener.setInterval(10);
    QObject::connect(&opener, &QTimer::timeout, [&] {
        for (int i = 0; i < 10 && int(lurkers.size()) < options.lurkers; ++i) {
            lurkers.push_back(std::make_unique<QTcpSocket>());
            lurkers.back()->connectToHost(QHostAddress::LocalHost, host.port());
        }
    });
    QByteArray burst;
    for (int i = 0; i < options.stormLines; ++i)
        burst += gbkLine(QStringLiteral("[Message]m000: line %1").arg(i));

    const qint64 cpuBefore = host.cpuNs();
    const qint64 rssBefore = host.peakRssKiB();
    const qint64 start = nowNs();
    opener.start();
    members[0]->send(burst);
    const bool done = waitUntil([&] { return received == options.stormLines; }, 10000 + 3 * options.stormLines);
    opener.stop();
    const qint64 end = done ? lastArrival : nowNs();
    const double seconds = double(end - start) / 1e9;
    qint64 open = 0;
    for (const auto &lurker : lurkers)
        open += lurker->state() == QAbstractSocket::ConnectedState;
    const QString parameters = QStringLiteral("%1 attempts from one address (%2 still open), %3 lines")
                                   .arg(lurkers.size())
                                   .arg(open)
                                   .arg(options.stormLines);
    table.add({prefix + QStringLiteral(", relay to m001"), number(double(received) / seconds, 0), "lines/s",
               parameters, ">= 900"});
    table.add({prefix + QStringLiteral(", host processor"), number(double(host.cpuNs() - cpuBefore) / 1e9 / seconds, 2),
               "cores", parameters, "< 0.5"});
    table.add({prefix + QStringLiteral(", host peak RSS growth"), number(double(host.peakRssKiB() - rssBefore) / 1024, 1),
               "MiB", parameters, "< 24"});
}

// One address holds 256 joined members (silent, reading everything) on a host with its defaults;
// then a student from another address tries to join.
void runOneAddressTakesEveryPlace(const Options &options, Table &table)
{
    const QString prefix = QStringLiteral("hostile: one address with 256 members");
    HostProcess host(options.hostProgram, {QStringLiteral("--name"), QStringLiteral("Host")}, false);
    if (!host.start()) {
        table.addNote(prefix + QStringLiteral(": ") + host.error());
        return;
    }
    constexpr int Crowd = 256;
    std::vector<std::unique_ptr<Member>> crowd;
    for (int k = 0; k < Crowd; ++k) {
        crowd.push_back(std::make_unique<Member>(QStringLiteral("c%1").arg(k, 3, 10, QLatin1Char('0'))));
        if (!crowd.back()->connectTo(host.port(), QHostAddress(QStringLiteral("127.0.0.2")))) {
            table.addNote(prefix + QStringLiteral(": the crowd could not connect"));
            return;
        }
        crowd.back()->join();
    }
    // Every join is answered: a "joined." status line, or the connection closed.
    const auto settled = [&] {
        int closed = 0;
        for (const auto &member : crowd)
            closed += member->socket()->state() != QAbstractSocket::ConnectedState;
        return host.joinedCount() + closed >= Crowd;
    };
    waitUntil(settled, 20000);
    const int crowdJoined = host.joinedCount();
    Member student(QStringLiteral("student"));
    const bool connected = student.connectTo(host.port(), QHostAddress(QStringLiteral("127.0.0.3")));
    if (connected)
        student.join();
    const bool joined = connected && waitUntil([&] { return host.joinedCount() > crowdJoined; }, 5000);
    table.add({prefix + QStringLiteral(", a student from another address"), joined ? "joins" : "refused", "",
               QStringLiteral("%1 of the %2 joined from 127.0.0.2, host defaults").arg(crowdJoined).arg(Crowd),
               "joins"});
}

} // namespace

void runHostile(const Options &options, Table &table)
{
    MeetingSocket::raiseOpenFileLimit(); // the storm and the churn hold many connections at once
    const auto joinMal = [](Member &mal) {
        mal.join();
        runFor(200);
        return qint64(5);
    };
    const QList<Input> inputs{
        {QStringLiteral("private line listing the host 5,000 times, 100 KB text"), 2,
         [&](Member &mal, quint16) {
             const QByteArray line = privateLine(-1, 5000, 100 * 1000);
             return joinMal(mal) + (mal.send(line), line.size());
         }},
        {QStringLiteral("private line listing m000 300 times, 200 KB text"), 2,
         [&](Member &mal, quint16) {
             const QByteArray line = privateLine(1, 300, 200 * 1000);
             return joinMal(mal) + (mal.send(line), line.size());
         }},
        {QStringLiteral("\"[Joined]\" 3,000 times on one connection"), 2,
         [](Member &mal, quint16) {
             const QByteArray lines = repeated(QStringLiteral("[Joined]Mal"), 3000);
             mal.send(lines);
             return qint64(lines.size());
         }},
        {QStringLiteral("\"[Joined]\" twice, then gone"), 2,
         [](Member &, quint16 port) {
             QTcpSocket ghost;
             ghost.connectToHost(QHostAddress::LocalHost, port);
             ghost.waitForConnected(5000);
             const QByteArray lines = repeated(QStringLiteral("[Joined]Ghost"), 2);
             ghost.write(lines);
             ghost.flush();
             runFor(200);
             ghost.disconnectFromHost();
             runFor(100);
             return qint64(lines.size());
         }},
        {QStringLiteral("a 1 MB name, then 20 renames"), 2,
         [](Member &mal, quint16) {
             const QByteArray lines = gbkLine(QStringLiteral("[Joined]") + QString(1000 * 1000, u'n'))
                 + repeated(QStringLiteral("[Change Name]abc"), 20);
             mal.send(lines);
             return qint64(lines.size());
         }},
        {QStringLiteral("%1 renames").arg(options.renames), options.renameMeeting - 1,
         [&](Member &mal, quint16) {
             mal.join();
             runFor(500);
             QByteArray lines;
             for (int i = 0; i < options.renames; ++i)
                 lines += gbkLine(QStringLiteral("[Change Name]Mal%1").arg(i));
             mal.send(lines);
             return qint64(lines.size());
         }},
        {QStringLiteral("%1 connections opened and closed").arg(options.churnConnections), 2,
         [&](Member &, quint16 port) {
             churn(port, options.churnConnections);
             return qint64(0);
         }},
        {QStringLiteral("chat line with an escape sequence and a lone LF"), 2,
         [&](Member &mal, quint16) {
             const QByteArray line = "[Message]Mal: \x1b[2J\x1b[H\n> Host: forged\r\n";
             return joinMal(mal) + (mal.send(line), line.size());
         }},
    };
    for (const Input &input : inputs)
        runInput(options, input, table);
    runLurkerStorm(options, table);
    runOneAddressTakesEveryPlace(options, table);
}

void runRosterJoin(const Options &options, Table &table)
{
    MeetingSocket::raiseOpenFileLimit();
    // A host that bounds its joined connections is given room for the largest meeting.
    const bool bounded = hostHasOption(options.hostProgram, QStringLiteral("max-members"));
    for (const int idle : options.rosterJoinMembers) {
        const QString prefix = QStringLiteral("roster: one join into %1 idle members").arg(idle);
        QStringList arguments{QStringLiteral("--name"), QStringLiteral("Host"), QStringLiteral("--stats")};
        if (bounded)
            arguments << QStringLiteral("--max-members") << QString::number(idle + 10);
        HostProcess host(options.hostProgram, arguments);
        if (!host.start()) {
            table.addNote(prefix + QStringLiteral(": ") + host.error());
            return;
        }
        // m000 to m999, as the chat line timed names m000, a batch at a time, each batch waited
        // for until the host has taken its joins, and from a loopback address for every 200: the
        // host lets at most 256 connections from one address wait for their join at once.
        Members members;
        constexpr int Batch = 100;
        for (int i = 0; i < idle; ++i) {
            members.push_back(std::make_unique<Member>(QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'))));
            const QHostAddress from(QStringLiteral("127.0.0.%1").arg(2 + i / 200));
            if (!members.back()->connectTo(host.port(), from)) {
                table.addNote(prefix + QStringLiteral(": member %1 could not connect").arg(i));
                return;
            }
            members.back()->join();
            if ((i + 1) % Batch == 0 || i + 1 == idle) {
                if (!waitUntil([&] { return host.joinedCount() >= i + 1; }, 30000)) {
                    table.addNote(prefix + QStringLiteral(": the host took %1 of the first %2 joins within 30 s")
                                               .arg(host.joinedCount())
                                               .arg(i + 1));
                    return;
                }
            }
        }
        const auto drained = [&] {
            const auto stats = host.stats();
            return stats && stats->queued == 0 && members.back()->linesReceived() > 0;
        };
        if (!waitUntil(drained, 600000)) {
            table.addNote(prefix + QStringLiteral(": the host did not send its rosters within 600 s"));
            return;
        }
        // The chat line leaves once the host has taken the join: m000 has its "[Joined]" line.
        bool joinSeen = false;
        members.front()->onLine = [&joinSeen](QByteArrayView line, qint64) { joinSeen |= line == "[Joined]Mal"; };
        const Input join{QStringLiteral("one join"), idle, [&joinSeen](Member &mal, quint16) {
                             mal.join();
                             waitUntil([&joinSeen] { return joinSeen; }, 30000);
                             return qint64(QByteArrayLiteral("[Joined]Mal\r\n").size());
                         }};
        measureInput(options, prefix, host, members, join, table);
    }
}

} // namespace bench
