// A member's side of a meeting against a plain TCP host, and whole meetings of three copies.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "peers.h"
#include "queueview.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Replaces the roster's whole selection: a row whose text is not in names is deselected, so a
// choice made for an earlier line never carries over. A name that is not on the roster is passed
// over silently, and rows that share a name are all selected.
void select(Meeting &meeting, const QStringList &names)
{
    for (int row = 0; row < meeting.roster().count(); ++row)
        meeting.roster().setSelected(row, names.contains(meeting.roster().entry(row).text));
}

} // namespace

// Qt Test runs the slots in the order declared here on one object, so all tests share m_prompter
// and the calls it has recorded. A test that counts boxes clears the calls first or relies on the
// earlier tests having raised none.
class TestMeetingMember : public QObject
{
    Q_OBJECT
private slots:
    void displayLines();
    void joinsWithItsName();
    void actsOnHostLines_data();
    void actsOnHostLines();
    void hostEndClosing();
    void turnedAwayBeforeTheRoster();
    void connectFailures();
    void failureBoxWithALoopOfItsOwn();
    void addressEnterIgnoredDuringMeeting();
    void chatLines_data();
    void chatLines();
    void privateTalkInAMeetingOfThree();
    void kickedMemberSeesAnIdleWindow();

private:
    // Both ends live on the heap because a QObject such as Meeting can be neither copied nor
    // moved, while this pair is returned by value. The host is declared last and so is destroyed
    // first.
    struct Joined
    {
        std::unique_ptr<Meeting> member;
        std::unique_ptr<RawHost> host;
    };
    Joined joinRawHost(const QString &name);
    RecordingPrompter m_prompter;
};

// The line break goes in front of a new line, and only when the box already holds text. An empty
// line after "a" therefore gives "a\r\n", and "b" after that gives "a\r\n\r\nb".
void TestMeetingMember::displayLines()
{
    Meeting meeting;
    QSignalSpy spy(&meeting, &Meeting::statusChanged);
    meeting.UpdateStatus(QStringLiteral("a"));
    QCOMPARE(meeting.statusText(), QStringLiteral("a"));
    meeting.UpdateStatus(QString());
    QCOMPARE(meeting.statusText(), QStringLiteral("a\r\n"));
    meeting.UpdateStatus(QStringLiteral("b"));
    QCOMPARE(meeting.statusText(), QStringLiteral("a\r\n\r\nb"));
    // The empty line counts too: each UpdateStatus call emits the signal once.
    QCOMPARE(spy.count(), 3);
    // On an empty board an empty line leaves no trace, not even a line break.
    meeting.UpdateDialog(QString());
    QCOMPARE(meeting.boardText(), QString());
}

// Returns the pair even when the wait times out, with no more than a warning. QVERIFY cannot be
// used here because on failure it executes a plain return, which a function with a result does not
// allow; that is why callers check hasMember() themselves.
TestMeetingMember::Joined TestMeetingMember::joinRawHost(const QString &name)
{
    Joined joined{std::make_unique<Meeting>(&m_prompter), std::make_unique<RawHost>()};
    joined.member->connectToHost(QStringLiteral("127.0.0.1"), name, joined.host->port());
    // Callers check that the "[Joined]" line arrived through host->hasMember() and the lines.
    // Its "[Batch]" and "[Resume]" come first.
    if (!QTest::qWaitFor([&] { return joined.host->lines().size() == 3; }, 5000))
        qWarning("the raw host got no [Joined] line");
    return joined;
}

void TestMeetingMember::joinsWithItsName()
{
    Meeting member(&m_prompter);
    RawHost host;
    QSignalSpy roles(&member, &Meeting::roleChanged);
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("张三"), host.port());
    // No event loop has run since connectToHost, so this status and the role checked below are set
    // inside the call itself.
    QCOMPARE(member.statusText(), QStringLiteral("正在连接..."));
    // bConnected() is already true while the attempt is still pending, so it does not tell a
    // connecting member from a joined one. role() does.
    QVERIFY(member.bConnected());
    QVERIFY(member.role() != Meeting::Role::Idle);
    QVERIFY(member.role() != Meeting::Role::Host);
    // A host that knows only the documented tags ignores the two lines before the join.
    QTRY_COMPARE(host.bytes, "[Batch]\r\n[Resume]0000000000\r\n" + gbk(QStringLiteral("[Joined]张三")) + "\r\n");
    // Connecting until the connection is made, a member from then on.
    QTRY_COMPARE(member.role(), Meeting::Role::Member);
    QCOMPARE(roles.count(), 2);
    QCOMPARE(roles.at(0).at(0).value<Meeting::Role>(), Meeting::Role::Connecting);
    // The log of sent lines keeps the text before it is encoded, without the line ending, and
    // prefixed with the socket's name. The host's raw bytes above show the same three lines in
    // GBK.
    QCOMPARE(member.lstSent(), (QStringList{QStringLiteral("sckConnect: [Batch]"), QStringLiteral("sckConnect: [Resume]0000000000"),
                                            QStringLiteral("sckConnect: [Joined]张三")}));
    // Waiting until the send timer sleeps makes the next line a test of waking it: a line queued
    // while the timer rests must still reach the host.
    QTRY_VERIFY(!member.sendTimerAwake());
    member.SendToServer(QStringLiteral("[Message]张三: hi"));
    QTRY_VERIFY(host.lines().contains(QStringLiteral("[Message]张三: hi")));
    QVERIFY(m_prompter.calls.isEmpty());
}

// Each row gives the lines the host sends and what the member then shows. The status is compared
// with the last line of the box only; the board, the roster and the number of drawn segments are
// compared whole.
void TestMeetingMember::actsOnHostLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("roster");
    QTest::addColumn<int>("segments");

    // An index takes ten characters and the name follows it without a separator. The minus sign
    // uses one of the ten, so "-000000001Ann" is index -1 and the name Ann.
    const QStringList people{"[NEW NAME LIST]", "[People]-000000001Ann", "[People]0000000001Bob",
                             "[People]0000000002Cy"};
    const QStringList roster{"Ann:-1", "Bob:1", "Cy:2"};
    // The status of a member of a host that knows no TLS, once connected.
    const QString quiet = Meeting::plainTextStatus();
    // A "[Joined]" line only changes the status. The roster stays empty until "[People]" lines
    // arrive.
    QTest::newRow("joined") << QStringList{"[Joined]Bob"} << "Bob joined." << "" << QStringList{} << 0;
    QTest::newRow("roster") << people << quiet << "" << roster << 0;
    // "[NEW NAME LIST]" empties the roster before it is filled again; without that the second list
    // would leave six rows instead of three.
    QTest::newRow("roster twice") << people + people << quiet << "" << roster << 0;
    // The line carries only index 2, so the name for the status has to come from the roster before
    // the row is removed.
    QTest::newRow("disconnected") << people + QStringList{"[Disconnected]0000000002"} << "Cy disconnected." << ""
                                  << QStringList{"Ann:-1", "Bob:1"} << 0;
    // The member under test joined as Bob, yet a "[Kicked]" line with index 1 just removes that
    // row and reports it, as it would for anyone else.
    QTest::newRow("kicked") << people + QStringList{"[Kicked]0000000001"} << "Kicked Bob." << ""
                            << QStringList{"Ann:-1", "Cy:2"} << 0;
    // Somebody this member never had leaves: no status line names nobody.
    QTest::newRow("unknown index") << people + QStringList{"[Kicked]0000000007", "[Disconnected]0000000007"}
                                   << quiet << "" << roster << 0;
    // Text that is not a number must match no row, just like an index nobody has.
    QTest::newRow("bad index") << people + QStringList{"[Kicked]abc"} << quiet << "" << roster << 0;
    // 0 is nobody's index: taken as one, it would hand Bob's index to Aaron.
    QTest::newRow("index 0 ignored") << QStringList{"[NEW NAME LIST]", "[People]-000000001Ann", "[People]0000000000Aaron",
                                                    "[People]0000000001Bob", "[People]0000000002Cy"}
                                     << quiet << "" << roster << 0;
    QTest::newRow("message") << QStringList{"[Message]Bob: hi", "[Message]*Cy*: psst"} << quiet
                             << "Bob: hi\r\n*Cy*: psst" << QStringList{} << 0;
    // The numbers of a stroke follow each other without separators. The first ten characters,
    // "-000000015", are read as -15 and the last ten, "0016711680", as 16711680; actsOnHostLines
    // checks these two in the signal.
    QTest::newRow("stroke")
        << QStringList{"[Line]-000000015000000045000000012150000000465" "0016711680"} << quiet << ""
        << QStringList{} << 1;
    // Lines only a host receives are ignored by a member.
    QTest::newRow("host-only lines") << QStringList{"[Change Name]Eve", "[Private Message]0000000001-000000001x"}
                                     << quiet << "" << QStringList{} << 0;
}

void TestMeetingMember::actsOnHostLines()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, status);
    QFETCH(QString, board);
    QFETCH(QStringList, roster);
    QFETCH(int, segments);

    auto [member, host] = joinRawHost(QStringLiteral("Bob"));
    QVERIFY(host->hasMember());
    QSignalSpy drawn(member.get(), &Meeting::segmentReceived);
    for (const QString &line : lines)
        host->sendLine(line);
    // Each received line gets one entry in this log, including lines the member ignores. A full
    // count therefore means all of them have arrived, and the checks below need no waiting.
    QTRY_COMPARE(member->lstReceived().size(), lines.size());
    QCOMPARE(member->lstReceived().first(), QStringLiteral("sckConnect: ") + lines.first());
    QCOMPARE(lastLine(member->statusText()), status);
    QCOMPARE(member->boardText(), board);
    QCOMPARE(rosterOf(*member), roster);
    QCOMPARE(drawn.count(), segments);
    if (segments) {
        const QList<QVariant> segment = drawn.first();
        QCOMPARE(segment.at(0).toFloat(), -15.0f);
        QCOMPARE(segment.at(4).toInt(), 16711680);
    }
}

void TestMeetingMember::hostEndClosing()
{
    auto [member, host] = joinRawHost(QStringLiteral("Bob"));
    QVERIFY(host->hasMember());
    host->sendLine("[Message]Ann: hi");
    host->sendLine("[NEW NAME LIST]");
    host->sendLine("[People]-000000001Ann");
    // The roster must have arrived before the host goes away. A connection that closes without one
    // counts as a refusal and ends with another status, as turnedAwayBeforeTheRoster shows.
    QTRY_COMPARE(member->roster().count(), 1);
    // A line handed over just before the connection drops: the queue has to be empty afterwards,
    // so that the line cannot turn up in a later meeting.
    member->SendToServer(QStringLiteral("[Message]Bob: late"));
    QSignalSpy cleared(member.get(), &Meeting::drawingCleared);

    // abort() drops the connection at once, without the orderly close that disconnectFromHost()
    // makes in the next test.
    host->socket()->abort();
    // The ending status is the last line written, after "Disconnected.", so waiting for it covers
    // the whole shutdown.
    QTRY_COMPARE(lastLine(member->statusText()), Meeting::endedStatus());
    QVERIFY(member->statusText().endsWith(QStringLiteral("Disconnected.\r\n") + Meeting::endedStatus()));
    QCOMPARE(member->roster().count(), 0);
    // The meeting's record stays until the next meeting starts.
    QCOMPARE(member->boardText(), QStringLiteral("Ann: hi"));
    QCOMPARE(cleared.count(), 0);
    QVERIFY(member->role() == Meeting::Role::Idle);
    QVERIFY(member->queue().isEmpty());
    QVERIFY(!member->bConnected());
}

// A host that closes before it sent the roster turned the member away: the status box says so,
// not that a meeting ended, and the host's reason stays on the board.
void TestMeetingMember::turnedAwayBeforeTheRoster()
{
    auto [member, host] = joinRawHost(QStringLiteral("Bob"));
    QVERIFY(host->hasMember());
    host->sendLine("[Message]*Ann*: 会议已锁定, 不接受新的连接, 无法加入.");
    // The reason has to be in before the socket closes, since the board is checked for it
    // afterwards.
    QTRY_COMPARE(member->lstReceived().size(), 1);
    host->socket()->disconnectFromHost();
    QTRY_VERIFY(member->role() == Meeting::Role::Idle);
    QVERIFY(member->statusText().endsWith(QStringLiteral("Disconnected.\r\n") + Meeting::refusedStatus()));
    QVERIFY(!member->statusText().contains(Meeting::endedStatus()));
    QCOMPARE(member->boardText(), QStringLiteral("*Ann*: 会议已锁定, 不接受新的连接, 无法加入."));
}

void TestMeetingMember::connectFailures()
{
    Meeting member(&m_prompter);
    // The counts below run on through the whole test, one box for each failed attempt, so calls
    // left by earlier tests have to go first.
    m_prompter.calls.clear();
    // An address of blanks is refused before any attempt starts: one box appears and the status
    // box stays empty.
    member.connectToHost(QStringLiteral("   "), QStringLiteral("Bob"), 600);
    QCOMPARE(m_prompter.calls.size(), 1);
    QCOMPARE(m_prompter.calls[0].text, QStringLiteral("请先设置主机IP地址"));
    QCOMPARE(int(m_prompter.calls[0].flags), 4);
    QCOMPARE(m_prompter.calls[0].title, QString());
    QCOMPARE(member.statusText(), QString());

    // Nothing listens on the port: the refusal arrives later and ends like a failed start.
    quint16 closedPort = 0;
    {
        // Listening without naming a port lets the system pick a free one. The probe closes at the
        // end of this block, which leaves a port number where a connection is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), closedPort);
    QTRY_COMPARE(m_prompter.calls.size(), 2);
    // The box names the address, the port and the cause, and what to do about it.
    const QString where = QStringLiteral("127.0.0.1 端口 %1").arg(closedPort);
    // Only the first two lines of the box are compared whole. The advice after them is checked by
    // a phrase, so the rest of its wording can change.
    QCOMPARE(m_prompter.calls[1].text.section(u'\n', 0, 1), QStringLiteral("连接服务器不成功.\n%1: 对方拒绝连接.").arg(where));
    QVERIFY(m_prompter.calls[1].text.contains(QStringLiteral("问清主机的端口")));
    QCOMPARE(int(m_prompter.calls[1].flags), 8192);
    QCOMPARE(m_prompter.calls[1].title, QStringLiteral("Sorvane"));
    QCOMPARE(member.statusText(), QStringLiteral("正在连接...\r\n连接 %1 不成功: 对方拒绝连接.\r\n断开连接.").arg(where));
    QVERIFY(member.role() == Meeting::Role::Idle);
    QVERIFY(member.queue().isEmpty());
    QVERIFY(!member.bConnected());

    // Where the host's port is known, a refusal suggests it.
    member.setHostPortHint([](const QString &address) { return address == QLatin1String("127.0.0.1") ? 4321 : 0; });
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), closedPort);
    QTRY_COMPARE(m_prompter.calls.size(), 3);
    QVERIFY(m_prompter.calls[2].text.contains(QStringLiteral("这台主机在端口 4321 上主持会议")));

    // A port no socket can use is refused at once.
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), 70000);
    QCOMPARE(m_prompter.calls.size(), 4);
    QCOMPARE(m_prompter.calls[3].text,
             QStringLiteral("连接服务器不成功.\n127.0.0.1 端口 70000: 这个地址或端口不能使用."));
    QCOMPARE(lastLine(member.statusText()), QStringLiteral("断开连接."));
    QVERIFY(member.role() == Meeting::Role::Idle);
}

// A modal box runs an event loop of its own while the failed connect that asked for it is still
// on the stack: the member's meeting, and the socket that failed, must outlive it.
void TestMeetingMember::failureBoxWithALoopOfItsOwn()
{
    // Stands in for a message box: tell() returns only after a nested loop of 50 ms, during which
    // events of the meeting and its socket go on being delivered.
    class ModalBox final : public NoticeReceiver
    {
    public:
        void tell(const MeetingNotice &notice) override
        {
            // Noted before the loop starts, so that a second notice arriving during it would show
            // up in the list as well.
            kinds.append(notice.kind);
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QList<MeetingNotice::Kind> kinds;
    } box;
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // Declared after the box, so the meeting is destroyed first and never holds a pointer to a
    // receiver that is gone.
    Meeting member(&box);
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), closedPort);
    // Comparing the whole list also shows that one failed connect raises exactly one box.
    QTRY_COMPARE(box.kinds, QList<MeetingNotice::Kind>{MeetingNotice::Kind::ConnectFailed});
    // Gives the outer event loop a few more turns once tell() has returned, so that anything
    // posted while the box was up is handled before the checks.
    QTest::qWait(20);
    QVERIFY(member.role() == Meeting::Role::Idle);
    QVERIFY(!member.bConnected());
}

void TestMeetingMember::addressEnterIgnoredDuringMeeting()
{
    Meeting host(&m_prompter);
    host.becomeHost(QStringLiteral("Ann"), 0);
    // The address is the host's own and would accept a connection, so only the running meeting can
    // be the reason that nothing happens. Role, roster and port must all stay as they were.
    host.addressEntered(QStringLiteral("127.0.0.1"), QStringLiteral("Ann"), host.listeningPort());
    QVERIFY(host.bHost());
    QCOMPARE(host.roster().count(), 1);
    QVERIFY(host.listeningPort() != 0);

    // The same call on an idle meeting starts a connection, which shows that the host above
    // ignored it because of its state.
    Meeting idle(&m_prompter);
    RawHost raw;
    idle.addressEntered(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), raw.port());
    QCOMPARE(idle.statusText(), QStringLiteral("正在连接..."));
}

// An empty refusal marks a line that is accepted. A refused line must leave both the queue and the
// board empty.
void TestMeetingMember::chatLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("queued");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("refusal"); // the message box's text when the line is refused
    const QString blank = QStringLiteral("对不起,不能发送空消息");
    const QString nobody = QStringLiteral("密谈前请先在\"与会成员列表\"中选择对象.");
    QTest::newRow("public") << "hello" << false << QStringList{} << "[Message]Bob: hello" << "Bob: hello" << "";
    // The blank test looks at spaces only: a lone tab is sent as it is.
    QTest::newRow("tab is not blank") << "\t" << false << QStringList{} << "[Message]Bob: \t" << "Bob: \t" << "";
    // After the tag come the number of addressees, their indexes and the text, with ten characters
    // for each number: "0000000002" is two people, "-000000001" is Ann, "0000000002" is Cy, and
    // "*Bob*: psst" is what they will read.
    QTest::newRow("private to host and Cy")
        << "psst" << true << QStringList{"Ann", "Cy"} << "[Private Message]0000000002-0000000010000000002*Bob*: psst"
        << "*Bob*: psst" << "";
    QTest::newRow("private to nobody refused") << "psst" << true << QStringList{} << "" << "" << nobody;
    QTest::newRow("blank refused") << "   " << false << QStringList{} << "" << "" << blank;
}

void TestMeetingMember::chatLines()
{
    QFETCH(QString, text);
    QFETCH(bool, isPrivate);
    QFETCH(QStringList, selected);
    QFETCH(QString, queued);
    QFETCH(QString, board);
    QFETCH(QString, refusal);

    // Outside a meeting the line waits for the host's socket; the roster comes from "[People]".
    Meeting member(&m_prompter);
    m_prompter.calls.clear();
    QString people = "[People]-000000001Ann\r\n[People]0000000001Bob\r\n[People]0000000002Cy\r\n";
    // ProcessData takes complete lines out of the string it is given, so an empty string
    // afterwards means that all three were consumed.
    member.ProcessData(people, -1);
    QVERIFY(people.isEmpty());
    select(member, selected);
    // sendChat returns whether the line was accepted. With no connection an accepted line stays in
    // the queue, where its exact wording can be compared.
    QCOMPARE(member.sendChat(QStringLiteral("Bob"), text, isPrivate), refusal.isEmpty());
    QCOMPARE(colSendData(member.queue()), queued.isEmpty() ? QStringList{} : QStringList{queued});
    QCOMPARE(member.boardText(), board);
    QCOMPARE(m_prompter.calls.size(), refusal.isEmpty() ? 0 : 1);
    if (!refusal.isEmpty()) {
        QCOMPARE(m_prompter.calls[0].text, refusal);
        QCOMPARE(int(m_prompter.calls[0].flags), 4);
    }

    // A new name is only announced to the host. The member's own roster still says Bob afterwards,
    // since it follows the lists the host sends.
    member.rename(QStringLiteral("Bobby"));
    QCOMPARE(colSendData(member.queue()).last(), QStringLiteral("[Change Name]Bobby"));
    QCOMPARE(rosterOf(member), (QStringList{"Ann:-1", "Bob:1", "Cy:2"}));
}

namespace {

// A host and two members, joined over real local connections. The constructor cannot fail a test
// itself, so it records the outcome in ready, which each test must check before using the meeting.
struct MeetingOfThree
{
    explicit MeetingOfThree(NoticeReceiver *prompter)
        : ann(prompter), bob(prompter), cy(prompter)
    {
        ann.becomeHost(QStringLiteral("Ann"), 0);
        bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), ann.listeningPort());
        // Bob has to be on the roster before Cy connects. This fixes the indexes, Bob 1 and Cy 2,
        // that the tests compare.
        ready = QTest::qWaitFor([this] { return bob.roster().count() == 2; }, 5000);
        cy.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Cy"), ann.listeningPort());
        // Both rosters are awaited, because Bob's needs the host's update about Cy. If Bob never
        // joined, this second wait is skipped.
        ready = ready && QTest::qWaitFor([this] { return bob.roster().count() == 3 && cy.roster().count() == 3; },
                                         5000);
    }
    Meeting ann;
    Meeting bob;
    Meeting cy;
    bool ready = false;
};

} // namespace

// Five lines are sent in turn, and the three boards are compared at the end: a private line may
// show only on the boards of its sender and the people it names.
void TestMeetingMember::privateTalkInAMeetingOfThree()
{
    MeetingOfThree meeting(&m_prompter);
    QVERIFY(meeting.ready);
    QCOMPARE(rosterOf(meeting.cy), (QStringList{"Ann:-1", "Bob:1", "Cy:2"}));
    QCOMPARE(lastLine(meeting.bob.statusText()), QStringLiteral("Cy joined."));

    // Each line is awaited where it shows last, so that the boards' order is known.
    const auto say = [](Meeting &who, const QString &name, const QStringList &to, const QString &text,
                        Meeting &seenBy, const QString &seen) {
        // The selection is made on the speaker's own roster, and an empty list of names turns the
        // line into a public one.
        select(who, to);
        who.sendChat(name, text, !to.isEmpty());
        return QTest::qWaitFor([&] { return seenBy.boardText().endsWith(seen); }, 5000);
    };
    QVERIFY(say(meeting.bob, "Bob", {"Ann"}, "to Ann", meeting.ann, "*Bob*: to Ann"));
    // To himself and Cy: Cy gets it, and it shows once on Bob's board.
    QVERIFY(say(meeting.bob, "Bob", {"Bob", "Cy"}, "to Cy", meeting.cy, "*Bob*: to Cy"));
    // The host to itself alone: nobody gets it.
    QVERIFY(say(meeting.ann, "Ann", {"Ann"}, "note", meeting.ann, "*Ann*: note"));
    QVERIFY(say(meeting.ann, "Ann", {"Cy"}, "hi Cy", meeting.cy, "*Ann*: hi Cy"));
    QVERIFY(say(meeting.bob, "Bob", {}, "all", meeting.cy, "Bob: all"));
    // Four lines make three breaks. Bob's line to Cy is not among them: the host passes it on
    // without showing it on its own board.
    QTRY_COMPARE(meeting.ann.boardText().count(u'\n'), 3);

    QCOMPARE(meeting.cy.boardText(), QStringLiteral("*Bob*: to Cy\r\n*Ann*: hi Cy\r\nBob: all"));
    QCOMPARE(meeting.ann.boardText(), QStringLiteral("*Bob*: to Ann\r\n*Ann*: note\r\n*Ann*: hi Cy\r\nBob: all"));
    // Bob sees his own private lines once each, and neither Ann's note to herself nor her line to
    // Cy.
    QCOMPARE(meeting.bob.boardText(), QStringLiteral("*Bob*: to Ann\r\n*Bob*: to Cy\r\nBob: all"));
}

void TestMeetingMember::kickedMemberSeesAnIdleWindow()
{
    MeetingOfThree meeting(&m_prompter);
    QVERIFY(meeting.ready);
    meeting.ann.sendChat(QStringLiteral("Ann"), QStringLiteral("welcome"), false);
    // The welcome has to reach Bob before he is removed, since his board is later expected to
    // start with it.
    QTRY_COMPARE(meeting.bob.boardText(), QStringLiteral("Ann: welcome"));
    QSignalSpy cleared(&meeting.bob, &Meeting::drawingCleared);

    select(meeting.ann, {"Bob"});
    // kick() takes no name: it acts on the rows selected in the host's roster.
    meeting.ann.kick();
    QTRY_COMPARE(lastLine(meeting.bob.statusText()), Meeting::endedStatus());
    QVERIFY(meeting.bob.statusText().endsWith(QStringLiteral("Disconnected.\r\n") + Meeting::endedStatus()));
    QCOMPARE(meeting.bob.roster().count(), 0);
    // The board stays as the meeting left it, with the host's word on the removal last.
    QCOMPARE(meeting.bob.boardText().section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("Ann: welcome"));
    QVERIFY(meeting.bob.boardText().section(QStringLiteral("\r\n"), -1).contains(QStringLiteral("请出会议")));
    QCOMPARE(cleared.count(), 0);
    QVERIFY(meeting.bob.role() == Meeting::Role::Idle);
    // Cy learns of the removal over the network, so this has to be awaited; Ann's own status
    // further down is already set by then.
    QTRY_COMPARE(lastLine(meeting.cy.statusText()), QStringLiteral("Kicked Bob."));
    QCOMPARE(rosterOf(meeting.cy), (QStringList{"Ann:-1", "Cy:2"}));
    QCOMPARE(lastLine(meeting.ann.statusText()), QStringLiteral("Kicked Bob."));

    // The host leaving ends Cy's meeting the same way.
    meeting.ann.leave();
    QTRY_COMPARE(lastLine(meeting.cy.statusText()), Meeting::endedStatus());
    QVERIFY(meeting.cy.statusText().endsWith(QStringLiteral("Disconnected.\r\n") + Meeting::endedStatus()));
    QCOMPARE(meeting.cy.roster().count(), 0);
    QVERIFY(meeting.cy.role() == Meeting::Role::Idle);
}

// Supplies the application object whose event loop the sockets, timers and QTRY checks depend on.
QTEST_MAIN(TestMeetingMember)
#include "tst_meeting_member.moc"
