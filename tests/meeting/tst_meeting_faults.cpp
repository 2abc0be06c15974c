// Faults a meeting meets: ends that close or reset, members that never speak or never read, a
// host whose connections are reset, and a host that runs out of descriptors.
#include "meeting/listener.h"
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"
#include "peers.h"
#include "queueview.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <sys/resource.h>

namespace {

// Counts whole lines, so "Slow disconnected: too far behind." is no match for "Slow
// disconnected.", and a count of 1 means said exactly once.
qsizetype linesEqualTo(const QString &text, const QString &line)
{
    return text.split(QStringLiteral("\r\n")).count(line);
}

// The host sends a last public line and waits until the member has it: everything queued for the
// member before it has then arrived.
bool settle(Meeting &host, const RawMember &member)
{
    // Works because a member gets its lines in the order they were queued. The end line stays in
    // lines(), so a later call for the same member returns at once and says nothing about lines
    // queued since.
    host.SendToAll(QStringLiteral("[Message]end"));
    return QTest::qWaitFor([&] { return member.lines().contains(QStringLiteral("[Message]end")); }, 10000);
}

int openDescriptors()
{
    // Linux only: each entry is a link to an open descriptor. System is needed as well as Files
    // because the links of sockets and pipes lead to no regular file.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

} // namespace

class TestMeetingFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void memberEndHandledOnce_data();
    void memberEndHandledOnce();
    void silentMemberLeavesNoTrace();
    void slowReaderIsCutOff();
    void hostResetMembersComeBack();
    void listenerWaitsWhileOutOfDescriptors();

private:
    std::unique_ptr<RawMember> join(const QString &name);

    // Declared before m_host, which is given its address, so that it is destroyed later.
    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
    // The limit found at the start. It belongs to the whole process and one test lowers it, so
    // cleanup() puts it back, also after a check that failed halfway.
    rlimit m_fileLimit{};
};

void TestMeetingFaults::init()
{
    ::getrlimit(RLIMIT_NOFILE, &m_fileLimit);
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingFaults::cleanup()
{
    m_host.reset();
    ::setrlimit(RLIMIT_NOFILE, &m_fileLimit);
}

// Gives nullptr if the connection fails or the roster has not come within 5 seconds, so callers
// check the result before using it.
std::unique_ptr<RawMember> TestMeetingFaults::join(const QString &name)
{
    auto member = std::make_unique<RawMember>(m_port);
    if (!member->connected)
        return nullptr;
    member->sendLine(protocol::TagJoined + name);
    // The host's own roster entry is the sign of being in: -1 is written as ten characters, which
    // makes the line "[People]-000000001Ann".
    const auto joined = [&] { return member->lines().contains(protocol::TagPeople + sFormatSend(qint64(-1)) + "Ann"); };
    return QTest::qWaitFor(joined, 5000) ? std::move(member) : nullptr;
}

void TestMeetingFaults::memberEndHandledOnce_data()
{
    // Two independent switches give the four rows: how the connection ends, and whether a line
    // goes out just before.
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("lineFirst");
    QTest::newRow("close") << false << false;
    QTest::newRow("reset") << true << false;
    QTest::newRow("a line, then close") << false << true;
    QTest::newRow("a line, then reset") << true << true;
}

void TestMeetingFaults::memberEndHandledOnce()
{
    QFETCH(bool, reset);
    QFETCH(bool, lineFirst);
    auto bob = join(QStringLiteral("Bob"));
    auto cy = join(QStringLiteral("Cy"));
    QVERIFY(bob && cy);

    // There is no wait between the line and the end, so the host may find both at once. The board
    // check at the bottom demands the line even then.
    if (lineFirst)
        bob->sendLine(QStringLiteral("[Message]Bob: bye"));
    if (reset)
        resetConnection(*bob->socket());
    else
        bob->socket()->disconnectFromHost();

    QTRY_COMPARE(lastLine(m_host->statusText()), QStringLiteral("Bob disconnected."));
    QTRY_COMPARE(socketState(*m_host, QStringLiteral("sckConnection(1)")), 0);
    // Delivers events already posted, so that a second report of the same end would show before
    // the counting starts.
    QCoreApplication::sendPostedEvents();
    // Once Cy has the end line, any departure line queued before it has arrived too, and the count
    // of 1 below is final.
    QVERIFY(settle(*m_host, *cy));
    QCOMPARE(linesEqualTo(m_host->statusText(), QStringLiteral("Bob disconnected.")), 1);
    QCOMPARE(cy->lines().count(QStringLiteral("[Disconnected]0000000001")), 1);
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Cy:2"}));
    if (lineFirst)
        QCOMPARE(m_host->boardText(), QStringLiteral("Bob: bye"));
}

void TestMeetingFaults::silentMemberLeavesNoTrace()
{
    RawMember silent(m_port);
    QVERIFY(silent.connected);
    // The silent connection must be taken first: it gets number 1, which is why Bob and Cy are
    // expected as 2 and 3.
    QTRY_COMPARE(m_host->iSocketCount(), 1);
    Meeting bob(&m_prompter);
    bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), m_port);
    Meeting cy(&m_prompter);
    cy.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Cy"), m_port);
    const QStringList everyone{"Ann:-1", "Bob:2", "Cy:3"};
    QTRY_COMPARE(rosterOf(bob), everyone);
    QTRY_COMPARE(rosterOf(cy), everyone);
    QCOMPARE(rosterOf(*m_host), everyone);
    // Taken just before the reset; the same text afterwards shows that the host reported no
    // departure for someone who never joined.
    const QString status = m_host->statusText();

    resetConnection(*silent.socket());
    QTRY_COMPARE(socketState(*m_host, QStringLiteral("sckConnection(1)")), 0);
    QCOMPARE(m_host->statusText(), status);
    QCOMPARE(rosterOf(*m_host), everyone);
    m_host->SendToAll(QStringLiteral("[Message]end"));
    // Nothing else public was said, so each board is exactly "end". A departure line queued
    // earlier would have arrived by then, which gives the checks in the loop their meaning.
    QTRY_VERIFY(bob.boardText() == "end" && cy.boardText() == "end");
    for (const Meeting *member : {&bob, &cy}) {
        QCOMPARE(rosterOf(*member), everyone);
        QVERIFY(!member->lstReceived().join('\n').contains(protocol::TagDisconnected));
    }
}

void TestMeetingFaults::slowReaderIsCutOff()
{
    auto bob = join(QStringLiteral("Bob"));
    QVERIFY(bob);
    DeafMember slow(m_port);
    QVERIFY(slow.connected);
    QVERIFY(slow.send("[Joined]Slow\r\n"));
    // Waiting here fixes Slow as connection 2 before Cy connects and becomes 3.
    QTRY_COMPARE(m_host->roster().sConnectionName(2), QStringLiteral("Slow"));
    auto cy = join(QStringLiteral("Cy"));
    QVERIFY(cy);
    // With the queue drained the join lines are out of the way, and the bytes cleared next leave
    // just the flood and the departure to count.
    QTRY_VERIFY(m_host->queue().isEmpty());
    bob->bytes.clear();
    cy->bytes.clear();

    // Far more than the deaf member's buffers and the 4 MiB allowance can hold.
    const int count = 80;
    // 80 lines of 256 KiB make 20 MiB, five times the allowance.
    const QString filler(256 * 1024, u'x');
    // The number is padded to two digits so that it can be cut out again at a fixed place:
    // "[Message]" is 9 characters long, so mid(9, 2) of "[Message]07 xxx" gives "07". A count
    // above 100 would need a wider field.
    for (int i = 0; i < count; ++i)
        m_host->SendToAll(QStringLiteral("[Message]%1 ").arg(i, 2, 10, QLatin1Char('0')) + filler);

    QTRY_VERIFY_WITH_TIMEOUT(m_host->statusText().endsWith(QStringLiteral("Slow disconnected: too far behind.")), 20000);
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1", "Cy:3"}));
    QCOMPARE(socketState(*m_host, QStringLiteral("sckConnection(2)")), 0);
    // Lines still waiting for Slow must go with the connection, or the queue would keep holding
    // them.
    QVERIFY(!colSendTo(m_host->queue()).contains(QStringLiteral("sckConnection(2)")));

    // The members that read keep every line, in order, and hear of Slow's departure once.
    QTRY_VERIFY_WITH_TIMEOUT(m_host->queue().isEmpty(), 20000);
    for (RawMember *member : {bob.get(), cy.get()}) {
        QVERIFY(settle(*m_host, *member));
        QStringList messages;
        int departures = 0;
        for (const QString &line : member->lines()) {
            if (line.startsWith(protocol::TagMessage) && line != QStringLiteral("[Message]end"))
                messages << line.mid(9, 2);
            // The comparison adds 0 or 1.
            departures += line == QStringLiteral("[Disconnected]0000000002");
        }
        QCOMPARE(messages.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(messages.at(i).toInt(), i);
        QCOMPARE(departures, 1);
    }
}

void TestMeetingFaults::hostResetMembersComeBack()
{
    std::vector<std::unique_ptr<Meeting>> members;
    for (const QString name : {"Bob", "Cy", "Dee"}) {
        members.push_back(std::make_unique<Meeting>(&m_prompter));
        members.back()->connectToHost(QStringLiteral("127.0.0.1"), name, m_port);
        // One at a time: with Bob in, the roster counts 2, then 3, then 4, so each joins a settled
        // meeting.
        QTRY_COMPARE(members.back()->roster().count(), int(members.size()) + 1);
    }
    m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("welcome"), false);
    members[0]->sendChat(QStringLiteral("Bob"), QStringLiteral("thanks"), false);
    for (const auto &member : members)
        QTRY_VERIFY(member->boardText().contains(QStringLiteral("Bob: thanks")));
    // The spies are in place before the connections break, so a drawing cleared at any moment on
    // the way back would be counted.
    std::vector<std::unique_ptr<QSignalSpy>> cleared;
    for (const auto &member : members)
        cleared.push_back(std::make_unique<QSignalSpy>(member.get(), &Meeting::drawingCleared));

    // Only the connections are reset; the listener is left alone, so the members find the same
    // port open when they return.
    for (QTcpSocket *socket : m_host->findChildren<QTcpSocket *>()) {
        if (socket->state() == QAbstractSocket::ConnectedState)
            resetConnection(*socket);
    }

    // Each says so, keeps its board and drawing, and is back under its name by itself.
    for (const auto &member : members)
        QTRY_VERIFY(member->statusText().contains(QStringLiteral("正在重新连接…")));
    for (std::size_t i = 0; i < members.size(); ++i) {
        const Meeting &member = *members[i];
        QTRY_VERIFY_WITH_TIMEOUT(member.role() == Meeting::Role::Member && !member.isRejoining(), 10000);
        // Ann and three members. A place still held by an old connection would make it more.
        QTRY_COMPARE(member.roster().count(), 4);
        QCOMPARE(linesEqualTo(member.statusText(), QStringLiteral("正在重新连接…")), 1);
        QCOMPARE(linesEqualTo(member.statusText(), QStringLiteral("Disconnected.")), 0);
        QCOMPARE(cleared[i]->count(), 0);
    }
    QTRY_COMPARE(m_host->roster().count(), 4);
    // Nobody has number 0 here (Ann is -1, members start at 1), so all four names are expected.
    // They are sorted because the order in which members return is not fixed.
    QStringList names = m_host->roster().namesExcept(0);
    names.sort();
    QCOMPARE(names, (QStringList{"Ann", "Bob", "Cy", "Dee"}));
    // What they had is not sent again; what is said now reaches each once.
    m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("back"), false);
    for (const auto &member : members) {
        QTRY_VERIFY(member->boardText().endsWith(QStringLiteral("Ann: back")));
        QCOMPARE(linesEqualTo(member->boardText(), QStringLiteral("Ann: welcome")), 1);
        QCOMPARE(linesEqualTo(member->boardText(), QStringLiteral("Bob: thanks")), 1);
    }
}

void TestMeetingFaults::listenerWaitsWhileOutOfDescriptors()
{
    auto *listener = m_host->findChild<MeetingListener *>();
    QVERIFY(listener);
    // Set up before the limit drops, so the first pause is not missed; the loop below also picks
    // its waiting time by it.
    QSignalSpy paused(listener, &MeetingListener::AcceptPaused);
    rlimit limit = m_fileLimit;
    // Host and members share this process, so a member costs two descriptors. If nothing else
    // opens one, six spare let three members in, the fourth fails at its own end, and the one
    // descriptor then added goes to the next member's end, leaving none for the host's.
    limit.rlim_cur = rlim_t(openDescriptors() + 6);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);

    // Members join until the host cannot take the next one; each holds a descriptor at both ends.
    std::vector<std::unique_ptr<RawMember>> joined;
    std::unique_ptr<RawMember> waiting;
    for (int i = 0; !waiting && i < 16; ++i) {
        auto member = std::make_unique<RawMember>(m_port);
        if (!member->connected) {
            // This end ran out first: give it the one descriptor the host then lacks.
            ++limit.rlim_cur;
            QVERIFY(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
            continue;
        }
        const QString name = QStringLiteral("m%1").arg(i);
        member->sendLine(protocol::TagJoined + name);
        // Connections are numbered in the order they are taken: with two in, the next must appear
        // as number 3.
        const auto inRoster = [&] { return m_host->roster().rowOf(int(joined.size()) + 1) >= 0; };
        // Before any pause a slow join gets the full 5 seconds. After one, two retry periods are
        // enough to tell that the host still cannot take the connection.
        if (QTest::qWaitFor(inRoster, paused.isEmpty() ? 5000 : 2 * MeetingListener::AcceptRetryMilliseconds))
            joined.push_back(std::move(member));
        else
            waiting = std::move(member);
    }
    // The rest relies on these: somebody is waiting, and joined has a front and a back to use.
    QVERIFY(waiting);
    QVERIFY(!joined.empty());
    QVERIFY(!paused.isEmpty());
    const int rosterSize = m_host->roster().count();

    // Paused, not spinning: the host stays idle while the waiting connection cannot be taken.
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    QTest::qWait(500);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    // User and system time of the whole process in milliseconds: 1 s and 250000 µs give 1250. A
    // host retrying without a pause would use up much of the 500 ms waited.
    const auto cpuMs = [](const rusage &u) {
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
    };
    QVERIFY2(cpuMs(after) - cpuMs(before) < 100, "the host spins while it cannot accept");
    QCOMPARE(m_host->roster().count(), rosterSize);
    // Members already in are still served while accepting is paused.
    QVERIFY(settle(*m_host, *joined.front()));

    // A member leaves; its descriptor lets the waiting one in, whose line was kept by the system.
    resetConnection(*joined.back()->socket());
    QTRY_COMPARE(m_host->statusText().count(QStringLiteral(" disconnected.")), 1);
    // The member that left is still in joined, so its size plus the one let in late is the number
    // of joins ever reported.
    QTRY_COMPARE(m_host->statusText().count(QStringLiteral(" joined.")), int(joined.size()) + 1);
    // One out and one in leaves the size as it was.
    QCOMPARE(m_host->roster().count(), rosterSize);
    QVERIFY(settle(*m_host, *waiting));
}

QTEST_MAIN(TestMeetingFaults)
#include "tst_meeting_faults.moc"
