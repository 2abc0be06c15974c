// The host's side of a meeting, against plain TCP members: the relay, the roster broadcast,
// the kick, index reuse, the queue's order and the traffic logs.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "peers.h"
#include "queueview.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The lines a member received before the host's public sentinel line reached it.
QStringList linesBefore(const RawMember &member, const QString &sentinel)
{
    // The lines are copied first, so the search and the cut work on the same list even though more
    // may reach the member later.
    QStringList lines = member.lines();
    const qsizetype at = lines.indexOf(sentinel);
    // A sentinel that has not arrived gives the whole list, so a comparison then fails on any
    // unexpected line instead of passing on an empty result. With lines {a, end} and sentinel
    // "end", at is 1 and {a} is returned.
    return at < 0 ? lines : lines.mid(0, at);
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function and every data row, so
// indices start at 1 again and no roster, queue or log carries over. Slots ending in _data only
// fill the table for the slot of the same name.
class TestMeetingHost : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void workedExchange();
    void relayTable_data();
    void relayTable();
    void kick_data();
    void kick();
    void indexReuse();
    void queueOrderPerDestination();
    void sendTimerSleepsWhileNothingIsSendable();
    void aFreshIndexStartsWithNothingWaiting();
    void linesForADepartedMemberAreDropped();
    void splitArrivalsAreJoined();
    void overlongLineDoesNotStopTheMeeting();
    void listeningFailureReturnsToIdle();
    void silentCloseOfAnUnjoinedMember();
    void aMemberGoneBeforeAnotherHeardOfItIsNotAnnounced();

private:
    // Callers check the returned pointer before using it. They own the member, and resetting the
    // pointer closes its socket, which is how several tests make somebody leave.
    std::unique_ptr<RawMember> join(const QString &name, int expectedIndex);

    // Declared ahead of m_host, which is given its address: members are destroyed in reverse
    // order, so the prompter outlives the host.
    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
};

void TestMeetingHost::init()
{
    // The prompter is shared by the tests in turn. Its record is emptied here because
    // listeningFailureReturnsToIdle() expects exactly one call.
    m_prompter.calls.clear();
    m_host = std::make_unique<Meeting>(&m_prompter);
    // Port 0 lets the system pick a free port, so the tests do not collide with a port in use. The
    // real number is read back on the next line for the members to connect to.
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    // A failed check in init() makes Qt Test skip the test function, so no test runs against a
    // host that is not listening.
    QVERIFY(m_port != 0);
    QVERIFY(m_host->bHost());
    QVERIFY(!m_host->bConnected());
    QVERIFY(m_host->role() == Meeting::Role::Host);
    QVERIFY(m_host->role() != Meeting::Role::Idle);
}

void TestMeetingHost::cleanup()
{
    // The members a test created are locals and are gone by now, so the host sees its peers off
    // before it is destroyed itself.
    m_host.reset();
}

std::unique_ptr<RawMember> TestMeetingHost::join(const QString &name, int expectedIndex)
{
    return joinRawMember(*m_host, m_port, name, expectedIndex);
}

// Connects without join() so that the reply can be compared byte for byte from the first byte on,
// line endings included.
void TestMeetingHost::workedExchange()
{
    RawMember bob(m_port);
    QVERIFY(bob.connected);
    bob.send("[Joined]Bob\r\n");
    // The joiner hears its own "[Joined]", then a list reset, then one "[People]" line per entry.
    // The index field is ten characters wide, sign included: the host's -1 is "-000000001" and
    // Bob's 1 is "0000000001".
    const QByteArray expected = "[Joined]Bob\r\n[NEW NAME LIST]\r\n[People]-000000001Ann\r\n[People]0000000001Bob\r\n";
    QTRY_COMPARE(bob.bytes, expected);
    QCOMPARE(m_host->statusText(), QStringLiteral("成为主机.\r\nBob joined."));
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));

    bob.send("[Message]Bob: hello\r\n");
    QTRY_COMPARE(m_host->boardText(), QStringLiteral("Bob: hello"));
    // Bob is the only member and is not sent his own line back, so nothing is queued. The sent log
    // below therefore still ends with his roster lines.
    QVERIFY(m_host->queue().isEmpty());
    QCOMPARE(m_host->lstReceived(),
             (QStringList{"sckConnection(1): [Joined]Bob", "sckConnection(1): [Message]Bob: hello"}));
    QCOMPARE(m_host->lstSent(),
             (QStringList{"sckConnection(1): [Joined]Bob", "sckConnection(1): [NEW NAME LIST]",
                          "sckConnection(1): [People]-000000001Ann", "sckConnection(1): [People]0000000001Bob"}));
}

// An empty list in toBob or toCy means that the member hears nothing at all before the sentinel.
// Each row starts from a fresh meeting of Ann, Bob and Cy.
void TestMeetingHost::relayTable_data()
{
    QTest::addColumn<QString>("line");     // sent by Bob, connection 1
    QTest::addColumn<QStringList>("toBob");
    QTest::addColumn<QStringList>("toCy"); // Cy is connection 2
    QTest::addColumn<QString>("hostBoard");
    QTest::addColumn<int>("hostSegments");
    QTest::addColumn<QStringList>("hostRoster");

    const QStringList roster{"Ann:-1", "Bob:1", "Cy:2"};
    // The adjacent literals join into one string: the tag and five ten-character fields with no
    // separator, so a field is found by its position alone.
    const QString line = "[Line]" "0000001200" "0000000450" "0000001215" "0000000465" "0000000255";
    QTest::newRow("message to all but Bob") << "[Message]Bob: hi" << QStringList{} << QStringList{"[Message]Bob: hi"}
                                            << "Bob: hi" << 0 << roster;
    // A text that does not name its speaker is relayed as said by Bob.
    QTest::newRow("empty message") << "[Message]" << QStringList{} << QStringList{"[Message]Bob: "} << "Bob: " << 0
                                   << roster;
    // A stroke goes back to its sender as well, unlike a message or a clear.
    QTest::newRow("stroke to everybody") << line << QStringList{line} << QStringList{line} << "" << 1 << roster;
    QTest::newRow("clear to all but Bob") << "[Clear Draw]" << QStringList{} << QStringList{"[Clear Draw]"} << ""
                                          << 0 << roster;
    // Members that hold the roster are sent the one entry that changed.
    const QStringList renamed{"[People]0000000001Bobby"};
    QTest::newRow("rename sends the changed entry") << "[Change Name]Bobby" << renamed << renamed << "" << 0
                                                  << QStringList{"Ann:-1", "Bobby:1", "Cy:2"};
    // The count 3 is followed by three targets: -1 (the host), 2 (Cy) and 1 (Bob). Bob lists
    // himself but gets nothing back, and Cy receives an ordinary "[Message]" without the target
    // fields.
    QTest::newRow("private to host and Cy")
        << "[Private Message]0000000003-00000000100000000020000000001*Bob*: psst" << QStringList{}
        << QStringList{"[Message]*Bob*: psst"} << "*Bob*: psst" << 0 << roster;
    // With a count of 0 the text starts right after the count. Nobody is addressed, so not even
    // the host shows it.
    QTest::newRow("private with count 0") << "[Private Message]0000000000*Bob*: x" << QStringList{} << QStringList{}
                                          << "" << 0 << roster;
    QTest::newRow("private to nobody in the meeting") << "[Private Message]0000000001000000000999" << QStringList{}
                                                      << QStringList{} << "" << 0 << roster;
    // The count promises two targets and one follows. The whole line is dropped: the host does not
    // show it although its own -1 was readable.
    QTest::newRow("private with a field missing") << "[Private Message]0000000002-000000001" << QStringList{}
                                                  << QStringList{} << "" << 0 << roster;
    // The roster is the host's: members cannot empty or rewrite it.
    QTest::newRow("kicked from a member") << "[Kicked]0000000002" << QStringList{} << QStringList{} << "" << 0
                                          << roster;
    QTest::newRow("disconnected from a member") << "[Disconnected]0000000002" << QStringList{} << QStringList{}
                                                << "" << 0 << roster;
    QTest::newRow("name list from a member") << "[NEW NAME LIST]" << QStringList{} << QStringList{} << "" << 0
                                             << roster;
    QTest::newRow("people from a member") << "[People]0000000009Eve" << QStringList{} << QStringList{} << "" << 0
                                          << roster;
    QTest::newRow("unknown tag") << "[Shout]hey" << QStringList{} << QStringList{} << "" << 0 << roster;
    QTest::newRow("no tag at all") << "hello" << QStringList{} << QStringList{} << "" << 0 << roster;
    // The length is right, but the fourth field is "0000000x65". One bad field keeps the stroke
    // from being drawn or relayed.
    QTest::newRow("stroke with a bad field") << "[Line]0000001200000000045000000012150000000x650000000255"
                                             << QStringList{} << QStringList{} << "" << 0 << roster;
    // Two of the five fields are present.
    QTest::newRow("stroke cut short") << "[Line]00000012000000000450" << QStringList{} << QStringList{} << "" << 0
                                      << roster;
}

void TestMeetingHost::relayTable()
{
    QFETCH(QString, line);
    QFETCH(QStringList, toBob);
    QFETCH(QStringList, toCy);
    QFETCH(QString, hostBoard);
    QFETCH(int, hostSegments);
    QFETCH(QStringList, hostRoster);

    // The order of joining fixes the indices that the table relies on: Bob must be 1 and Cy 2.
    auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    auto cy = join(QStringLiteral("Cy"), 2);
    QVERIFY(cy);
    // The roster lines caused by the joins have to leave the queue before the buffers are cleared,
    // or they would be counted as output of the row's line.
    QTRY_VERIFY(m_host->queue().isEmpty());
    bob->bytes.clear();
    cy->bytes.clear();
    QSignalSpy segments(m_host.get(), &Meeting::segmentReceived);

    bob->sendLine(line);
    const QString logged = QStringLiteral("sckConnection(1): ") + line;
    // Waiting for the log entry first matters: the queue is also empty before the host has read
    // the line, so an empty queue alone would prove nothing.
    QTRY_VERIFY(m_host->lstReceived().contains(logged));
    QTRY_VERIFY(m_host->queue().isEmpty());
    // Sent once the queue has drained, so whatever the line caused is ahead of this sentinel. Rows
    // that expect silence can thus be checked without a fixed delay.
    m_host->SendToAll(QStringLiteral("[Message]end"));
    QTRY_VERIFY(bob->lines().contains("[Message]end") && cy->lines().contains("[Message]end"));

    QCOMPARE(linesBefore(*bob, "[Message]end"), toBob);
    QCOMPARE(linesBefore(*cy, "[Message]end"), toCy);
    QCOMPARE(m_host->boardText(), hostBoard);
    QCOMPARE(segments.count(), hostSegments);
    QCOMPARE(rosterOf(*m_host), hostRoster);
}

void TestMeetingHost::kick_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("toDee");
    QTest::addColumn<QString>("statusTail");
    QTest::newRow("one") << QStringList{"Bob"} << QStringList{"[Kicked]0000000001"} << "Kicked Bob.";
    // Kicked together, last entry first; the kicked hear nothing about each other.
    QTest::newRow("two") << QStringList{"Bob", "Cy"} << QStringList{"[Kicked]0000000002", "[Kicked]0000000001"}
                         << "Kicked Cy.\r\nKicked Bob.";
    // "Dee joined." is the last status line of the setup, so finding it at the end shows that the
    // kick added none.
    QTest::newRow("the host is never kicked") << QStringList{"Ann"} << QStringList{} << "Dee joined.";
    QTest::newRow("nothing selected") << QStringList{} << QStringList{} << "Dee joined.";
}

void TestMeetingHost::kick()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, toDee);
    QFETCH(QString, statusTail);

    auto bob = join(QStringLiteral("Bob"), 1);
    auto cy = join(QStringLiteral("Cy"), 2);
    auto dee = join(QStringLiteral("Dee"), 3);
    QVERIFY(bob && cy && dee);
    QTRY_VERIFY(m_host->queue().isEmpty());
    dee->bytes.clear();
    for (int row = 0; row < m_host->roster().count(); ++row)
        m_host->roster().setSelected(row, selected.contains(m_host->roster().entry(row).text));

    // The status text and the roster are checked straight after the call, without waiting: both
    // must have changed by the time kick() returns.
    m_host->kick();
    QVERIFY(m_host->statusText().endsWith(statusTail));
    for (const RosterEntry &entry : m_host->roster().entries()) {
        QVERIFY(!entry.selected);
        // Ann may be selected and yet remain, being the host. Her selection is cleared all the
        // same by the check above.
        QVERIFY(!selected.contains(entry.text) || entry.text == "Ann");
    }
    // Board lines go ahead of status lines: once everything has left, Dee holds the line
    // marking the end and the status lines of the kick.
    m_host->SendToAll(QStringLiteral("[Message]end"));
    QTRY_VERIFY(dee->lines().contains("[Message]end") && m_host->queue().isEmpty());
    QStringList toDeeAndEnd = toDee;
    toDeeAndEnd.prepend(QStringLiteral("[Message]end"));
    // The sentinel overtakes the "[Kicked]" lines, so it comes first in the expected list, and the
    // rest may still be on the way when it is seen. Hence the retry.
    QTRY_COMPARE(dee->lines(), toDeeAndEnd);
    if (selected.contains("Bob"))
        QTRY_COMPARE(bob->socket()->state(), QAbstractSocket::UnconnectedState);
    // The closing of a kicked connection must not be announced a second time as a departure.
    QVERIFY(!m_host->lstSent().join('\n').contains("Disconnected"));
}

void TestMeetingHost::indexReuse()
{
    auto first = join(QStringLiteral("A"), 1);
    QVERIFY(first);
    first.reset();
    // The roster must be back to Ann alone before the next join. Otherwise index 1 might still be
    // taken and the newcomer would get 2.
    QTRY_COMPARE(m_host->roster().count(), 1);
    auto again = join(QStringLiteral("B"), 1);
    QVERIFY(again);
    QCOMPARE(m_host->iSocketCount(), 1);

    auto second = join(QStringLiteral("C"), 2);
    auto third = join(QStringLiteral("D"), 3);
    QVERIFY(second && third);
    second.reset();
    // This leaves a gap at 2 between the open indices 1 and 3. The next member fills it, and the
    // one after that gets 4.
    QTRY_VERIFY(!m_host->roster().entries().isEmpty() && m_host->roster().sConnectionName(2).isEmpty());
    auto reused = join(QStringLiteral("E"), 2);
    auto fresh = join(QStringLiteral("F"), 4);
    QVERIFY(reused && fresh);
    // Five members have connected since index 1 was reused, but E took the gap, so the count
    // follows the highest index and stays at 4.
    QCOMPARE(m_host->iSocketCount(), 4);

    m_host->leave();
    QCOMPARE(m_host->iSocketCount(), 0); // the host's meeting went with its connections
    QVERIFY(!m_host->bConnected());
    QCOMPARE(m_host->listeningPort(), 0);
    // A negative section index counts from the end: -2 is the last status line but one, -1 the
    // last.
    QCOMPARE(m_host->statusText().section("\r\n", -2, -2), QStringLiteral("断开连接."));
    QCOMPARE(m_host->statusText().section("\r\n", -1), Meeting::endedStatus());
}

void TestMeetingHost::queueOrderPerDestination()
{
    auto bob = join(QStringLiteral("Bob"), 1);
    auto cy = join(QStringLiteral("Cy"), 2);
    QVERIFY(bob && cy);
    QTRY_VERIFY(m_host->queue().isEmpty());
    // Remembers where the log ends now, so that the comparison below skips the lines of the two
    // joins.
    const qsizetype sentBefore = m_host->lstSent().size();

    // A line for a connection that does not exist waits and holds up nobody.
    m_host->SendToPerson(QStringLiteral("[Message]nobody"), 9);
    m_host->SendToPerson(QStringLiteral("[Message]1a"), 1);
    m_host->SendToPerson(QStringLiteral("[Message]2a"), 2);
    m_host->SendToPerson(QStringLiteral("[Message]1b"), 1);
    // The queue settles at one entry, not zero: the line for connection 9 stays while later lines
    // pass it.
    QTRY_COMPARE(m_host->queue().size(), 1);
    QCOMPARE(colSendTo(m_host->queue()), QStringList{"sckConnection(9)"});
    QCOMPARE(m_host->lstSent().mid(sentBefore),
             (QStringList{"sckConnection(1): [Message]1a", "sckConnection(2): [Message]2a",
                          "sckConnection(1): [Message]1b"}));
    // Skips the four lines of Bob's own join: "[Joined]", "[NEW NAME LIST]" and two "[People]".
    // Cy's join adds two more, as a member that holds the roster gets just the new entry.
    QTRY_COMPARE(bob->lines().mid(4),
                 (QStringList{"[Joined]Cy", "[People]0000000002Cy", "[Message]1a", "[Message]1b"}));
}

void TestMeetingHost::sendTimerSleepsWhileNothingIsSendable()
{
    QTRY_VERIFY(!m_host->sendTimerAwake());
    // An unchanged tick count over 30 ms shows that the timer really stopped, which the flag alone
    // would not.
    const quint64 idleTicks = m_host->sendTicks();
    QTest::qWait(30);
    QCOMPARE(m_host->sendTicks(), idleTicks);

    auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    QTRY_VERIFY(m_host->queue().isEmpty() && !m_host->sendTimerAwake());
    // Lines waiting for a destination that is not connected let the timer sleep too.
    for (int i = 0; i < 100; ++i)
        m_host->SendToPerson(QStringLiteral("[Message]waits"), 9);
    QTRY_VERIFY(!m_host->sendTimerAwake());
    const quint64 waitingTicks = m_host->sendTicks();
    QTest::qWait(30);
    QCOMPARE(m_host->sendTicks(), waitingTicks);

    // A line for a connected member wakes it, and it leaves in the tick of waking.
    m_host->SendToPerson(QStringLiteral("[Message]1a"), 1);
    m_host->SendToPerson(QStringLiteral("[Message]1b"), 1);
    // Checked before the event loop runs again, so queueing the line must itself wake the timer.
    QVERIFY(m_host->sendTimerAwake());
    QTRY_VERIFY(bob->lines().endsWith("[Message]1b"));
    QVERIFY(bob->lines().contains("[Message]1a"));
    QTRY_VERIFY(!m_host->sendTimerAwake());
    // The two lines for Bob passed the hundred older ones, which are all still waiting for
    // connection 9.
    QCOMPARE(m_host->queue().size(), 100);
    QCOMPARE(m_host->lstSent().mid(m_host->lstSent().size() - 2),
             (QStringList{"sckConnection(1): [Message]1a", "sckConnection(1): [Message]1b"}));
}

void TestMeetingHost::aFreshIndexStartsWithNothingWaiting()
{
    // Lines for a connection index nobody holds wait without waking the timer; the member
    // accepted on that index gets none of them.
    m_host->SendToPerson(QStringLiteral("[Message]early"), 1);
    m_host->SendToPerson(QStringLiteral("[Message]later"), 1);
    QTRY_VERIFY(!m_host->sendTimerAwake());
    // Both lines are still held here, so their absence from Bob's lines below is due to his being
    // accepted on the index.
    QCOMPARE(m_host->queue().size(), 2);

    auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    m_host->SendToAll(QStringLiteral("[Message]end"));
    QTRY_VERIFY(bob->lines().contains("[Message]end"));
    // The filter leaves out the lines of the join itself and keeps chat, of which the sentinel
    // must be the only one.
    QCOMPARE(bob->lines().filter("[Message]"), QStringList{"[Message]end"});
    QTRY_VERIFY(!m_host->sendTimerAwake());
}

void TestMeetingHost::linesForADepartedMemberAreDropped()
{
    auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    QTRY_VERIFY(m_host->queue().isEmpty());
    for (int i = 0; i < 3000; ++i)
        m_host->SendToPerson(QStringLiteral("[Message]*Ann*: secret"), 1);
    // abort() drops the connection at once without flushing, so the host can still have many of
    // the 3000 lines queued when it notices.
    bob->socket()->abort();
    QTRY_VERIFY(m_host->roster().sConnectionName(1).isEmpty());
    // The lines must go together with the member, not later when the index is given out again.
    QVERIFY(!colSendTo(m_host->queue()).contains("sckConnection(1)"));

    // Eve gets Bob's old index. Anything still addressed to connection 1 would reach her, although
    // it was private to him.
    auto eve = join(QStringLiteral("Eve"), 1);
    QVERIFY(eve);
    m_host->SendToAll(QStringLiteral("[Message]end"));
    QTRY_VERIFY(eve->lines().contains("[Message]end"));
    QVERIFY(!eve->lines().join('\n').contains("secret"));
    QCOMPARE(m_host->statusText().section("\r\n", -2, -2), QStringLiteral("Bob disconnected."));
}

void TestMeetingHost::splitArrivalsAreJoined()
{
    RawMember bob(m_port);
    QVERIFY(bob.connected);
    // In GBK this is 8 + 4 + 2 = 14 bytes. Leaving off 3 sends 11 and keeps back the second byte
    // of "三", CR and LF, so decoding each arrival on its own would spoil the name.
    const QByteArray line = gbk(QStringLiteral("[Joined]张三")) + "\r\n";
    // The first arrival ends inside the two bytes of "三".
    bob.send(line.left(line.size() - 3));
    QTRY_VERIFY(m_host->iSocketCount() == 1);
    // Gives the host time to read the incomplete line. The roster must still hold Ann alone, as
    // nothing is handled before the line end.
    QTest::qWait(50);
    QCOMPARE(m_host->roster().count(), 1);
    bob.send(line.right(3));
    QTRY_COMPARE(m_host->roster().sConnectionName(1), QStringLiteral("张三"));
}

void TestMeetingHost::overlongLineDoesNotStopTheMeeting()
{
    RawMember bob(m_port);
    QVERIFY(bob.connected);
    // Two MiB without a line end. The "xx" that follows closes the same line, and the "[Joined]"
    // after it must be read as a new one.
    bob.send(QByteArray(2 * 1024 * 1024, 'x'));
    bob.send("xx\r\n[Joined]Bob\r\n");
    QTRY_COMPARE(m_host->roster().sConnectionName(1), QStringLiteral("Bob"));
    // No part of the long line, its tail "xx" included, may show up as a received line.
    QCOMPARE(m_host->lstReceived(), QStringList{"sckConnection(1): [Joined]Bob"});
}

void TestMeetingHost::listeningFailureReturnsToIdle()
{
    Meeting second(&m_prompter);
    // m_host already listens on this port, so the second host cannot.
    second.becomeHost(QStringLiteral("Bob"), m_port);
    QVERIFY(!second.bHost());
    QVERIFY(second.role() == Meeting::Role::Idle);
    QVERIFY(second.role() != Meeting::Role::Host);
    QCOMPARE(second.roster().count(), 0);
    QCOMPARE(second.statusText(), QStringLiteral("断开连接."));
    QCOMPARE(m_prompter.calls.size(), 1);
    QVERIFY(m_prompter.calls[0].text.contains(QString::number(m_port)));
    QVERIFY(m_prompter.calls[0].text.contains(QStringLiteral("设置端口")));
    QCOMPARE(int(m_prompter.calls[0].flags), 0x2000);
}

void TestMeetingHost::silentCloseOfAnUnjoinedMember()
{
    auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    {
        RawMember silent(m_port);
        QVERIFY(silent.connected);
        // The host must have accepted the connection before the block ends and closes it, or there
        // would be no index 2 to watch.
        QTRY_COMPARE(m_host->iSocketCount(), 2);
    }
    QTRY_COMPARE(socketState(*m_host, QStringLiteral("sckConnection(2)")), 0);
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));
    // A member that joins without a name is given a stand-in, and leaves like anybody else.
    auto nameless = std::make_unique<RawMember>(m_port);
    QVERIFY(nameless->connected);
    nameless->sendLine(QStringLiteral("[Joined]"));
    QTRY_VERIFY(rosterOf(*m_host).contains(QStringLiteral("成员 2:2")));
    QTRY_VERIFY(bob->lines().contains(QStringLiteral("[Joined]成员 2")));
    nameless.reset();
    QTRY_COMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));
    // The whole text is compared, which also shows that the silent connection left no status line,
    // neither coming nor going.
    QCOMPARE(m_host->statusText(), QStringLiteral("成为主机.\r\nBob joined.\r\n成员 2 joined.\r\n成员 2 disconnected."));
    QTRY_VERIFY(bob->lines().endsWith("[Disconnected]0000000002"));
}

// Cy joins and leaves while Bob still waits for Ann's long lines: Bob, who never had Cy's
// "[Joined]", gets none of Cy's roster lines, and no departure of somebody it never knew.
void TestMeetingHost::aMemberGoneBeforeAnotherHeardOfItIsNotAnnounced()
{
    // Nothing is drained from Bob until Cy has come and gone, so the test watches his join through
    // the host's roster instead of his replies.
    DeafMember bob(m_port);
    QVERIFY(bob.connected && bob.send("[Joined]Bob\r\n"));
    QTRY_VERIFY(rosterOf(*m_host).contains(QStringLiteral("Bob:1")));
    constexpr int Lines = 100;
    // Roughly 100 KB of chat, meant to keep Bob's status lines waiting. The number at the end
    // tells the lines apart.
    for (int i = 0; i < Lines; ++i)
        m_host->sendChat(QStringLiteral("Ann"), QString(1000, u'a') + QString::number(i), false);
    auto cy = join(QStringLiteral("Cy"), 2);
    QVERIFY(cy);
    cy.reset();
    QTRY_COMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));
    QByteArray all;
    const QByteArray last = QString(1000, u'a').toLatin1() + QByteArray::number(Lines - 1) + "\r\n";
    // The pieces are gathered in one buffer, so a line split between two drains is still found.
    // Status lines come after chat, so the queue must be empty as well: otherwise a late line
    // about Cy could be missed by the checks below.
    QVERIFY(runUntil([&] { return (all += bob.drain()).contains(last) && m_host->queue().isEmpty(); }, 10000));
    QVERIFY(!all.contains("Cy"));
    QVERIFY(!all.contains("[Disconnected]"));
}

// Supplies main() with an application object, whose event loop the sockets and timers need. The
// moc file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(TestMeetingHost)
#include "tst_meeting_host.moc"
