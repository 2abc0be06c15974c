// The board's text kept for the meeting log: for any lines, what it writes is the board's whole
// text as the meeting joins it, in GBK, and it is blank exactly when that text is.
#include "gbk/gbk.h"
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "meeting_window/boardlog.h"

#include <QBuffer>
#include <QTest>

class TestBoardLog : public QObject
{
    Q_OBJECT
private slots:
    void holdsTheBoard_data();
    void holdsTheBoard();
};

void TestBoardLog::holdsTheBoard_data()
{
    QTest::addColumn<QStringList>("lines"); // "<clear>" empties the board
    QTest::newRow("nothing") << QStringList();
    QTest::newRow("one line") << QStringList{"Ann: hi"};
    QTest::newRow("an empty first line leaves no break") << QStringList{"", "Ann: hi"};
    QTest::newRow("spaces only") << QStringList{"   "};
    QTest::newRow("spaces, then an empty line") << QStringList{"  ", ""};
    QTest::newRow("a line with breaks of its own") << QStringList{"\r\nAnn: a\r\nb", "Bob: c"};
    QTest::newRow("breaks at the start, lost one a line") << QStringList{"\r\n\r\n\r\nx", "a", "b", "c"};
    QTest::newRow("spaces after a break") << QStringList{"\r\n  "};
    QTest::newRow("GBK text") << QStringList{"Ann: 你好", "Bob: 会议"};
    QTest::newRow("emptied, then a new meeting") << QStringList{"Ann: old", "<clear>", " ", "Bob: new"};
    QTest::newRow("a long line") << QStringList{QString(300000, u'x'), "Bob: next"};
}

void TestBoardLog::holdsTheBoard()
{
    QFETCH(QStringList, lines);
    Meeting meeting; // the board as the meeting keeps it, without a limit
    BoardLog log;
    for (const QString &line : std::as_const(lines)) {
        if (line == QLatin1String("<clear>")) {
            meeting.ClearStuff();
            log.clear();
        } else {
            meeting.UpdateDialog(line);
            log.append(line);
        }
    }
    QBuffer written;
    QVERIFY(written.open(QIODevice::WriteOnly));
    QVERIFY(log.writeTo(written));
    QCOMPARE(written.data(), gbk::encode(meeting.boardText()));
    QCOMPARE(log.isBlank(), IsBlank(meeting.boardText()));
}

QTEST_GUILESS_MAIN(TestBoardLog)
#include "tst_boardlog.moc"
