// tavelin-host ends cleanly on SIGTERM and SIGINT: every member's connection closes and the exit
// status is 0.

#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

// Starts a real host process, joins two TCP members and sends the process a signal, once for each
// data row. The order matters: the port is read from the output, both joins are confirmed there,
// the disconnect spies are set up, and only then is the signal sent. The process must then exit
// normally with status 0, and each member must see exactly one disconnection.
class tst_HostStop : public QObject
{
    Q_OBJECT
private slots:
    void endsOnSignal_data();
    void endsOnSignal();
};

void tst_HostStop::endsOnSignal_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_HostStop::endsOnSignal()
{
    QFETCH(int, signalNumber);

    QProcess host;
    QByteArray output;
    connect(&host, &QProcess::readyReadStandardOutput, this, [&] { output += host.readAllStandardOutput(); });
    // Only standard output is collected; what the host writes to standard error goes straight to
    // the test's own, where it helps explain a failure.
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(TAVELIN_HOST_PATH), {"--port", "0", "--name", "Host"});
    QVERIFY(host.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("listening on port "), 10000);
    const int from = output.indexOf("listening on port ") + 18;
    const quint16 port = quint16(output.mid(from, output.indexOf('\n', from) - from).toUInt());
    // toUInt gives 0 for text that is not a number, so this also catches a port that could not be
    // read.
    QVERIFY(port != 0);

    // Two plain TCP members that have joined by name.
    std::vector<std::unique_ptr<QTcpSocket>> members;
    for (const char *name : {"Ann", "Bob"}) {
        auto member = std::make_unique<QTcpSocket>();
        member->connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(member->waitForConnected(5000));
        member->write(QByteArray("[Joined]") + name + "\r\n");
        members.push_back(std::move(member));
    }
    QTRY_VERIFY_WITH_TIMEOUT(output.contains("Ann joined.") && output.contains("Bob joined."), 10000);

    // The spies must exist before the signal, or a quick disconnection would go uncounted.
    std::vector<std::unique_ptr<QSignalSpy>> closed;
    for (const auto &member : members)
        closed.push_back(std::make_unique<QSignalSpy>(member.get(), &QTcpSocket::disconnected));

    // A host that already died has no pid, and kill(0, …) would signal the whole test run.
    const pid_t pid = pid_t(host.processId());
    QVERIFY2(pid > 0, "tavelin-host is still running");
    QCOMPARE(::kill(pid, signalNumber), 0);
    QVERIFY(host.waitForFinished(10000));
    // A process killed by the signal's default action would report CrashExit here, so this shows
    // that the host handled it.
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    for (std::size_t i = 0; i < members.size(); ++i)
        QTRY_COMPARE_WITH_TIMEOUT(closed[i]->count(), 1, 10000);
}

QTEST_GUILESS_MAIN(tst_HostStop)
#include "tst_hoststop.moc"
