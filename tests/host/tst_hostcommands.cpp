// tavelin-host as its operator meets it: commands on standard input, whose end stops nothing,
// members named by what "who" shows, bans of the host's own machine on every loopback address,
// and a blank --name refused.

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>

namespace {

// tavelin-host as "Teacher" on a free port, its output collected.
struct RunningHost
{
    // Both lambdas in start() hold this object's address. A QProcess cannot be copied, so the
    // struct cannot be either, and that address stays good.
    QProcess process;
    QByteArray out;
    QByteArray err;
    quint16 port = 0;

    // Waits for the announcement of the port, not just for the process, because only that text
    // tells which port "--port 0" led to. The arguments in more come after the fixed ones. A false
    // result means the program did not start or did not announce a port in time.
    bool start(const QStringList &more = {})
    {
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] { out += process.readAllStandardOutput(); });
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] { err += process.readAllStandardError(); });
        process.start(QStringLiteral(TAVELIN_HOST_PATH), QStringList{"--port", "0", "--name", "Teacher"} + more);
        // waitForStarted blocks, but qWaitFor runs the event loop; without it the lambdas above
        // would not be called and out would stay empty.
        if (!process.waitForStarted(5000) || !QTest::qWaitFor([this] { return out.contains("listening on port "); }, 10000))
            return false;
        // 18 is the length of "listening on port ". From "listening on port 40123\n" the cut
        // starts at the 4, stops before the line break and gives 40123.
        const int from = out.indexOf("listening on port ") + 18;
        port = quint16(out.mid(from, out.indexOf('\n', from) - from).toUInt());
        return true;
    }
};

// Connects from the loopback address from to the host and sends the bytes given.
bool connectFrom(QTcpSocket &socket, const QString &from, quint16 port, const QByteArray &bytes)
{
    const QHostAddress local(from);
    // Binding before connecting fixes the source address, which is what the host sees and bans by.
    // Any 127.x.x.x address works as a source on Linux without being set up first.
    if (!socket.bind(local))
        return false;
    socket.connectToHost(local.protocol() == QAbstractSocket::IPv6Protocol ? local : QHostAddress(QHostAddress::LocalHost),
                         port);
    // Written while the connection is still being made: the socket keeps the bytes and sends them
    // once it is connected.
    socket.write(bytes);
    return socket.waitForConnected(5000);
}

} // namespace

// Each test starts a tavelin-host process of its own and judges it from outside: by its output,
// its exit code and what plain TCP sockets get from it. The waits are QTRY macros or qWaitFor
// because output and socket data arrive through the event loop of this process.
class TestHostCommands : public QObject
{
    Q_OBJECT
private slots:
    void blankNameRefused_data();
    void blankNameRefused();
    void commandsOnStandardInput();
    void emptyCodeFileRefused();
    void meetingCodeNeverShown();
    void memberNamedAsShownAndBannedOnEveryLoopback_data();
    void memberNamedAsShownAndBannedOnEveryLoopback();
};

void TestHostCommands::blankNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // Not empty, yet blank: a check for an empty string alone would let this row through.
    QTest::newRow("spaces") << "   ";
}

void TestHostCommands::emptyCodeFileRefused()
{
    QTemporaryFile empty;
    // The file has a name on disk only once it is open, and is deleted when empty goes out of
    // scope, so it outlives the run of the host.
    QVERIFY(empty.open());
    QProcess host;
    host.start(QStringLiteral(TAVELIN_HOST_PATH), {"--port", "0", "--code-file", empty.fileName()});
    // A host that accepted the file would go on running, and this wait would fail after ten
    // seconds.
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitCode(), 2);
    QVERIFY(host.readAllStandardError().contains("the meeting code must be one line"));
}

void TestHostCommands::blankNameRefused()
{
    QFETCH(QString, name);
    QProcess host;
    host.start(QStringLiteral(TAVELIN_HOST_PATH), {"--port", "0", "--name", name});
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitCode(), 2);
    QVERIFY(host.readAllStandardError().contains("the host's name (--name) must not be blank"));
    // The refusal has to come before the port is announced, not after.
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
    const int from = out.indexOf("listening on port ") + 18;
    const quint16 port = quint16(out.mid(from, out.indexOf('\n', from) - from).toUInt());

    // Sends the join line at once, without waiting for the connection; the socket holds it back
    // until then. True only says that the connection stands, so callers wait for "joined." in the
    // host's output.
    const auto join = [port](QTcpSocket &member, const QByteArray &name) {
        member.connectToHost(QHostAddress::LocalHost, port);
        member.write("[Joined]" + name + "\r\n");
        return member.waitForConnected(5000);
    };
    QTcpSocket bob;
    QVERIFY(join(bob, "Bob"));
    QByteArray toBob;
    connect(&bob, &QTcpSocket::readyRead, this, [&] { toBob += bob.readAll(); });
    // Bob must be in before "who" is sent, or the answer could be "no members".
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("Bob joined."), 10000);

    // Four commands in one write: the host has to split them by line, and a bad one in the middle
    // must not stop those after it. Answers go to standard output, the complaint about "bogus" to
    // standard error.
    host.write("who\nbogus\nsay hi all\nhelp\n");
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("#1\tBob\t127.0.0.1\tplain\n"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(err.contains("tavelin-host: unknown command \"bogus\"; the commands are who, kick NAME"),
                             10000);
    QTRY_VERIFY_WITH_TIMEOUT(toBob.contains("[Message]Teacher: hi all\r\n"), 10000);
    // No wait of its own: the operator's copy, marked with "> ", must be there by the time Bob's
    // has been seen.
    QVERIFY(out.contains("> Teacher: hi all\n"));
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("(127.0.0.0/8 and ::1) count as one"), 10000);

    // The end of input ends the commands, not the meeting; the last line needs no line break.
    host.write("kick bob");
    // Closes the pipe only after the pending bytes are written, so "kick bob" still arrives,
    // followed by the end of input. The small b finds Bob, and the answer spells the name as the
    // roster does.
    host.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("Kicked Bob."), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(bob.state(), QAbstractSocket::UnconnectedState, 10000);
    // A new member after the end of input shows that the host still accepts connections, which a
    // running process alone would not prove.
    QTcpSocket cy;
    QVERIFY(join(cy, "Cy"));
    QTRY_VERIFY_WITH_TIMEOUT(out.contains("Cy joined."), 10000);
    QCOMPARE(host.state(), QProcess::Running);
    host.terminate();
    QVERIFY(host.waitForFinished(10000));
    // terminate() sends SIGTERM, and the host is expected to end on it in an orderly way, with
    // code 0.
    QCOMPARE(host.exitCode(), 0);
}

void TestHostCommands::meetingCodeNeverShown()
{
    QTemporaryFile codeFile;
    QVERIFY(codeFile.open());
    codeFile.write("first-secret\n");
    // The host reads the file through a handle of its own, so the bytes must leave this object's
    // buffer before the host starts.
    codeFile.flush();
    RunningHost host;
    QVERIFY(host.start({"--code-file", codeFile.fileName()}));

    // A plain connection cannot give it: refused, and told why.
    QTcpSocket old;
    QByteArray toOld;
    connect(&old, &QTcpSocket::readyRead, this, [&] { toOld += old.readAll(); });
    QVERIFY(connectFrom(old, "127.0.0.1", host.port, "[Joined]Old\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("Refused Old (127.0.0.1): this meeting needs a code; this copy cannot "
                                               "give one."),
                             10000);
    QTRY_COMPARE_WITH_TIMEOUT(old.state(), QAbstractSocket::UnconnectedState, 10000);
    // The reason is the first thing the refused member gets, as a private line from the host's
    // name.
    QVERIFY(toOld.startsWith("[Message]*Teacher*: "));

    // Commands run in order, so once the last "code" has answered, the earlier ones have too. The
    // first and second "code" find a code set, which makes the count of 2; the third comes after
    // "code off" and finds none.
    host.process.write("code\ncode second-secret\ncode\ncode off\ncode\n");
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("no meeting code is set"), 10000);
    QCOMPARE(host.out.count("a meeting code is set"), 2);
    QVERIFY(host.out.contains("Meeting code set: new members must give it.\n"));
    QVERIFY(host.out.contains("Meeting code changed.\n"));
    QVERIFY(host.out.contains("Meeting code removed: members join without one.\n"));
    QTcpSocket bob;
    // The same kind of plain connection that was refused above gets in now that the code is gone.
    QVERIFY(connectFrom(bob, "127.0.0.1", host.port, "[Joined]Bob\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("Bob joined."), 10000);
    host.process.terminate();
    QVERIFY(host.process.waitForFinished(10000));
    // Looked for only after the process has ended, so that its last output is searched as well.
    for (const QByteArray &code : {QByteArray("first-secret"), QByteArray("second-secret")})
        QVERIFY(!host.out.contains(code) && !host.err.contains(code));
}

void TestHostCommands::memberNamedAsShownAndBannedOnEveryLoopback_data()
{
    // The host listens on both stacks: an IPv4 member reaches it as ::ffff:127.0.0.x.
    QTest::addColumn<QString>("from");
    // Raw bytes as the operator would type them, without the line break, which the test adds.
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("127.0.0.1, the name shown") << "127.0.0.1" << QByteArray("ban Mallory");
    QTest::newRow("::1, the handle") << "::1" << QByteArray("ban #1");
    QTest::newRow("127.0.0.2, the name in capitals") << "127.0.0.2" << QByteArray("ban MALLORY");
    QTest::newRow("127.0.0.1, a look-alike typed") << "127.0.0.1" << QByteArray("ban Mallоry"); // Cyrillic о
}

void TestHostCommands::memberNamedAsShownAndBannedOnEveryLoopback()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, command);
    RunningHost host;
    QVERIFY(host.start());

    // A bell and an escape in the name asked for: the roster, and "who", say "Mallory".
    QTcpSocket mallory;
    // The letters after \x07 and \x1B are l and r, which are not hexadecimal digits, so each
    // escape ends where it should. A letter from a to f there would be taken into the number.
    QVERIFY(connectFrom(mallory, from, host.port, "[Joined]Mal\x07lo\x1Bry\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("Mallory joined."), 10000);
    host.process.write("who\n");
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("#1\tMallory\t" + from.toUtf8() + "\tplain\n"), 10000);

    host.process.write(command + "\nwho\n");
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("Kicked Mallory."), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("banned: 127.0.0.1\n"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(mallory.state(), QAbstractSocket::UnconnectedState, 10000);

    // Every way back onto the host's own machine is refused.
    for (const QString &again : {"127.0.0.1", "::1", "127.0.0.9"}) {
        QTcpSocket back;
        // The result is left aside; what counts is the host's own line about the refusal, which
        // names the address and so cannot be met by an earlier turn of the loop.
        connectFrom(back, again, host.port, "[Joined]Mallory\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(host.out.contains("Refused Mallory (" + again.toUtf8() + "): banned."), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(back.state(), QAbstractSocket::UnconnectedState, 10000);
    }
    QCOMPARE(host.out.count("Mallory joined."), 1);
    host.process.terminate();
    QVERIFY(host.process.waitForFinished(10000));
    QVERIFY2(!host.err.contains("tavelin-host:"), host.err.constData()); // every command found its member
}

// Makes a main() with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHostCommands)
#include "tst_hostcommands.moc"
