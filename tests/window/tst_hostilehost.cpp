// A hostile host against the meeting window: a plain TCP host takes a fresh window into a
// meeting of two and sends it one input. The window must show it bounded (names cut, status and
// board lines cut, only the newest lines kept in its boxes and in the meeting), take the next
// chat line, and still save every board line whole in the meeting log.
#include "meeting/protocol.h"
#include "meeting_window/boardlog.h"
#include "meeting_window/connectionpanel.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/meetinglog.h"
#include "meeting_window/rosterpanel.h"
#include "meeting_window/shownline.h"
#include "tests/meeting/peers.h"

#include <QFile>
#include <QListView>
#include <QStyledItemDelegate>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {

// The longest line a member takes stays a little under a megabyte.
const qsizetype Longest = 1024 * 1024 - 64;
const QString Mark = QStringLiteral(" …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]");

QStringList blocks(const QPlainTextEdit *box)
{
    QStringList list;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
        list << block.text();
    return list;
}

QStringList messages(const QString &text, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Host: %1 ").arg(i) + text;
    return lines;
}

} // namespace

class TestHostileHost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boundedInput_data();
    void boundedInput();

private:
    QTemporaryDir m_config;
};

void TestHostileHost::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestHostileHost::boundedInput_data()
{
    QTest::addColumn<QStringList>("input");    // lines from the host, without CR LF
    QTest::addColumn<QString>("status");       // the newest line of the status box, "" none of its own
    QTest::addColumn<QStringList>("roster");   // the member list as shown
    QTest::addColumn<QStringList>("board");    // what the log must hold after the window's own lines
    QTest::addColumn<int>("shownLines");       // lines the board box shows, the next chat line included

    const QString name(Longest, u'n');
    const QString shownName = name.left(255) + QStringLiteral("…");
    const QStringList two{"Host", "window"};
    const QString statusLine = name + QStringLiteral(" joined.");
    QTest::newRow("a 1 MiB name in \"[Joined]\"")
        << QStringList{"[Joined]" + name} << statusLine.left(MaxShownPiece) + Mark.arg(statusLine.size()).arg(MaxShownPiece)
        << two << QStringList() << 1;
    QTest::newRow("a 1 MiB name in \"[People]\"")
        << QStringList{protocol::TagPeople + sFormatSend(qint64(2)) + name} << QString()
        << QStringList{"Host", shownName, "window"} << QStringList() << 1;
    QTest::newRow("a name at the bound") << QStringList{protocol::TagPeople + sFormatSend(qint64(2)) + name.left(255)}
                                         << QString() << QStringList{"Host", name.left(255), "window"} << QStringList()
                                         << 1;
    const QStringList long20 = messages(QString(Longest - 20, u'x'), 20);
    QStringList long20Lines;
    for (const QString &line : long20)
        long20Lines << protocol::TagMessage + line;
    QTest::newRow("20 x 1 MiB \"[Message]\" lines") << long20Lines << QString() << two << long20 << 21;
    const QStringList many = messages(QStringLiteral("short"), MaxShownLines + 500);
    QStringList manyLines;
    for (const QString &line : many)
        manyLines << protocol::TagMessage + line;
    QTest::newRow("more lines than the board shows") << manyLines << QString() << two << many << MaxShownLines;
}

void TestHostileHost::boundedInput()
{
    QFETCH(QStringList, input);
    QFETCH(QString, status);
    QFETCH(QStringList, board);
    QFETCH(int, shownLines);

    RawHost host;
    auto window = std::make_unique<frmMEET>();
    window->show();
    Meeting &meeting = window->meeting();
    meeting.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("window"), host.port());
    QTRY_VERIFY(host.hasMember() && host.lines().contains(QStringLiteral("[Joined]window")));
    host.sendLine(protocol::TagNewNameList);
    host.sendLine(protocol::TagPeople + sFormatSend(qint64(-1)) + QStringLiteral("Host"));
    host.sendLine(protocol::TagPeople + sFormatSend(qint64(1)) + QStringLiteral("window"));
    QTRY_COMPARE(meeting.roster().count(), 2);

    for (const QString &line : std::as_const(input))
        host.sendLine(line);
    host.sendLine(QStringLiteral("[Message]Host: next"));
    QTRY_VERIFY_WITH_TIMEOUT(meeting.boardText().endsWith(QStringLiteral("Host: next")), 20000);
    board << QStringLiteral("Host: next");

    // What the window shows.
    const QListView *list = window->www()->lstConnections();
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    QStringList shownRoster;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shownRoster << delegate->displayText(list->model()->index(row, 0).data(), QLocale());
    QTEST(shownRoster, "roster");
    const QStringList statusBox = blocks(window->ss()->txtStatus());
    QCOMPARE(statusBox.first(), QStringLiteral("正在连接..."));
    // A host without the program offers no encryption: that is the status line of its own.
    QCOMPARE(statusBox.size() > 1 ? statusBox.last() : QString(), status.isEmpty() ? Meeting::plainTextStatus() : status);
    const QStringList boardBox = blocks(window->Frame1()->txtDialog());
    QCOMPARE(boardBox.size(), shownLines);
    QCOMPARE(boardBox.last(), QStringLiteral("Host: next"));
    for (qsizetype k = 0; k + 1 < boardBox.size(); ++k)
        QCOMPARE(boardBox.at(k), shownLine(board.at(board.size() - boardBox.size() + k)));

    // What the window keeps: tails of the texts, and the whole board in the log.
    QVERIFY(meeting.boardText().size() <= MaxKeptText + Longest);
    QVERIFY(meeting.statusText().size() <= MaxKeptText + Longest + 8);
    QTemporaryDir dir;
    QVERIFY(writeMeetingLog(dir.filePath("log"), QDateTime::currentDateTime(), window->boardLog()).isEmpty());
    QFile log(dir.filePath("log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    const QByteArray boardBytes = gbk(board.join(QStringLiteral("\r\n"))) + "\r\n";
    QVERIFY(bytes.endsWith(boardBytes));
    QCOMPARE(bytes.count('\n'), 2 + board.size()); // the date, the time and every board line
}

QTEST_MAIN(TestHostileHost)
#include "tst_hostilehost.moc"
