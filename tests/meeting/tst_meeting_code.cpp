// The meeting code between a host and members of this program on loopback: the right code
// joins, a wrong one is answered as wrong (later each time from one address), a member that
// gives none is held out, a plain connection is refused with the reason, and a member that was
// in before the code stays. The code never shows in a traffic log. And a private line that
// crosses a plain link warns its sender once.
#include "meeting/meeting.h"
#include "peers.h"

#include <QStandardPaths>
#include <QTest>

namespace {

const QString Code = QStringLiteral("blue moon");

QStringList statusLines(const Meeting &meeting)
{
    return meeting.statusText().split(QStringLiteral("\r\n"));
}

} // namespace

class TestMeetingCode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void wrongCodesAnsweredLaterEachTime();
    void plainRefusedAndEarlierMemberStays();
    void codeGivenAgainOnTheWayBack();
    void privateLinesOverAPlainLinkWarnOnce();
};

void TestMeetingCode::initTestCase()
{
    // The host's identity and the member's pins go to a configuration of the test's own.
    QStandardPaths::setTestModeEnabled(true);
}

void TestMeetingCode::answers_data()
{
    QTest::addColumn<QStringList>("given"); // the codes the member gives, in turn
    QTest::addColumn<bool>("joins");
    QTest::newRow("right") << QStringList{Code} << true;
    QTest::newRow("wrong, then right") << QStringList{"blue mood", Code} << true;
    QTest::newRow("wrong") << QStringList{"blue mood"} << false;
    QTest::newRow("none") << QStringList{} << false;
}

void TestMeetingCode::answers()
{
    QFETCH(QStringList, given);
    QFETCH(bool, joins);
    Meeting host;
    host.setCodeLimits({10, 1000, 60000});
    host.becomeHost(QStringLiteral("Teacher"), 0);
    QVERIFY(host.setMeetingCode(Code));
    Meeting member;
    QList<bool> asked;
    connect(&member, &Meeting::codeAsked, this, [&](bool wrong) { asked << wrong; });
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), host.listeningPort());
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first(), false);
    // Held out until the code is right: a line said meanwhile reaches nobody.
    member.SendToServer(QStringLiteral("[Message]Bob: let me in"));
    for (qsizetype i = 0; i < given.size(); ++i) {
        member.giveCode(given[i]);
        if (given[i] != Code) {
            QTRY_COMPARE(asked.size(), int(i) + 2);
            QCOMPARE(asked.last(), true);
        }
    }
    if (joins) {
        QTRY_COMPARE(host.roster().count(), 2);
        QTRY_COMPARE(member.roster().count(), 2);
    } else {
        QTest::qWait(200);
        QCOMPARE(host.roster().count(), 1);
        QCOMPARE(member.roster().count(), 0);
    }
    QVERIFY(!host.boardText().contains(QStringLiteral("let me in")));
    for (const Meeting *side : {&host, &member}) {
        const QString logs = side->lstSent().join(u'\n') + side->lstReceived().join(u'\n');
        QVERIFY(!logs.contains(QStringLiteral("blue")));
        QVERIFY(logs.contains(QStringLiteral("[Code]******")));
    }
}

void TestMeetingCode::wrongCodesAnsweredLaterEachTime()
{
    Meeting host;
    host.setCodeLimits({20, 1000, 60000});
    host.becomeHost(QStringLiteral("Teacher"), 0);
    QVERIFY(host.setMeetingCode(Code));
    Meeting guesser;
    int asked = 0;
    connect(&guesser, &Meeting::codeAsked, this, [&] { ++asked; });
    guesser.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Mallory"), host.listeningPort());
    QTRY_COMPARE(asked, 1);
    for (int i = 0; i < 4; ++i) {
        guesser.giveCode(QStringLiteral("guess %1").arg(i));
        QTRY_COMPARE(asked, i + 2);
    }
    // The host says how long each answer waits: twice as long each time from one address.
    QStringList delays;
    for (const QString &line : statusLines(host)) {
        if (line.startsWith(QLatin1String("A wrong meeting code from 127.0.0.1; it is answered in ")))
            delays << line.section(u' ', -2, -2);
    }
    QCOMPARE(delays, (QStringList{"0.02", "0.04", "0.08", "0.16"}));
    // A right code joins, and the next wrong one from the address starts again at the first delay.
    guesser.giveCode(Code);
    QTRY_COMPARE(host.roster().count(), 2);
}

void TestMeetingCode::plainRefusedAndEarlierMemberStays()
{
    Meeting host;
    host.becomeHost(QStringLiteral("Teacher"), 0);
    const quint16 port = quint16(host.listeningPort());
    Meeting early;
    early.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Ann"), port);
    QTRY_COMPARE(host.roster().count(), 2);
    QVERIFY(host.setMeetingCode(Code));

    RawMember old(port);
    QVERIFY(old.connected);
    old.sendLine(QStringLiteral("[Joined]Old"));
    QTRY_COMPARE(old.socket()->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(old.lines().contains(QStringLiteral("[Message]*Teacher*: 本次会议需要会议码, 您使用的程序无法提供, 无法加入.")));
    QCOMPARE(statusLines(host).last(), QStringLiteral("Refused Old (127.0.0.1): this meeting needs a code; this copy cannot give one."));

    // Ann, in before the code, stays and is heard.
    QVERIFY(early.sendChat(QStringLiteral("Ann"), QStringLiteral("still here"), false));
    QTRY_VERIFY(host.boardText().endsWith(QStringLiteral("Ann: still here")));
    QCOMPARE(host.roster().count(), 2);
}

void TestMeetingCode::codeGivenAgainOnTheWayBack()
{
    auto host = std::make_unique<Meeting>();
    host->becomeHost(QStringLiteral("Teacher"), 0);
    const int port = host->listeningPort();
    QVERIFY(host->setMeetingCode(Code));
    Meeting member;
    int asked = 0;
    connect(&member, &Meeting::codeAsked, this, [&] { ++asked; });
    member.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), port);
    QTRY_COMPARE(asked, 1);
    member.giveCode(Code);
    QTRY_COMPARE(host->roster().count(), 2);

    // The host's process goes away and comes back with the same code: the member gives it
    // again by itself, and nobody is asked.
    host.reset();
    QTRY_VERIFY(member.isRejoining());
    host = std::make_unique<Meeting>();
    host->becomeHost(QStringLiteral("Teacher"), port);
    QVERIFY(host->setMeetingCode(Code));
    QTRY_VERIFY_WITH_TIMEOUT(host->roster().count() == 2, 10000);
    QCOMPARE(asked, 1);
}

void TestMeetingCode::privateLinesOverAPlainLinkWarnOnce()
{
    Meeting host;
    host.becomeHost(QStringLiteral("Teacher"), 0);
    const quint16 port = quint16(host.listeningPort());
    Meeting ann;
    ann.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Ann"), port);
    QTRY_COMPARE(host.roster().count(), 2);
    RawMember old(port);
    old.sendLine(QStringLiteral("[Joined]Old"));
    QTRY_COMPARE(ann.roster().count(), 3);
    const auto selectOld = [](Meeting &meeting) {
        for (int row = 0; row < meeting.roster().count(); ++row)
            meeting.roster().setSelected(row, meeting.roster().entry(row).text == u"Old");
    };
    selectOld(host);
    selectOld(ann);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(host.sendChat(QStringLiteral("Teacher"), QStringLiteral("psst %1").arg(i), true));
        QVERIFY(ann.sendChat(QStringLiteral("Ann"), QStringLiteral("psst %1").arg(i), true));
    }
    QTRY_COMPARE(old.lines().filter(QStringLiteral("psst")).size(), 4);
    const QString warning = QStringLiteral("Old 的连接没有加密: 给 Old 的密谈在网络上可能被人看到.");
    QCOMPARE(statusLines(host).count(warning), 1);
    QTRY_VERIFY(ann.boardText().contains(QStringLiteral("您给 Old 的密谈在网络上可能被人看到.")));
    QCOMPARE(ann.boardText().count(QStringLiteral("您给 Old 的密谈")), 1);
    // Ann's own link is encrypted: nothing to warn of on her side.
    QVERIFY(!ann.statusText().contains(QStringLiteral("没有加密")));
}

QTEST_MAIN(TestMeetingCode)
#include "tst_meeting_code.moc"
