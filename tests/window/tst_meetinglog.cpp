/*
 * Closes or saves from a real meeting window with scripted answers and checks which questions
 * appear, which file is written and what bytes it holds. BoxAnswers supplies the message box
 * answers and SaveAnswers the file names, both queued before the window asks. Closing goes from
 * the log question to the save dialog to the file, and a failed write brings the dialog back. The
 * port is stored on closing in every case tried, saved log or not. Preferences go to a temporary
 * configuration folder shared by all tests of the class.
 */
#include "answers.h"

#include "meeting/protocol.h"
#include "meeting_window/boardlog.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/inifile.h"
#include "meeting_window/meetinglog.h"
#include "meeting_window/preferences.h"
#include "meeting_window/savenames.h"

#include <QFile>
#include <QPointer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Closing the meeting window: the log question, the save dialog, the file; then the port is stored.
class TestMeetingLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closing_data();
    void closing();
    void savedDuringTheMeeting();
    void logFileHasDateTimeAndBoard();

private:
    QTemporaryDir m_config;
};

void TestMeetingLog::initTestCase()
{
    // Must run before a test touches the preferences, which closing() deletes; without it the
    // user's own file would be the one removed and rewritten.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestMeetingLog::closing_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("saveAs"); // file names relative to a fresh folder; "" cancels
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QString>("written");
    const QStringList twoLines{"Ann: 你好", "Bob: hi"};
    QTest::newRow("empty board") << QStringList() << 64 << QStringList() << 0 << 0 << "";
    // A board of blanks counts as empty, so the queued 64 is never used.
    QTest::newRow("blank board") << QStringList{"   "} << 64 << QStringList() << 0 << 0 << "";
    QTest::newRow("answered no") << twoLines << 8 << QStringList() << 0 << 0 << "";
    QTest::newRow("dialog cancelled") << twoLines << 64 << QStringList{""} << 1 << 0 << "";
    QTest::newRow("saved") << twoLines << 64 << QStringList{"log"} << 1 << 0 << "log.txt";
    // An extension from the filter's list is recognised whatever its case, so no ".txt" is added
    // to "log.LOG".
    QTest::newRow("saved with an extension of the list") << twoLines << 64 << QStringList{"log.LOG"} << 1 << 0 << "log.LOG";
    // Two dialogs and one failure: the first name lies in a missing folder, the message appears,
    // and the second dialog takes "log2".
    QTest::newRow("unwritable, then saved") << twoLines << 64 << QStringList{"no/such/log", "log2"} << 2 << 1 << "log2.txt";
    QTest::newRow("unwritable, then cancelled") << twoLines << 64 << QStringList{"no/such/log", ""} << 2 << 1 << "";
}

void TestMeetingLog::closing()
{
    QFETCH(QStringList, board);
    QFETCH(int, answer);
    QFETCH(QStringList, saveAs);
    QFETCH(QString, written);
    QTemporaryDir dir;
    BoxAnswers boxes;
    boxes.answers << answer;
    SaveAnswers saves;
    for (const QString &name : saveAs)
        saves.answers << (name.isEmpty() ? QString() : dir.filePath(name));
    // Removed so that the port read at the end can only come from this row's close.
    QFile::remove(preferencesFilePath());

    // The window deletes itself after closing, so it is made with new and never deleted here. The
    // QPointer turns null when that happens.
    QPointer<frmMEET> window = new frmMEET(boxes);
    window->show();
    for (const QString &line : board)
        window->meeting().UpdateDialog(line);
    gPort = 4321;
    // The close is accepted in each row, also when the save dialog is cancelled or the answer is
    // 否.
    QVERIFY(window->close());
    QTRY_VERIFY(!window);

    const bool asked = !IsBlank(board.join("\r\n"));
    QTEST(int(saves.asked.size()), "dialogs");
    // Apart from the log question, each box shown is a failure message, so the question is
    // subtracted where one was due.
    QTEST(int(boxes.asked.size()) - (asked ? 1 : 0), "failures");
    if (asked) {
        QCOMPARE(boxes.asked.constFirst().text, QString("要保存会议记录吗?"));
        QCOMPARE(int(boxes.asked.constFirst().flags), 0x20 | 0x80); // 是, 否, 取消; Esc answers 取消
        QCOMPARE(boxes.asked.constFirst().title, QString("Sorvane"));
    }
    if (!saves.asked.isEmpty()) {
        QCOMPARE(saves.asked.constFirst().filter, meetingLogFilter());
        QVERIFY(saves.asked.constFirst().fileName.endsWith("分]会议记录"));
    }
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Comparing the whole listing also shows that a cancelled or failed save leaves no file behind
    // in the folder.
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    // Unload stored the port whatever became of the log.
    QCOMPARE(IniFile::load(preferencesFilePath())->value("Sorvane", "Port"), QString("4321"));
}

// Ctrl+S saves the log through the close question's dialog while the meeting goes on.
void TestMeetingLog::savedDuringTheMeeting()
{
    QTemporaryDir dir;
    BoxAnswers boxes;
    SaveAnswers saves;
    saves.answers << dir.filePath("log");
    // A local window works here because it is not closed; closing it would make it delete itself,
    // as closing() expects.
    frmMEET window(boxes);
    window.show();
    // The shortcut needs an active window, so Ctrl+S is sent only after activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    gPort = 0;
    // Port 0 lets the system pick a free one, so the test cannot clash with a port in use.
    window.meeting().becomeHost("Ann", 0);
    QVERIFY(window.meeting().bHost());
    window.meeting().UpdateDialog("Ann: 第一课");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.asked.size(), 1);
    QCOMPARE(saves.asked.constFirst().filter, meetingLogFilter());
    QVERIFY(saves.asked.constFirst().fileName.endsWith("分]会议记录"));
    // Saving during the meeting skips the question whether to save and opens the dialog directly.
    QVERIFY(boxes.asked.isEmpty());
    QFile file(dir.filePath("log.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().endsWith(QByteArray(QStringEncoder("GBK").encode(QStringLiteral("\r\nAnn: 第一课\r\n")))));
    // Still hosting and still listening: the save did not end the meeting.
    QVERIFY(window.meeting().bHost());
    QVERIFY(window.meeting().listeningPort() > 0);
}

void TestMeetingLog::logFileHasDateTimeAndBoard()
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 12, 21), QTime(14, 5, 9));
    const QString path = dir.filePath("会议记录.txt");
    BoardLog board;
    board.append("Ann: 你好");
    board.append("Bob: hi");
    QVERIFY(writeMeetingLog(path, when, board).isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting at the line feeds gives the date, the time, two board lines and an empty piece
    // after the last CR LF. Each of the first four keeps its carriage return.
    QCOMPARE(lines.size(), 5); // four lines, each ending in CR LF
    QStringEncoder gbk("GBK");
    QCOMPARE(lines.at(0), gbk.encode(shortDateText(when.date())) + "\r");
    // The layout of the time depends on the locale, so only its three numbers are looked for.
    QVERIFY(lines.at(1).contains("14") && lines.at(1).contains("05") && lines.at(1).contains("09"));
    // The bytes are 你好 in GBK, two for each character, written out so that the encoding is checked
    // without the encoder.
    QCOMPARE(lines.at(2), QByteArray("Ann: \xc4\xe3\xba\xc3\r"));
    QCOMPARE(lines.at(3), QByteArray("Bob: hi\r"));
    QCOMPARE(lines.at(4), QByteArray());
}

QTEST_MAIN(TestMeetingLog)
#include "tst_meetinglog.moc"
