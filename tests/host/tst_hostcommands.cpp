// tavelin-host as its operator meets it: commands on standard input, whose end stops nothing,
// and a blank --name refused.

#include <QProcess>
#include <QTcpSocket>
#include <QTest>

// Runs the built host program as a child process and judges it only from outside: by its exit
// code, its two output streams and what plain TCP clients receive. The blank-name test expects the
// process to end by itself, while the session test keeps one host alive and waits for the effect
// of each step before taking the next. Port 0 lets the system pick a free port, so the session
// must read the number from the host's output before a client can connect.
class TestHostCommands : public QObject
{
    Q_OBJECT
private slots:
    void blankNameRefused_data();
    void blankNameRefused();
    void commandsOnStandardInput();
};

void TestHostCommands::blankNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
}

void TestHostCommands::blankNameRefused()
{
    QFETCH(QString, name);
    QProcess host;
    host.start(QStringLiteral(TAVELIN_HOST_PATH), {"--port", "0", "--name", name});
    // A host that accepted the name would go on running, and this wait would fail after 10 s.
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitCode(), 2);
    QVERIFY(host.readAllStandardError().contains("the host's name (--name) must not be blank"));
    QVERIFY(!host.readAllStandardOutput().contains("listening"));
}

void TestHostCommands::commandsOnStandardInput()
{
    QProcess host;
    QByteArray out;
    QByteArray err;
    connect(&host, &QProcess::readyReadStandardOutput, this, [&] { out += host.readAllStandardOutput(); });
    connect(&host, &QProcess::readyReadStandardError, this, [&] { err += host.readAllStandardError(); });
    host.start(QStringLiteral(TAVELIN_HOST_PATH), {"--port", "0", "--name", "Teacher"});
    QVERIFY(host.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("listening on port "), 10000);
    // 18 is the length of "listening on port ", so from points at the first digit and the number
    // runs up to the line break.
    const int from = out.indexOf("listening on port ") + 18;
    const quint16 port = quint16(out.mid(from, out.indexOf('\n', from) - from).toUInt());

    // The join line is written before the connection stands; QTcpSocket buffers it and sends it
    // once connected.
    const auto join = [port](QTcpSocket &member, const QByteArray &name) {
        member.connectToHost(QHostAddress::LocalHost, port);
        member.write("[Joined]" + name + "\r\n");
        return member.waitForConnected(5000);
    };
    QTcpSocket bob;
    QVERIFY(join(bob, "Bob"));
    QByteArray toBob;
    connect(&bob, &QTcpSocket::readyRead, this, [&] { toBob += bob.readAll(); });
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("Bob joined."), 10000);

    // Three commands arrive in one write, and each answers elsewhere: the list on standard output,
    // the mistake on standard error, the chat line at Bob's socket.
    host.write("who\nbogus\nsay hi all\n");
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("1\tBob\t127.0.0.1\n"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(err.contains("tavelin-host: unknown command \"bogus\"; the commands are who, kick NAME"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(toBob.contains("[Message]Teacher: hi all\r\n"), 10000);
    QVERIFY(out.contains("> Teacher: hi all\n"));

    // The end of input ends the commands, not the meeting; the last line needs no line break.
    host.write("kick bob");
    // Closing the channel ends the unfinished line "kick bob", which also finds Bob in spite of
    // the small b.
    host.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("Kicked Bob."), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(bob.state(), QAbstractSocket::UnconnectedState, 10000);
    QTcpSocket cy;
    QVERIFY(join(cy, "Cy"));
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("Cy joined."), 10000);
    QCOMPARE(host.state(), QProcess::Running);
    host.terminate();
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestHostCommands)
#include "tst_hostcommands.moc"
