// The status text and the message board, bounded: a host without a window (tavelin-host) keeps
// only the newest lines of each, cut at the start of a line, while every line is still reported
// whole to whoever prints it.
#include "meeting/meeting.h"

#include <QSignalSpy>
#include <QTest>

class TestMeetingTexts : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheNewestLines_data();
    void keepsTheNewestLines();
};

void TestMeetingTexts::keepsTheNewestLines_data()
{
    QTest::addColumn<bool>("status"); // the status text, else the board
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("kept");
    const QString longLine(30, u'x');
    for (const bool status : {true, false}) {
        const char *box = status ? "status" : "board";
        QTest::addRow("%s: under the limit", box) << status << 100 << QStringList{"a", "b"} << "a\r\nb";
        QTest::addRow("%s: over it, the newest lines", box)
            << status << 16 << QStringList{"11111", "22222", "33333", "44444"} << "33333\r\n44444";
        QTest::addRow("%s: a long newest line stays whole", box) << status << 10 << QStringList{"a", longLine} << longLine;
        QTest::addRow("%s: an empty newest line after a long one", box)
            << status << 10 << QStringList{longLine, ""} << longLine + "\r\n";
        QTest::addRow("%s: no limit", box) << status << 0 << QStringList{longLine, longLine, "a"}
                                           << longLine + "\r\n" + longLine + "\r\na";
    }
}

void TestMeetingTexts::keepsTheNewestLines()
{
    QFETCH(bool, status);
    QFETCH(int, limit);
    QFETCH(QStringList, lines);
    Meeting meeting;
    QSignalSpy appended(&meeting, status ? &Meeting::statusAppended : &Meeting::boardAppended);
    if (status)
        meeting.setStatusLimit(limit);
    else
        meeting.setBoardLimit(limit);
    for (const QString &line : lines)
        status ? meeting.UpdateStatus(line) : meeting.UpdateDialog(line);

    QTEST(status ? meeting.statusText() : meeting.boardText(), "kept");
    QStringList reported;
    for (const QList<QVariant> &signal : std::as_const(appended))
        reported << signal.at(0).toString();
    QCOMPARE(reported, lines);
}

QTEST_GUILESS_MAIN(TestMeetingTexts)
#include "tst_meeting_texts.moc"
