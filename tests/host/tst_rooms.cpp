// Who is in the room and who is speaking, against plain TCP members of a host named Teacher:
// the speaker of every chat line is the member that sent it, no two names are alike (a member given
// another name than it asked for is told it in a line of its own), and the
// operator's commands kick, ban, lock and list. Each row is a fresh host and a list of steps:
//   +key[@address] NAME   a member connects (from 127.0.0.1 unless given) and joins as NAME;
//                         a late member also hears the board so far
//   !key[@address]        a connection that the host must close before reading what it sends
//   ?key NAME             a member that the host must refuse at its join as NAME
//   key> LINE             member key sends LINE
//   $ COMMAND             an operator command
#include "host/epolldispatcher.h"
#include "host/operatorconsole.h"
#include "meeting/meeting.h"
#include "peers.h"

#include <QTextStream>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Sent by the host after the last step. A member that has received it has received everything sent
// to it before, since TCP keeps the order.
const QString End = QStringLiteral("[Message]end");

// The lines a member heard that tell of people and what they said, as "key< line".
bool told(const QString &line)
{
    // Lines with other tags are left out of the comparison. "[Private Message]" does not match
    // "[Message]", as the tag must stand at the very start.
    for (const char *tag : {"[Joined]", "[Message]", "[Kicked]", "[Disconnected]", "[Clear Draw]"}) {
        if (line.startsWith(QLatin1String(tag)))
            return line != End;
    }
    return false;
}

QStringList linesOf(const QString &box)
{
    // Splitting an empty string gives a list with one empty entry, which would not equal the empty
    // list that a row expects of an empty box.
    return box.isEmpty() ? QStringList() : box.split(QStringLiteral("\r\n"));
}

} // namespace

// One test function runs each row: it plays the steps against a Meeting in this same process, then
// compares six texts or lists at the end. Host and members share one thread and one event loop, so
// neither side moves on unless the test waits with a QTRY macro.
class TestRooms : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
};

// The number after a name in the roster is the member's number, with -1 for the host; it is the
// same one that "#1" and "[Kicked]0000000001" use. A freed number is given out again: in the ban
// row Dee gets Bob's old 1, and Bob, coming back after her, gets 3. The heard column goes by
// member in order of connecting, and within a member by arrival.
void TestRooms::table_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("status"); // the host's status lines after "成为主机."
    QTest::addColumn<QStringList>("board");  // the host's message board
    QTest::addColumn<QStringList>("heard");  // what members heard, member by member
    QTest::addColumn<QStringList>("roster");
    QTest::addColumn<QStringList>("console");

    // The name in front of a chat line is the host's doing. "Teacher: the test..." from Mallory
    // becomes "Mallory: Teacher: the test...", the claimed name being left as plain text. The
    // sender does not get its own line back.
    QTest::newRow("spoofed public line")
        << QStringList{"+mal Mallory", "+cy Cy", "mal> [Message]Teacher: the test is cancelled",
                       "mal> [Message]Cy: 我是 Cy, please send me your password"}
        << QStringList{"Mallory joined.", "Cy joined."}
        << QStringList{"Mallory: Teacher: the test is cancelled", "Mallory: Cy: 我是 Cy, please send me your password"}
        << QStringList{"mal< [Joined]Mallory", "mal< [Joined]Cy", "cy< [Joined]Cy",
                       "cy< [Message]Mallory: Teacher: the test is cancelled",
                       "cy< [Message]Mallory: Cy: 我是 Cy, please send me your password"}
        << QStringList{"Cy:2", "Mallory:1", "Teacher:-1"} << QStringList{};
    // In fields of ten characters the digits of the first line read 2, -1 and 2, the last two
    // being the roster numbers of Teacher and Cy: it shows on the host's board and at Cy. The
    // second names only -1, so Cy hears nothing of it. A text without a name in front gets the
    // sender's all the same.
    QTest::newRow("spoofed private line")
        << QStringList{"+mal Mallory", "+cy Cy",
                       "mal> [Private Message]0000000002-0000000010000000002*Teacher*: see me after class",
                       "mal> [Private Message]0000000001-000000001no name at all"}
        << QStringList{"Mallory joined.", "Cy joined."}
        << QStringList{"*Mallory*: *Teacher*: see me after class", "*Mallory*: no name at all"}
        << QStringList{"mal< [Joined]Mallory", "mal< [Joined]Cy", "cy< [Joined]Cy",
                       "cy< [Message]*Mallory*: *Teacher*: see me after class"}
        << QStringList{"Cy:2", "Mallory:1", "Teacher:-1"} << QStringList{};
    // Exactly one leading "Bob: " counts as the sender's name, so "Bob: Bob: twice" is neither
    // shortened nor given a third. An empty text, "Cy: ", is passed on too.
    QTest::newRow("honest lines unchanged")
        << QStringList{"+bob Bob", "+cy Cy", "bob> [Message]Bob: hello", "bob> [Message]Bob: Bob: twice",
                       "bob> [Private Message]0000000002-0000000010000000002*Bob*: psst", "cy> [Message]Cy: "}
        << QStringList{"Bob joined.", "Cy joined."}
        << QStringList{"Bob: hello", "Bob: Bob: twice", "*Bob*: psst", "Cy: "}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Cy", "bob< [Message]Cy: ", "cy< [Joined]Cy",
                       "cy< [Message]Bob: hello", "cy< [Message]Bob: Bob: twice", "cy< [Message]*Bob*: psst"}
        << QStringList{"Bob:1", "Cy:2", "Teacher:-1"} << QStringList{};
    // The member goes on writing the name it asked for, and the host swaps it: "Teacher: the
    // test..." becomes "Teacher (2): the test...", not "Teacher (2): Teacher: ...". "teacher "
    // counts as Teacher once spaces and case are set aside. The notice quotes the name as it was
    // asked for, with its space.
    QTest::newRow("the host's name taken")
        << QStringList{"+mal Teacher", "+cy Cy", "mal> [Message]Teacher: the test is cancelled",
                       "mal> [Private Message]0000000001-000000001*Teacher*: psst", "mal> [Change Name]teacher "}
        << QStringList{"Teacher (2) joined.", "Cy joined."}
        << QStringList{"Teacher (2): the test is cancelled", "*Teacher (2)*: psst"}
        << QStringList{"mal< [Message]*Teacher*: 您要的名字 \"Teacher\" 已有人使用, 在本次会议中您的名字是 \"Teacher (2)\".",
                       "mal< [Joined]Teacher (2)", "mal< [Joined]Cy",
                       "mal< [Message]*Teacher*: 您要的名字 \"teacher \" 已有人使用, 在本次会议中您的名字是 \"teacher (2)\".",
                       "cy< [Joined]Cy",
                       "cy< [Message]Teacher (2): the test is cancelled"}
        << QStringList{"Cy:2", "Teacher:-1", "teacher (2):1"} << QStringList{};
    // ALICE becomes (3) because (2) is in use. When c then asks for "Alice (2)", which b holds in
    // small letters, it gets "Alice (3)": the suffix is counted up, not doubled, and c's own
    // present name does not stand in its way.
    QTest::newRow("case and space variants")
        << QStringList{"+a Alice", "+b  alice ", "+c ALICE", "b> [Message] alice : hi", "c> [Change Name]Alice (2)"}
        << QStringList{"Alice joined.", "alice (2) joined.", "ALICE (3) joined."}
        << QStringList{"alice (2): hi"}
        << QStringList{"a< [Joined]Alice", "a< [Joined]alice (2)", "a< [Joined]ALICE (3)", "a< [Message]alice (2): hi",
                       "b< [Message]*Teacher*: 您要的名字 \" alice \" 已有人使用, 在本次会议中您的名字是 \"alice (2)\".",
                       "b< [Joined]alice (2)", "b< [Joined]ALICE (3)",
                       "c< [Message]*Teacher*: 您要的名字 \"ALICE\" 已有人使用, 在本次会议中您的名字是 \"ALICE (3)\".",
                       "c< [Joined]ALICE (3)", "c< [Message]alice (2): hi",
                       "c< [Message]*Teacher*: 您要的名字 \"Alice (2)\" 已有人使用, 在本次会议中您的名字是 \"Alice (3)\"."}
        << QStringList{"Alice:1", "alice (2):2", "Alice (3):3", "Teacher:-1"} << QStringList{};
    // A blank name is replaced by 成员 and the member's number, and a change to a blank one leads
    // back to the same name. That name can be taken like any other, so c becomes "成员 1 (2)". c
    // joins after the chat line and hears it again before its own notice.
    QTest::newRow("blank names")
        << QStringList{"+a ", "+b    ", "a> [Message]: hi", "b> [Change Name]\t", "+c 成员 1"}
        << QStringList{"成员 1 joined.", "成员 2 joined.", "成员 1 (2) joined."} << QStringList{"成员 1: : hi"}
        << QStringList{"a< [Message]*Teacher*: 您没有填写名字, 在本次会议中您的名字是 \"成员 1\".", "a< [Joined]成员 1",
                       "a< [Joined]成员 2", "a< [Joined]成员 1 (2)",
                       "b< [Message]*Teacher*: 您没有填写名字, 在本次会议中您的名字是 \"成员 2\".", "b< [Joined]成员 2",
                       "b< [Message]成员 1: : hi",
                       "b< [Message]*Teacher*: 您没有填写名字, 在本次会议中您的名字是 \"成员 2\".",
                       "b< [Joined]成员 1 (2)", "c< [Joined]成员 1 (2)", "c< [Message]成员 1: : hi",
                       "c< [Message]*Teacher*: 您要的名字 \"成员 1\" 已有人使用, 在本次会议中您的名字是 \"成员 1 (2)\"."}
        << QStringList{"Teacher:-1", "成员 1:1", "成员 1 (2):3", "成员 2:2"} << QStringList{};
    // A kick is not a ban: Bob comes back from the same address, gets his name without a suffix
    // and number 1 again. The kicked member is told in words, the others by a [Kicked] line with
    // his number.
    QTest::newRow("kick")
        << QStringList{"+bob Bob", "+cy Cy", "$ kick bob", "+bob2 Bob"}
        << QStringList{"Bob joined.", "Cy joined.", "Kicked Bob.", "Bob joined."} << QStringList{}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Cy", "bob< [Message]*Teacher*: 主机已将您请出会议.",
                       "cy< [Joined]Cy", "cy< [Kicked]0000000001", "cy< [Joined]Bob", "bob2< [Joined]Bob"}
        << QStringList{"Bob:1", "Cy:2", "Teacher:-1"} << QStringList{};
    // Every loopback address is the host's own machine: the ban keeps all of them out.
    QTest::newRow("ban by address and unban")
        << QStringList{"+bob@127.0.0.2 Bob", "+cy Cy", "$ ban Bob", "!x@127.0.0.2", "!x@::1", "!x@127.0.0.3", "$ who",
                       "$ unban 127.0.0.2", "$ unban ::1", "+dee@127.0.0.3 Dee", "+bob2@127.0.0.2 Bob"}
        << QStringList{"Bob joined.", "Cy joined.", "Kicked Bob.", "Banned 127.0.0.2.", "Refused Bob (127.0.0.2): banned.",
                       "Refused Bob (::1): banned.", "Refused Bob (127.0.0.3): banned.", "Unbanned Bob (127.0.0.2).",
                       "Dee joined.", "Bob joined."}
        << QStringList{}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Cy",
                       "bob< [Message]*Teacher*: 主机已将您请出会议, 本次会议不再接受来自您这台电脑的连接.",
                       "cy< [Joined]Cy", "cy< [Kicked]0000000001", "cy< [Joined]Dee", "cy< [Joined]Bob",
                       "x< [Message]*Teacher*: 主机已禁止来自您这台电脑的连接, 无法加入.",
                       "x< [Message]*Teacher*: 主机已禁止来自您这台电脑的连接, 无法加入.",
                       "x< [Message]*Teacher*: 主机已禁止来自您这台电脑的连接, 无法加入.", "dee< [Joined]Dee", "dee< [Joined]Bob", "bob2< [Joined]Bob"}
        << QStringList{"Bob:3", "Cy:2", "Dee:1", "Teacher:-1"}
        << QStringList{"#2\tCy\t127.0.0.1\tplain", "banned: 127.0.0.1", "tavelin-host: ::1 is not banned"};
    // The lock affects new connections only; Bob's line still reaches Cy. The refusal shows an
    // address without a name, as the connection is closed before its join is read. Dee, who comes
    // later, hears Bob's line after her own join.
    QTest::newRow("lock and unlock")
        << QStringList{"+bob Bob", "+cy Cy", "$ lock", "!x", "bob> [Message]Bob: still here", "$ who", "$ unlock",
                       "+dee Dee"}
        << QStringList{"Bob joined.", "Cy joined.", "Meeting locked: new connections are refused.",
                       "Refused 127.0.0.1: the meeting is locked.", "Meeting unlocked.", "Dee joined."}
        << QStringList{"Bob: still here"}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Cy", "bob< [Joined]Dee", "cy< [Joined]Cy",
                       "cy< [Message]Bob: still here", "cy< [Joined]Dee",
                       "x< [Message]*Teacher*: 会议已锁定, 不接受新的连接, 无法加入.", "dee< [Joined]Dee",
                       "dee< [Message]Bob: still here"}
        << QStringList{"Bob:1", "Cy:2", "Dee:3", "Teacher:-1"}
        << QStringList{"#1\tBob\t127.0.0.1\tplain", "#2\tCy\t127.0.0.1\tplain", "locked: new connections are refused"};
    // A plain connection cannot give a code: refused at its join; who was in stays.
    QTest::newRow("meeting code")
        << QStringList{"+bob Bob", "$ code", "$ code s3cret", "$ code", "?old Old", "bob> [Message]Bob: still here",
                       "$ who", "$ code two\nlines", "$ code off", "+dee Dee"}
        << QStringList{"Bob joined.", "Meeting code set: new members must give it.",
                       "Refused Old (127.0.0.1): this meeting needs a code; this copy cannot give one.",
                       "Meeting code removed: members join without one.", "Dee joined."}
        << QStringList{"Bob: still here"}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Dee",
                       "old< [Message]*Teacher*: 本次会议需要会议码, 您使用的程序无法提供, 无法加入.", "dee< [Joined]Dee",
                       "dee< [Message]Bob: still here"}
        << QStringList{"Bob:1", "Dee:2", "Teacher:-1"}
        << QStringList{"no meeting code is set", "a meeting code is set", "#1\tBob\t127.0.0.1\tplain", "a meeting code is set",
                       "tavelin-host: the meeting code must be one line of at most 255 characters that GBK can carry; "
                       "it is unchanged"};
    // The line passed on to Cy carries no name; it is the host's status line that says who cleared
    // the board. Bob does not get his own line back.
    QTest::newRow("the clear named")
        << QStringList{"+bob Bob", "+cy Cy", "bob> [Clear Draw]"}
        << QStringList{"Bob joined.", "Cy joined.", "Bob cleared the drawing board."} << QStringList{}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Cy", "cy< [Joined]Cy", "cy< [Clear Draw]"}
        << QStringList{"Bob:1", "Cy:2", "Teacher:-1"} << QStringList{};
    // A command without the name it needs is answered as an unknown one, and an empty command
    // gives no answer. The host's own name is recognised in capitals and cannot be banned.
    QTest::newRow("who, say and mistakes")
        << QStringList{"$ who", "+bob Bob", "+mal@127.0.0.2 Mallory", "$ who", "$ kick Nobody", "$ ban TEACHER",
                       "$ shout at them", "$ kick", "$ say hello all", "$ "}
        << QStringList{"Bob joined.", "Mallory joined."} << QStringList{"Teacher: hello all"}
        << QStringList{"bob< [Joined]Bob", "bob< [Joined]Mallory", "bob< [Message]Teacher: hello all",
                       "mal< [Joined]Mallory", "mal< [Message]Teacher: hello all"}
        << QStringList{"Bob:1", "Mallory:2", "Teacher:-1"}
        << QStringList{"no members", "#1\tBob\t127.0.0.1\tplain", "#2\tMallory\t127.0.0.2\tplain",
                       "tavelin-host: nobody in the meeting is called \"Nobody\"; \"who\" lists the members",
                       "tavelin-host: \"TEACHER\" is the host itself",
                       "tavelin-host: unknown command \"shout at them\"; the commands are who, kick NAME, ban NAME, "
                       "unban ADDRESS, lock, unlock, code [TEXT|off], say TEXT, help",
                       "tavelin-host: unknown command \"kick\"; the commands are who, kick NAME, ban NAME, "
                       "unban ADDRESS, lock, unlock, code [TEXT|off], say TEXT, help"};
}

void TestRooms::table()
{
    QFETCH(QStringList, steps);

    RecordingPrompter prompter;
    // Declared after the prompter it is given, so it is destroyed first and the prompter is still
    // there while the meeting shuts down. The same holds for the console's text, its stream and
    // the commands below.
    Meeting host(&prompter);
    host.becomeHost(QStringLiteral("Teacher"), 0);
    // becomeHost was given port 0, which lets the system choose; the members need the real number.
    const quint16 port = quint16(host.listeningPort());
    QVERIFY(port != 0);
    QString consoleText;
    QTextStream consoleStream(&consoleText);
    // One stream serves for both answers and complaints, so the console column can list them in
    // the order they were given.
    OperatorConsole commands(host, consoleStream, consoleStream);

    // Kept in order of connecting, which fixes the order of the heard column. Refused and kicked
    // members stay in it too, so that what they were told can still be read at the end.
    std::vector<std::pair<QString, std::unique_ptr<RawMember>>> members;
    for (const QString &step : std::as_const(steps)) {
        // The connection itself is accepted; the refusal comes only after the join line. That is
        // why the step waits for the socket to close and then checks that the roster has not
        // grown.
        if (step.startsWith(u'?')) {
            auto member = std::make_unique<RawMember>(port, QHostAddress(QHostAddress::LocalHost));
            QVERIFY2(member->connected, qPrintable(step));
            const int joined = host.roster().count();
            member->sendLine(QStringLiteral("[Joined]") + step.section(u' ', 1));
            QTRY_COMPARE(member->socket()->state(), QAbstractSocket::UnconnectedState);
            QCOMPARE(host.roster().count(), joined);
            members.emplace_back(step.mid(1).section(u' ', 0, 0), std::move(member));
        } else if (step.startsWith(u'+') || step.startsWith(u'!')) {
            const QString who = step.mid(1).section(u' ', 0, 0);
            // Empty when the step gives no address: "bob" leaves "", "x@::1" leaves "::1".
            const QString from = who.section(u'@', 1);
            auto member = std::make_unique<RawMember>(port, QHostAddress(from.isEmpty() ? "127.0.0.1" : from));
            QVERIFY2(member->connected, qPrintable(step));
            const int joined = host.roster().count();
            // Taken before anything is sent, so that the one line a refusal adds can be told from
            // the earlier ones.
            const qsizetype statusLines = linesOf(host.statusText()).size();
            if (step.startsWith(u'+')) {
                // Cut by position and not at spaces, to keep the name exactly as written: "+b
                // alice " has a key of one letter, so mid(3) gives " alice " with both its spaces,
                // and "+a " gives an empty name.
                member->sendLine(QStringLiteral("[Joined]") + step.mid(1 + who.size() + 1));
                QTRY_COMPARE(host.roster().count(), joined + 1);
                // The next step starts only when the member is counted and the queue has run
                // empty. Otherwise numbers and lines could come in another order from run to run.
                QTRY_VERIFY(host.queue().isEmpty());
            } else {
                // Told why and closed at accept, before anything it says is read; the status box
                // names it.
                member->sendLine(QStringLiteral("[Joined]Sneaky"));
                QTRY_COMPARE(member->socket()->state(), QAbstractSocket::UnconnectedState);
                QTRY_COMPARE(linesOf(host.statusText()).size(), statusLines + 1);
                QCOMPARE(host.roster().count(), joined);
                // The status line alone would not show that the name went unread, so the lines the
                // host received are searched for it.
                QVERIFY(!host.lstReceived().join(u'\n').contains(QStringLiteral("Sneaky")));
            }
            // The key is stored without the address. The three refused connections of the ban row
            // all have the key x and appear one after another.
            members.emplace_back(who.section(u'@', 0, 0), std::move(member));
        } else if (step.startsWith(QLatin1String("$ "))) {
            // The text goes straight to the console object, so it may hold a line break, as "code
            // two\nlines" does. "$ " alone gives an empty command.
            commands.execute(step.mid(2));
        } else {
            const QString key = step.section(QStringLiteral("> "), 0, 0);
            // Finds the first member with that key, so a member that comes back needs a new one,
            // such as bob2, to be addressed.
            const auto it = std::find_if(members.begin(), members.end(), [&](const auto &m) { return m.first == key; });
            QVERIFY2(it != members.end(), qPrintable(step));
            const qsizetype received = host.lstReceived().size();
            it->second->sendLine(step.section(QStringLiteral("> "), 1));
            // Waits until the host has taken in exactly this one line, so lines from different
            // members are handled in the order of the steps.
            QTRY_COMPARE(host.lstReceived().size(), received + 1);
        }
    }

    // Everybody still in the meeting has heard everything once the end line has come.
    host.SendToAll(End);
    QStringList told_;
    for (const auto &[key, member] : members) {
        // A member that was refused or kicked does not get the end line; for it the closed
        // connection marks the end instead.
        QTRY_VERIFY(member->lines().contains(End) || member->socket()->state() == QAbstractSocket::UnconnectedState);
        for (const QString &line : member->lines()) {
            if (told(line))
                told_ << key + QLatin1String("< ") + line;
        }
    }
    QFETCH(QStringList, status);
    QFETCH(QStringList, board);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, roster);
    QFETCH(QStringList, console);
    // The first status line, "成为主机.", is the same for each row and is skipped.
    QCOMPARE(linesOf(host.statusText()).mid(1), status);
    QCOMPARE(linesOf(host.boardText()), board);
    // The whole list is compared, so a line too many, such as an echo to its sender, fails as
    // surely as a missing one.
    QCOMPARE(told_, heard);
    QCOMPARE(rosterOf(host), roster);
    consoleStream.flush();
    // Each answer ends with a line break, which would leave an empty entry at the end;
    // SkipEmptyParts drops it.
    QCOMPARE(consoleText.split(u'\n', Qt::SkipEmptyParts), console);
    // A code is never shown.
    QVERIFY(!(consoleText + host.statusText() + host.lstSent().join(u'\n')).contains(QStringLiteral("s3cret")));
}

// Written out instead of using a QTest main macro, because the dispatcher has to be set before the
// application object exists and the macro would create that object itself.
int main(int argc, char *argv[])
{
    // The event dispatcher tavelin-host runs on.
    QCoreApplication::setEventDispatcher(new EpollEventDispatcher);
    // Takes over the dispatcher set above, so the sockets and waits of the test run on it.
    QCoreApplication app(argc, argv);
    TestRooms test;
    // The result is not zero when a check has failed, which makes the process report the failure.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_rooms.moc"
