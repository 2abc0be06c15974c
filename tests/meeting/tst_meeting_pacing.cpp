// The send path under load, through the meeting objects on loopback: one line per connection and
// tick, superseded rosters, and a flooding member held back without a line lost.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"
#include "peers.h"
#include "rosterreader.h"
#include "queueview.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {


// The size check comes first, so a tail longer than the list gives false before mid() could be
// asked for a negative position. An empty tail matches any list.
bool endsWith(const QStringList &lines, const QStringList &tail)
{
    return lines.size() >= tail.size() && lines.mid(lines.size() - tail.size()) == tail;
}

// A host that takes one member and reads nothing until told to.
class StalledHost : public LineCollector
{
    Q_OBJECT
public:
    // No port is given, so the system picks a free one and port() reports it.
    StalledHost() { m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    // Waits up to five seconds for a connection. A second call replaces m_member with the newer
    // socket; the earlier one stays a child of m_server and lives as long as it.
    bool accept()
    {
        if (!QTest::qWaitFor([this] { return m_server.hasPendingConnections(); }, 5000))
            return false;
        m_member = m_server.nextPendingConnection();
        // With a bounded buffer Qt stops taking bytes from the kernel once 4096 are waiting, so
        // unread data backs up through TCP to the sender.
        m_member->setReadBufferSize(4096);
        return true;
    }
    void startReading()
    {
        attach(m_member);
        // Takes what was buffered before attach(), which also makes room for Qt to read on from
        // the kernel.
        bytes += m_member->readAll();
    }

private:
    QTcpServer m_server;
    QTcpSocket *m_member = nullptr;
};

} // namespace

// Qt Test calls init() and cleanup() around every test function and every data row, so each starts
// with a new host and no members.
class TestMeetingPacing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneLinePerConnectionAndTick();
    void memberSendsOneLinePerTick();
    void rostersWhileJoining_data();
    void rostersWhileJoining();
    void floodingMemberIsHeldBackWithoutLoss();
    void memberHeldBackByItsHostKeepsItsLines();
    void boundedBoardKeepsItsNewestLines();

private:
    std::unique_ptr<RawMember> join(const QString &name, int expectedIndex);

    // Declared before m_host, which is given its address, so that it is destroyed after the host.
    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
};

void TestMeetingPacing::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingPacing::cleanup()
{
    m_host.reset();
}

std::unique_ptr<RawMember> TestMeetingPacing::join(const QString &name, int expectedIndex)
{
    return joinRawMember(*m_host, m_port, name, expectedIndex, true);
}

void TestMeetingPacing::oneLinePerConnectionAndTick()
{
    std::vector<std::unique_ptr<RawMember>> members;
    for (int n = 1; n <= 3; ++n) {
        members.push_back(join(QStringLiteral("m%1").arg(n), n));
        QVERIFY(members.back());
    }
    // The joins have already put lines in the log, so the checks below look only at what is added
    // from here on.
    const qsizetype sentBefore = m_host->lstSent().size();
    // The ticks are driven here, between two turns of the event loop.
    m_host->SendToPerson(QStringLiteral("[Message]nobody"), 9);
    // Behind the line for 9 the queue gets 1a, 2a, 3a, 1b, 2b, 3b, and then 1c.
    for (const char *round : {"a", "b"}) {
        for (int n = 1; n <= 3; ++n)
            m_host->SendToPerson(QStringLiteral("[Message]%1%2").arg(n).arg(round), n);
    }
    m_host->SendToPerson(QStringLiteral("[Message]1c"), 1);
    // The first tick passes over 1b, 2b, 3b and 1c, because each connection has had its line by
    // then.
    m_host->tmrSendData_Timer();
    QCOMPARE(m_host->lstSent().mid(sentBefore),
             (QStringList{"sckConnection(1): [Message]1a", "sckConnection(2): [Message]2a",
                          "sckConnection(3): [Message]3a"}));
    // The second tick sends 1b, 2b and 3b, and the third has only 1c left to send.
    m_host->tmrSendData_Timer();
    m_host->tmrSendData_Timer();
    QCOMPARE(m_host->lstSent().mid(sentBefore + 3),
             (QStringList{"sckConnection(1): [Message]1b", "sckConnection(2): [Message]2b",
                          "sckConnection(3): [Message]3b", "sckConnection(1): [Message]1c"}));
    // There is no connection 9: its line stays at the head of the queue and does not hold up those
    // behind it.
    QCOMPARE(colSendTo(m_host->queue()), QStringList{"sckConnection(9)"});
    QTRY_VERIFY(members[0]->lines().endsWith("[Message]1c"));
    QVERIFY(endsWith(members[0]->lines(), {"[Message]1a", "[Message]1b", "[Message]1c"}));
    QTRY_VERIFY(endsWith(members[2]->lines(), {"[Message]3a", "[Message]3b"}));
}

void TestMeetingPacing::memberSendsOneLinePerTick()
{
    RawHost host;
    Meeting member(&m_prompter);
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), host.port());
    QTRY_VERIFY(host.lines().contains("[Joined]Bob"));
    // The join lines must have left first, or the ticks below would send them instead of the two
    // messages.
    QTRY_VERIFY(member.queue().isEmpty());
    const qsizetype sentBefore = member.lstSent().size();
    member.SendToServer(QStringLiteral("[Message]Bob: 1"));
    member.SendToServer(QStringLiteral("[Message]Bob: 2"));
    member.tmrSendData_Timer();
    QCOMPARE(member.lstSent().mid(sentBefore), QStringList{"sckConnect: [Message]Bob: 1"});
    member.tmrSendData_Timer();
    QCOMPARE(member.lstSent().mid(sentBefore), (QStringList{"sckConnect: [Message]Bob: 1", "sckConnect: [Message]Bob: 2"}));
    QTRY_VERIFY(endsWith(host.lines(), {"[Message]Bob: 1", "[Message]Bob: 2"}));
}

void TestMeetingPacing::rostersWhileJoining_data()
{
    QTest::addColumn<int>("ticksBetween"); // ticks between the two joins
    QTest::newRow("the first roster untouched") << 0;
    QTest::newRow("only the joined line sent") << 1;
    QTest::newRow("the first roster begun") << 2;
    QTest::newRow("the first roster nearly sent") << 4;
}

void TestMeetingPacing::rostersWhileJoining()
{
    // Each newcomer gets one whole roster, read from the roster as it leaves: an entry that joins
    // meanwhile is in it where it sorts, and its own line follows the roster all the same; a
    // member that holds the roster gets the new entries alone.
    QFETCH(int, ticksBetween);
    auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    // Both connect before either joins, Cy first, so that they hold the indexes 2 and 3 used with
    // ProcessData() below.
    RawMember cy(m_port);
    RawMember dee(m_port);
    QVERIFY(cy.connected && dee.connected);
    QTRY_COMPARE(socketState(*m_host, QStringLiteral("sckConnection(3)")), 7);
    // Drops the lines of Bob's own join, so that his list starts with Cy's arrival.
    bob->bytes.clear();

    QString joins = QStringLiteral("[Joined]Cy\r\n");
    m_host->ProcessData(joins, 2);
    // The joins are handed over directly and the ticks called by hand, so the test does not turn
    // the event loop in between. Cy is due five lines: the joined line, the list's start and three
    // entries. After four ticks only the entry for Cy is left, and Dee must still get into that
    // roster.
    for (int k = 0; k < ticksBetween; ++k)
        m_host->tmrSendData_Timer();
    joins = QStringLiteral("[Joined]Dee\r\n");
    m_host->ProcessData(joins, 3);

    const QStringList first{"[People]-000000001Ann", "[People]0000000001Bob", "[People]0000000002Cy"};
    const QStringList last = first + QStringList{"[People]0000000003Dee"};
    QTRY_VERIFY(m_host->queue().isEmpty());
    // Dee's own entry comes within the roster and is not sent a second time.
    QTRY_COMPARE(dee.lines(), (QStringList{"[Joined]Dee", "[NEW NAME LIST]"} + last));
    QTRY_COMPARE(cy.lines(), (QStringList{"[Joined]Cy", "[NEW NAME LIST]"} + last
                              + QStringList{"[Joined]Dee", "[People]0000000003Dee"}));
    QTRY_COMPARE(bob->lines(), (QStringList{"[Joined]Cy", "[People]0000000002Cy", "[Joined]Dee",
                                            "[People]0000000003Dee"}));
    // One roster, and what a plain member makes of the lines is the meeting's roster.
    QCOMPARE(cy.lines().count(protocol::TagNewNameList), 1);
    // Cy was sent Dee's entry twice, in the roster and after it, and the reader must still show
    // Dee once.
    RosterReader reader;
    reader.read(cy.lines());
    QCOMPARE(reader.shown(), (QStringList{"Ann:-1", "Bob:1", "Cy:2", "Dee:3"}));
}

void TestMeetingPacing::floodingMemberIsHeldBackWithoutLoss()
{
    auto flooder = join(QStringLiteral("Flo"), 1);
    auto chatter = join(QStringLiteral("Cy"), 2);
    auto watcher = join(QStringLiteral("Wes"), 3);
    QVERIFY(flooder && chatter && watcher);
    // Once this line has arrived, the join lines before it have too, and the cleared buffers then
    // count flood and chat lines only.
    m_host->SendToAll(QStringLiteral("[Message]ready"));
    for (RawMember *member : {flooder.get(), chatter.get(), watcher.get()}) {
        QTRY_VERIFY(member->lines().endsWith("[Message]ready"));
        member->bytes.clear();
    }

    constexpr int FloodLines = 4000;
    QByteArray flood;
    for (int k = 0; k < FloodLines; ++k)
        flood += QStringLiteral("[Message]Flo: %1\r\n").arg(k, 5, 10, QLatin1Char('0')).toLatin1();
    flooder->send(flood);

    // The host reads the flood no faster than it passes it on: its queue stays short.
    const auto floodReceived = [&] {
        return std::count_if(m_host->lstReceived().cbegin(), m_host->lstReceived().cend(),
                             [](const QString &entry) { return entry.startsWith("sckConnection(1): [Message]Flo"); });
    };
    int longestQueue = 0;
    // Wraps a condition so that the queue's length is sampled each time it is tested. The
    // condition is captured by value because the returned lambda outlives the parameter.
    const auto watch = [&](const std::function<bool()> &done) {
        return [&, done] {
            longestQueue = std::max(longestQueue, m_host->queue().size());
            return done();
        };
    };
    QVERIFY(runUntil(watch([&] { return watcher->bytes.count('\n') > 500; }), 10000));
    // The lines waiting for the watcher when the chat line comes are the ones it waits behind.
    qsizetype aheadOfChat = -1;
    // Counted inside the signal, as the queue may have moved on by the time runUntil() tests its
    // condition again. The value stays -1 if the line never comes.
    const auto chatArrives = connect(m_host.get(), &Meeting::lineReceived, this, [&](const QString &text) {
        if (text == QLatin1String("sckConnection(2): [Message]Cy: hello"))
            aheadOfChat = colSendTo(m_host->queue()).count(QStringLiteral("sckConnection(3)"));
    });
    chatter->sendLine(QStringLiteral("[Message]Cy: hello"));
    QVERIFY(runUntil(watch([&] { return m_host->lstReceived().contains("sckConnection(2): [Message]Cy: hello"); }),
                     5000));
    // No more flood lines than these can be ahead of the chat line at the watcher. Fewer than 4000
    // shows that part of the flood was still unread.
    const qsizetype readBeforeChat = floodReceived();
    QVERIFY(readBeforeChat < FloodLines);

    // Everything arrives, in order, and the chat line ahead of the flood the host had not read.
    QVERIFY(runUntil(watch([&] { return watcher->bytes.count('\n') > FloodLines && chatter->bytes.count('\n') >= FloodLines; }),
                     30000));
    QStringList expected;
    for (int k = 0; k < FloodLines; ++k)
        expected << QStringLiteral("[Message]Flo: %1").arg(k, 5, 10, QLatin1Char('0'));
    const int floodLineBytes = int(flood.size() / FloodLines);
    // One read piece can add as many lines to the backlog as fit into it at 21 bytes each; the 2
    // makes up for the division rounding down.
    const qsizetype bound = Meeting::PauseBacklog + MeetingSocket::ReadPieceBytes / floodLineBytes + 2;
    QStringList atWatcher = watcher->lines();
    // The other lines are all flood, so this index is also the number of flood lines that came
    // before the chat line.
    const qsizetype chatAt = atWatcher.indexOf("[Message]Cy: hello");
    // The lambda writes to a local variable, while m_host lives on until cleanup().
    disconnect(chatArrives);
    QVERIFY2(chatAt >= 0 && chatAt <= readBeforeChat,
             qPrintable(QStringLiteral("chat line after %1 flood lines, %2 read before it").arg(chatAt).arg(readBeforeChat)));
    QVERIFY2(aheadOfChat >= 0 && aheadOfChat <= bound, qPrintable(QString::number(aheadOfChat)));
    atWatcher.removeAt(chatAt);
    QCOMPARE(atWatcher, expected);
    // The chatter does not get its own line back, so it has 4000 lines where the watcher had 4001.
    QCOMPARE(chatter->lines(), expected);
    QTRY_COMPARE(flooder->lines(), QStringList{"[Message]Cy: hello"});
    // Each flood line is queued for both the chatter and the watcher, so the whole queue may be
    // longer than the share of one connection that bound describes.
    QVERIFY2(longestQueue <= 3 * bound, qPrintable(QString::number(longestQueue)));
    // Ann and the three members: holding the flooder back has not cost it its place.
    QCOMPARE(rosterOf(*m_host).size(), 4);
}

void TestMeetingPacing::memberHeldBackByItsHostKeepsItsLines()
{
    StalledHost host;
    Meeting member(&m_prompter);
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), host.port());
    // The host leaves the member's handshake unanswered: it comes again in plain text.
    QVERIFY(host.accept());
    QVERIFY(host.accept());
    QTRY_COMPARE(socketState(member, MeetingSocket::connectKey()), 7);
    // Far more than a slow reader may leave unread on a connection before it is given up.
    constexpr int Lines = 6000;
    // Each line is over 2000 bytes, so the 6000 lines come to more than 12 million.
    const QString padding(2000, u'x');
    for (int k = 0; k < Lines; ++k)
        member.SendToServer(QStringLiteral("[Message]Bob: %1 ").arg(k) + padding);
    // The timer goes to sleep with lines still queued, since ticks are of no use while the
    // connection takes nothing; the member stays connected meanwhile.
    QVERIFY(runUntil([&] { return !member.sendTimerAwake(); }, 60000));
    QVERIFY(member.queue().size() > 0);
    QCOMPARE(socketState(member, MeetingSocket::connectKey()), 7);

    host.startReading();
    // The member's join comes first: "[Batch]", "[Resume]" and "[Joined]".
    constexpr int JoinLines = 3;
    // Reading at the host must be enough to set the sending going again. The exact count, 6003,
    // also rules out a line sent twice.
    QVERIFY(runUntil([&] { return member.queue().isEmpty() && host.bytes.count('\n') == Lines + JoinLines; }, 60000));
    const QStringList lines = host.lines();
    for (int k = 0; k < Lines; ++k)
        QCOMPARE(lines.at(k + JoinLines), QStringLiteral("[Message]Bob: %1 ").arg(k) + padding);
    QCOMPARE(socketState(member, MeetingSocket::connectKey()), 7);
}

void TestMeetingPacing::boundedBoardKeepsItsNewestLines()
{
    m_host->setBoardLimit(100);
    QStringList board;
    // Each entry has 8 characters and each break 2, so ten entries take 98 and an eleventh would
    // make 108. The comparison with the end of the board fails if the oldest line kept is cut
    // short.
    for (int k = 0; k < 50; ++k) {
        board << QStringLiteral("Bob: %1").arg(k, 3, 10, QLatin1Char('0'));
        m_host->UpdateDialog(board.last());
        const QStringList kept = m_host->boardText().split(QStringLiteral("\r\n"));
        QVERIFY(m_host->boardText().size() <= 100);
        QCOMPARE(kept, board.mid(board.size() - kept.size()));
    }
    // A line longer than the limit is kept whole, and everything before it goes.
    const QString longLine(300, u'x');
    m_host->UpdateDialog(longLine);
    QCOMPARE(m_host->boardText(), longLine);
}

// Classes with Q_OBJECT are defined in this .cpp, so the moc output is included after them.
QTEST_MAIN(TestMeetingPacing)
#include "tst_meeting_pacing.moc"
