// The meeting code: which texts may be one, which answers match it, and how wrong answers from
// one address are slowed down.
#include "meeting/meetingcode.h"
#include "meeting/protocol.h"

#include <QTest>

// Each test builds its own MeetingCode, so neither a set code nor a count of wrong answers carries
// over from one test or row to the next.
class TestMeetingCode : public QObject
{
    Q_OBJECT
private slots:
    void validAndMatching_data();
    void validAndMatching();
    void wrongCodesSlowDown();
    void maskedInLog();
};

void TestMeetingCode::validAndMatching_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("matches");
    QTest::newRow("right") << "blue moon" << true << "blue moon" << true;
    QTest::newRow("wrong") << "blue moon" << true << "blue mood" << false;
    QTest::newRow("prefix") << "blue moon" << true << "blue" << false;
    QTest::newRow("longer") << "blue moon" << true << "blue moon!" << false;
    QTest::newRow("empty answer") << "blue moon" << true << "" << false;
    QTest::newRow("case counts") << "Blue" << true << "blue" << false;
    QTest::newRow("Chinese") << "蓝月亮" << true << "蓝月亮" << true;
    QTest::newRow("blank") << "   " << false << "   " << false;
    QTest::newRow("line break") << "a\nb" << false << "a\nb" << false;
    // Where valid is false, given only takes part in the check made before any code is set, so the
    // matches column is never compared there.
    QTest::newRow("not in GBK") << "moon \U0001F319" << false << "" << false;
    // One character past MaxLength, the shortest text that is refused for its length alone.
    QTest::newRow("too long") << QString(MeetingCode::MaxLength + 1, u'x') << false << "" << false;
}

void TestMeetingCode::validAndMatching()
{
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QFETCH(QString, given);
    QFETCH(bool, matches);
    QCOMPARE(MeetingCode::isValid(code), valid);
    MeetingCode meetingCode;
    QVERIFY(!meetingCode.matches(given)); // no code: nothing matches
    if (valid) {
        meetingCode.set(code);
        QCOMPARE(meetingCode.matches(given), matches);
    }
}

void TestMeetingCode::wrongCodesSlowDown()
{
    MeetingCode code;
    // The first number is the first delay, the second the ceiling, the third how long a count is
    // remembered; the call with 0 further down relies on that.
    code.setLimits({1000, 8000, 60000});
    code.set(QStringLiteral("blue moon"));
    const QString guesser = QStringLiteral("10.0.0.9");
    QList<int> delays;
    for (int i = 0; i < 6; ++i)
        delays << code.wrongFrom(guesser);
    // Each wrong answer doubles the delay, 1000, 2000, 4000, 8000, and from then on it stays at
    // the ceiling instead of reaching 16000.
    QCOMPARE(delays, (QList<int>{1000, 2000, 4000, 8000, 8000, 8000}));
    // Another address starts from the first delay; a right code forgets an address's count.
    QCOMPARE(code.wrongFrom(QStringLiteral("10.0.0.7")), 1000);
    code.rightFrom(guesser);
    QCOMPARE(code.wrongFrom(guesser), 1000);
    // So does time.
    code.setLimits({1000, 8000, 0});
    // The line above the new limits left this address with one wrong answer, so a remembered count
    // would give 2000. The short wait makes that answer older than 0.
    QTest::qWait(2);
    QCOMPARE(code.wrongFrom(guesser), 1000);
}

void TestMeetingCode::maskedInLog()
{
    using namespace protocol;
    QVERIFY(isMaskedInLog(codeLine(QStringLiteral("blue moon"))));
    // The tag alone carries no code, so there is nothing to hide; in the next check the tag stands
    // inside a message and does not count either.
    QVERIFY(!isMaskedInLog(TagCode));
    QVERIFY(!isMaskedInLog(u"[Message]Bob: [Code]blue moon"));
}

QTEST_APPLESS_MAIN(TestMeetingCode)
#include "tst_meetingcode.moc"
