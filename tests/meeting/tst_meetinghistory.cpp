// What the host keeps for members who join late: the drawing since the last clear, the newest
// public board lines, and what happens past their bounds.
#include "meeting/meetinghistory.h"
#include "meeting/protocol.h"

#include <QTest>

namespace {

QString stroke(int n)
{
    return protocol::TagLine + sFormatSend(qint64(n)) + sFormatSend(qint64(n)) + sFormatSend(qint64(n + 1))
        + sFormatSend(qint64(n + 1)) + sFormatSend(qint64(255));
}

QStringList strokes(int from, int to)
{
    QStringList lines;
    for (int n = from; n <= to; ++n)
        lines << stroke(n);
    return lines;
}

QStringList boardLines(int from, int to)
{
    QStringList lines;
    for (int n = from; n <= to; ++n)
        lines << QStringLiteral("Bob: %1").arg(n);
    return lines;
}

// Everything kept, as it would go to a late member: the board's lines, then the strokes.
QStringList kept(const MeetingHistory &history)
{
    QStringList lines;
    for (qint64 k = history.messageBegin(); k < history.messageEnd(); ++k)
        lines << history.messageLine(k);
    for (qint64 k = history.strokeBegin(); k < history.strokeEnd(); ++k)
        lines << history.strokeLine(k);
    return lines;
}

} // namespace

class TestMeetingHistory : public QObject
{
    Q_OBJECT
private slots:
    void drawingSinceTheLastClear();
    void strokeBound_data();
    void strokeBound();
    void onlyTheFieldsOfAStrokeAreKept();
    void messageBound_data();
    void messageBound();
};

void TestMeetingHistory::drawingSinceTheLastClear()
{
    MeetingHistory history;
    for (const QString &line : strokes(1, 3))
        history.recordStroke(line);
    history.recordMessage(QStringLiteral("Ann: before"));
    history.clearDrawing();
    // Numbers go on across a clear, so that a late member's place in the drawing stays valid.
    QCOMPARE(history.strokeBegin(), 3);
    QCOMPARE(history.strokeEnd(), 3);
    for (const QString &line : strokes(4, 5))
        history.recordStroke(line);
    history.recordMessage(QStringLiteral("Bob: after"));
    // The board's lines survive a clear of the drawing; they come first, the strokes in drawing order.
    QCOMPARE(kept(history),
             QStringList({"[Message]Ann: before", "[Message]Bob: after"}) + strokes(4, 5));
    history.clear();
    QVERIFY(kept(history).isEmpty());
    QCOMPARE(history.strokeBegin(), 5);
}

void TestMeetingHistory::strokeBound_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("below the bound") << 5 << 4 << strokes(1, 4);
    QTest::newRow("at the bound") << 5 << 5 << strokes(1, 5);
    QTest::newRow("past it: the oldest go") << 5 << 12 << strokes(8, 12);
    QTest::newRow("nothing kept") << 0 << 3 << QStringList();
}

void TestMeetingHistory::strokeBound()
{
    QFETCH(int, limit);
    QFETCH(int, drawn);
    MeetingHistory history(limit);
    for (const QString &line : strokes(1, drawn))
        history.recordStroke(line);
    QTEST(kept(history), "kept");
    QCOMPARE(history.strokeEnd(), drawn);
}

void TestMeetingHistory::onlyTheFieldsOfAStrokeAreKept()
{
    // Receivers read the five fields and nothing after them; a long tail costs nothing kept.
    MeetingHistory history;
    history.recordStroke(stroke(7) + QString(100000, u'x'));
    const QString shortField = protocol::TagLine + QStringLiteral("0000000001000000000100000000020000000002255");
    history.recordStroke(shortField);
    QCOMPARE(kept(history), QStringList({stroke(7), shortField}));
}

void TestMeetingHistory::messageBound_data()
{
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<QStringList>("newest");
    QTest::newRow("100 lines") << boardLines(1, 100) << boardLines(1, 100);
    QTest::newRow("past 100 lines: the oldest go") << boardLines(1, 130) << boardLines(31, 130);
    const QString big = QString(MeetingHistory::MessageCharacterLimit / 2 - 4, u'a');
    const QString whole = QString(MeetingHistory::MessageCharacterLimit, u'b');
    QTest::newRow("past the characters: the oldest go")
        << QStringList{"Bob: 1", big, big, "Bob: 2"} << QStringList{big, big, "Bob: 2"};
    QTest::newRow("one line of the whole budget stays alone")
        << QStringList{"Bob: 1", whole} << QStringList{whole};
}

void TestMeetingHistory::messageBound()
{
    QFETCH(QStringList, recorded);
    QFETCH(QStringList, newest);
    MeetingHistory history;
    for (const QString &line : recorded)
        history.recordMessage(line);
    QStringList expected;
    for (const QString &line : newest)
        expected << protocol::TagMessage + line;
    QCOMPARE(kept(history), expected);
}

QTEST_GUILESS_MAIN(TestMeetingHistory)
#include "tst_meetinghistory.moc"
