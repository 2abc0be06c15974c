/*
 * Drives live meeting windows through simulated clicks, keys and mouse strokes, and checks what
 * each window shows and what its meeting holds. init() and cleanup() wrap each test in open() and
 * close(); a test about a running meeting calls openMeeting() first, the others work on
 * unconnected windows or set gPort themselves before connecting. What the acting window must do at
 * once is compared directly, while what has to cross a socket, or wait for a timer or the window
 * system, is polled with the QTRY macros. Message boxes go through m_boxes, where a test queues
 * its answers before the click that asks and afterwards reads what was asked.
 */
#include "twowindows.h"
#include "mouse.h"

#include "meeting_window/colourswatch.h"
#include "meeting_window/connectionpanel.h"
#include "meeting_window/controllayout.h"
#include "meeting_window/drawingboard.h"
#include "meeting_window/drawingsurface.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/preferences.h"
#include "meeting_window/meetinglog.h"
#include "meeting_window/rosterpanel.h"
#include "meeting_window/shownline.h"
#include "meeting_window/tabstrip.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Sends the keys straight to box and ends with Return, which commits a name in the name box and
// sends the line in the message box. The text is added to what the box already holds, so a caller
// that wants to replace it must clear the box first, as the renaming in rosterOfBothWindows does.
void type(QWidget *box, const QString &text)
{
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// Two meeting windows in one process: Ann hosts on a free port, Bob joins over loopback.
class TestMeetingWindow : public TwoWindows
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadedWindow_data();
    void loadedWindow();
    void rosterOfBothWindows();
    void publicAndPrivateChat();
    void strokeAppearsOnTheOtherBoard();
    void clearClearsEveryBoard();
    void lateMemberIsBroughtUpToDate_data();
    void lateMemberIsBroughtUpToDate();
    void kickAndLeave();
    void lostConnectionComesBackByItself();
    void portsRefusedWhileConnected();
    void pageLayoutFollowsTheWindow();
    void activationShowsTheMessageBoard();
    void hiddenLogsFollowTheMeeting();
    void longLineIsShownShort_data();
    void longLineIsShownShort();
    void piecesOfALineAreCutEachOnItsOwn();
    void endOfMeetingKeepsTheRecord_data();
    void endOfMeetingKeepsTheRecord();
    void privateLineToNobodyIsRefused();
    void failedConnectSaysWhereAndWhy();
    void unreadLinesCountInTheTitle();
    void tabLeavesTheMessageBox();
};

void TestMeetingWindow::initTestCase()
{
    setUp();
}

// Qt Test calls this before each test function and again before each data row, so the ten rows of
// loadedWindow get open() ten times.
void TestMeetingWindow::init()
{
    open();
}

// Runs after a failed test as well, since a failing check merely returns from the test function.
void TestMeetingWindow::cleanup()
{
    close();
}

void TestMeetingWindow::loadedWindow_data()
{
    QTest::addColumn<QString>("name");
    // Left, top, width and height in design units, 15 to a pixel; the values in the rows all
    // divide by 15 without a remainder.
    QTest::addColumn<QRect>("design");
    QTest::newRow("www") << "www" << QRect(120, 0, 1455, 7095);
    QTest::newRow("txtName") << "txtName" << QRect(120, 480, 1215, 285);
    QTest::newRow("lstConnections") << "lstConnections" << QRect(120, 1080, 1215, 4560);
    QTest::newRow("cmdKick") << "cmdKick" << QRect(240, 6600, 1035, 300);
    QTest::newRow("txtStatus") << "txtStatus" << QRect(960, 600, 4695, 765);
    QTest::newRow("cmdPorts") << "cmdPorts" << QRect(6840, 840, 975, 495);
    QTest::newRow("txtMessage") << "txtMessage" << QRect(120, 480, 5415, 735);
    QTest::newRow("cmdSend") << "cmdSend" << QRect(5640, 480, 2295, 735);
    QTest::newRow("TabStrp") << "TabStrp" << QRect(120, 1320, 7815, 4215);
    // This list lies outside the view: x is -240 / 15 = -16 and the width 150 / 15 = 10, so it
    // ends left of its parent's edge.
    QTest::newRow("lstSent") << "lstSent" << QRect(-240, 6120, 150, 240);
}

void TestMeetingWindow::loadedWindow()
{
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QCOMPARE(m_host->windowTitle(), "Orbisk[本机IP:" + Meeting::localIP() + "]");
    QCOMPARE(m_host->size(), QSize(654, 479));
    auto *control = m_host->findChild<QWidget *>(name);
    QVERIFY(control);
    // For cmdKick, 240, 6600, 1035, 300 becomes 16, 440, 69, 20 in pixels.
    const QRect pixels(design.x() / 15, design.y() / 15, design.width() / 15, design.height() / 15);
    QCOMPARE(control->geometry(), pixels);
    // Each of these controls carries its design geometry as text, in design units and with a blank
    // after the last number too: "240 6600 1035 300 " for cmdKick. A tag without that last blank
    // would fail here.
    QCOMPARE(control->property(LayoutTagProperty).toString(),
             QString("%1 %2 %3 %4 ").arg(pixels.x() * 15).arg(pixels.y() * 15).arg(pixels.width() * 15)
                 .arg(pixels.height() * 15));

    const TabStrip *tabs = m_host->Frame1()->TabStrp();
    QCOMPARE(tabs->count(), 2);
    // Tabs count from 1, and tab n belongs to page pic(n).
    QCOMPARE(tabs->caption(1), QString("留言板"));
    QCOMPARE(tabs->caption(2), QString("绘图板"));
    QCOMPARE(tabs->selectedIndex(), 1);
    QVERIFY(m_host->Frame1()->pic(1)->isVisible());
    QVERIFY(!m_host->Frame1()->pic(2)->isVisible());
    QVERIFY(!m_host->www()->cmdKick()->isVisible());
    // The swatch that is framed before anybody has clicked a colour.
    QVERIFY(m_host->Frame1()->drawingBoard()->picSelColor(8)->isFramed());
}

void TestMeetingWindow::rosterOfBothWindows()
{
    openMeeting();
    QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bob"}));
    // Both status boxes show the host's fingerprint, which the member can compare.
    const QString fingerprint = m_host->meeting().fingerprint();
    QVERIFY(!fingerprint.isEmpty());
    // Only the end of the status text is compared, but over several lines, so the order counts:
    // hosting, then the fingerprint, then the member's arrival.
    QVERIFY(status(m_host).endsWith("成为主机.\n会议已加密. 本机的指纹: " + fingerprint + " (成员可以向您核对)\nBob joined."));
    QTRY_VERIFY(status(m_member).endsWith("Bob joined.\n已加密连接. 主机的指纹: " + fingerprint));
    QVERIFY(m_host->www()->cmdKick()->isVisible());
    QVERIFY(!m_member->www()->cmdKick()->isVisible());
    // Hosting, connecting and changing the ports are withdrawn in both windows while the meeting
    // runs; leaving it is what remains.
    for (const frmMEET *window : {m_host.data(), m_member.data()}) {
        QVERIFY(!window->ss()->cmdHost()->isVisible());
        QVERIFY(!window->ss()->cmdConnect()->isVisible());
        QVERIFY(!window->ss()->cmdPorts()->isVisible());
        QVERIFY(window->ss()->cmdDisconnect()->isVisible());
    }
    // The member renames itself with Enter; the host's roster broadcast brings the change back.
    m_member->www()->txtName()->clear();
    type(m_member->www()->txtName(), "Bert");
    QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bert"}));
    QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bert"}));
}

void TestMeetingWindow::publicAndPrivateChat()
{
    openMeeting();
    type(m_member->Frame1()->txtMessage(), "hello");
    QCOMPARE(m_member->Frame1()->txtMessage()->toPlainText(), QString());
    // The sender's own board has the line at once, without waiting for the host. The whole-board
    // comparison at the end of this test would then show a second "Bob: hello" if the host sent
    // the line back to him.
    QCOMPARE(board(m_member), QString("Bob: hello"));
    QTRY_COMPARE(board(m_host), QString("Bob: hello"));

    // A blank line is refused through the message box and nothing is sent.
    type(m_host->Frame1()->txtMessage(), "   ");
    QCOMPARE(m_boxes->texts(), QStringList{"对不起,不能发送空消息"});

    // The recipient has to be selected before a private line is sent; privateLineToNobodyIsRefused
    // covers the other case.
    selectByName(m_host, "Bob");
    QTest::mouseClick(m_host->www()->chkPrivate(), Qt::LeftButton);
    QTest::keyClicks(m_host->Frame1()->txtMessage(), "secret");
    QTest::mouseClick(m_host->Frame1()->cmdSend(), Qt::LeftButton);
    // A private line is marked by stars around the sender's name on both boards. It must read
    // exactly "*Ann*: secret", so the three blanks refused above may not turn up in front of it.
    QCOMPARE(board(m_host), QString("Bob: hello\n*Ann*: secret"));
    QTRY_COMPARE(board(m_member), QString("Bob: hello\n*Ann*: secret"));
}

void TestMeetingWindow::strokeAppearsOnTheOtherBoard()
{
    openMeeting();
    DrawingBoard *member = m_member->Frame1()->drawingBoard();
    DrawingBoard *host = m_host->Frame1()->drawingBoard();
    // The drawing board is on the second page, which is hidden until its tab is selected.
    m_member->Frame1()->TabStrp()->selectTab(2);
    QVERIFY(member->isVisible());
    QTest::mouseClick(member->picSelColor(5), Qt::LeftButton); // green
    press(member->picDraw(), {10, 10});
    moveHeld(member->picDraw(), {60, 10});
    release(member->picDraw(), {60, 10});
    // No mouse event touched x = 40: the pointer went from 10 to 60 in one move, so this pixel is
    // green only if the points are joined by a line.
    QCOMPARE(member->picDraw()->picture().pixelColor(40, 10), QColor(Qt::green));
    QTRY_COMPARE(host->picDraw()->picture().pixelColor(40, 10), QColor(Qt::green));
    // The row below the stroke stays white, so the line has not grown thicker on its way to the
    // other board.
    QCOMPARE(host->picDraw()->picture().pixelColor(40, 11), QColor(Qt::white));
}

void TestMeetingWindow::lateMemberIsBroughtUpToDate_data()
{
    QTest::addColumn<QByteArray>("preferences");
    QTest::addColumn<bool>("caughtUp");
    // An empty preferences file stands for the default, which is to catch up.
    QTest::newRow("by default") << QByteArray() << true;
    QTest::newRow("CatchUp=0") << QByteArray("[Sorvane]\nCatchUp=0\n") << false;
}

void TestMeetingWindow::lateMemberIsBroughtUpToDate()
{
    // The host window reads the preference when it loads.
    QFETCH(QByteArray, preferences);
    QFile file(preferencesFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(preferences);
    file.close();
    // The window from init() has already loaded its preferences, so it is replaced by one created
    // while the file is there.
    delete m_host;
    m_host = new frmMEET(*m_boxes);
    m_host->show();
    // Removed as soon as the host has loaded, so that neither the late window below nor a later
    // test picks up this row's setting.
    QFile::remove(preferencesFilePath());
    openMeeting();

    type(m_member->Frame1()->txtMessage(), "hello");
    QTRY_COMPARE(board(m_host), QString("Bob: hello"));
    selectByName(m_host, "Bob");
    QTest::mouseClick(m_host->www()->chkPrivate(), Qt::LeftButton);
    type(m_host->Frame1()->txtMessage(), "secret");
    DrawingBoard *member = m_member->Frame1()->drawingBoard();
    m_member->Frame1()->TabStrp()->selectTab(2);
    QTest::mouseClick(member->picSelColor(5), Qt::LeftButton); // green
    press(member->picDraw(), {10, 10});
    moveHeld(member->picDraw(), {60, 10});
    release(member->picDraw(), {60, 10});
    QCOMPARE(member->picDraw()->picture().pixelColor(40, 10), QColor(Qt::green));
    m_host->Frame1()->TabStrp()->selectTab(2);
    const DrawingSurface *hostBoard = m_host->Frame1()->drawingBoard()->picDraw();
    QTRY_COMPARE(hostBoard->picture().pixelColor(40, 10), QColor(Qt::green));
    QTRY_COMPARE(board(m_host), QString("Bob: hello\n*Ann*: secret"));
    // Both queues must run empty before the third window exists. What it shows afterwards then
    // comes from the catch-up and not from live traffic still under way.
    QTRY_VERIFY(m_host->meeting().queue().isEmpty() && m_member->meeting().queue().isEmpty());

    QPointer<frmMEET> late = new frmMEET(*m_boxes);
    late->show();
    late->Frame1()->TabStrp()->selectTab(2);
    gPort = m_host->meeting().listeningPort(); // the window read the port from the file
    late->www()->txtName()->setText("Cy");
    late->ss()->txtIP()->setText("127.0.0.1");
    QTest::mouseClick(late->ss()->cmdConnect(), Qt::LeftButton);
    QTRY_COMPARE(names(late), (QStringList{"Ann", "Bob", "Cy"}));
    // The comparisons below do not retry, so the waiting is done here: first for the roster with
    // Cy in it, then for the host to have handed over what it had queued for him.
    QTRY_VERIFY(m_host->meeting().queue().isEmpty());
    QFETCH(bool, caughtUp);
    const QImage picture = late->Frame1()->drawingBoard()->picDraw()->picture();
    // The host's board also holds "*Ann*: secret" by now. The late member gets "Bob: hello" alone,
    // because a private line between two others must not reach him through the catch-up.
    QCOMPARE(board(late), caughtUp ? QString("Bob: hello") : QString());
    // Both directions are checked: with CatchUp=0 the late board has to differ from Bob's, which
    // has the green line.
    QCOMPARE(picture == member->picDraw()->picture(), caughtUp);
    delete late;
}

void TestMeetingWindow::clearClearsEveryBoard()
{
    openMeeting();
    DrawingBoard *member = m_member->Frame1()->drawingBoard();
    DrawingBoard *host = m_host->Frame1()->drawingBoard();
    // The click goes directly to the surface although its page is not selected yet. No colour was
    // chosen, so the dot is black.
    QTest::mouseClick(host->picDraw(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE(member->picDraw()->picture().pixelColor(20, 20), QColor(Qt::black));
    m_host->Frame1()->TabStrp()->selectTab(2);
    // Queued ahead because the question is asked and answered inside the click: the host's own
    // board is checked for white right after it, without waiting.
    m_boxes->answers << 64;
    QTest::mouseClick(host->cmdClearDraw(), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{"清除所有人的绘图板?"});
    QCOMPARE(host->picDraw()->picture().pixelColor(20, 20), QColor(Qt::white));
    QTRY_COMPARE(member->picDraw()->picture().pixelColor(20, 20), QColor(Qt::white));
}

void TestMeetingWindow::kickAndLeave()
{
    openMeeting();
    selectByName(m_host, "Bob");
    m_boxes->answers << 64; // "请出(&K)": removed, not kept out
    QTest::mouseClick(m_host->www()->cmdKick(), Qt::LeftButton);
    // The host drops Bob from its roster within the click; Bob's window learns of it over the
    // connection and is therefore polled.
    QCOMPARE(names(m_host), QStringList{"Ann"});
    QVERIFY(status(m_host).endsWith("Kicked Bob."));
    QTRY_VERIFY(status(m_member).endsWith("Disconnected.\n" + Meeting::endedStatus()));
    QVERIFY(names(m_member).isEmpty());
    QVERIFY(m_member->ss()->cmdConnect()->isVisible());

    // Bob joins again and leaves by himself.
    QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
    // Being removed without a ban leaves the way back open, under the same name and with the
    // address still in the box.
    QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bob"}));
    QTest::mouseClick(m_member->ss()->cmdDisconnect(), Qt::LeftButton);
    // The wording tells the two endings apart: "断开连接." for a member that leaves by itself,
    // "Disconnected." for one that was removed.
    QVERIFY(status(m_member).endsWith("断开连接.\n" + Meeting::endedStatus()));
    QTRY_VERIFY(status(m_host).endsWith("Bob disconnected."));
    // Once more with no meeting open: nothing ended, and the board stays.
    const QString kept = board(m_member);
    QTest::mouseClick(m_member->ss()->cmdDisconnect(), Qt::LeftButton);
    QVERIFY(status(m_member).endsWith(Meeting::endedStatus() + "\n断开连接.\n没有进行中的会议."));
    QCOMPARE(board(m_member), kept);
    QCOMPARE(names(m_host), QStringList{"Ann"});
}

void TestMeetingWindow::lostConnectionComesBackByItself()
{
    openMeeting();
    type(m_host->Frame1()->txtMessage(), "before");
    QTRY_VERIFY(board(m_member).endsWith("Ann: before"));
    // The connection drops under both windows; Bob's says so and is back without a click.
    for (QTcpSocket *socket : m_member->findChildren<QTcpSocket *>())
        socket->abort();
    QTRY_VERIFY(status(m_member).contains("正在重新连接…"));
    // The lost connection does not count as the end of the meeting: the window still offers to
    // leave it rather than to connect.
    QVERIFY(m_member->ss()->cmdDisconnect()->isVisible());
    // Ten seconds instead of the five that QTRY_VERIFY allows by default, to leave time for the
    // new attempt.
    QTRY_VERIFY_WITH_TIMEOUT(status(m_member).endsWith("已重新连接."), 10000);
    QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bob"}));
    QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
    // An exact comparison, so the board was neither emptied by the loss nor given "Ann: before" a
    // second time by the host after the return.
    QCOMPARE(board(m_member), QString("Ann: before"));
}

void TestMeetingWindow::portsRefusedWhileConnected()
{
    openMeeting();
    // The member's buttons are hidden while connected; the click goes to the handler all the same.
    emit m_member->ss()->cmdPorts()->clicked();
    QCOMPARE(m_boxes->asked.size(), 1);
    QCOMPARE(m_boxes->asked.constFirst().text,
             QString("One or more connections are currently open.  "
                     "Disconnect before attempting to change the port settings."));
    QCOMPARE(int(m_boxes->asked.constFirst().flags), 0x4000);
    QCOMPARE(m_boxes->asked.constFirst().title, QString("Sorvane"));
    // The refusal has to end the matter: no modal dialog may have been opened after it.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMeetingWindow::pageLayoutFollowsTheWindow()
{
    // Taken before the first resize, as the reference for the return to the design size at the
    // end.
    QList<QRect> design;
    const QList<QWidget *> controls = windowControls(m_host);
    for (const QWidget *control : controls)
        design << control->geometry();

    // Twice the design size of 654 x 479 in both directions.
    m_host->resize(1308, 958);
    MeetingArea *area = m_host->Frame1();
    DrawingBoard *drawing = area->drawingBoard();
    area->TabStrp()->selectTab(2);
    QCOMPARE(drawing->geometry(), area->TabStrp()->clientArea());
    // The page that is not shown is laid out as well, so switching tabs later needs no resize.
    QCOMPARE(area->pic(1)->geometry(), area->TabStrp()->clientArea());
    const QWidget *surface = drawing->picDraw();
    QCOMPARE(surface->width(), drawing->width());
    // The strip below the surface starts exactly where the surface ends, with no gap or overlap,
    // and the swatches stand side by side: number 3 begins after three widths.
    QCOMPARE(drawing->picSelColor(0)->y(), surface->height());
    QCOMPARE(drawing->picSelColor(0)->height(), 50);
    QCOMPARE(drawing->picSelColor(3)->x(), 3 * drawing->picSelColor(0)->width());
    // QRect::right() is x + width - 1, so 1 is added to get the edge: x = 100 and width = 20 give
    // 119, and the next control starts at 120. The clear button ends flush with the surface and
    // the save button ends where the clear button begins.
    QCOMPARE(drawing->cmdClearDraw()->geometry().right() + 1, surface->width());
    QCOMPARE(drawing->cmdSave()->geometry().right() + 1, drawing->cmdClearDraw()->x());

    // Too small for the pages: nothing takes a negative size; back at the design size all is as loaded.
    m_host->resize(40, 30);
    for (const QWidget *control : windowControls(m_host))
        QVERIFY2(control->width() >= 0 && control->height() >= 0, qPrintable(control->objectName()));
    m_host->resize(654, 479);
    for (int i = 0; i < controls.size(); ++i) {
        if (controls.at(i) == area->pic(1) || controls.at(i)->parentWidget() == area->pic(1)
            || controls.at(i) == drawing || controls.at(i)->parentWidget() == drawing)
            continue; // the pages are placed by the page layout
        // The window has been doubled and then shrunk almost to nothing, so equality here means
        // that no rounding or clamping from those sizes is carried into the next layout.
        QCOMPARE(controls.at(i)->geometry(), design.at(i));
    }
}

void TestMeetingWindow::activationShowsTheMessageBoard()
{
    // The window must be active before the second tab is chosen, since becoming active is what
    // switches back to the first page.
    QApplication::setActiveWindow(m_host);
    QTRY_VERIFY(m_host->isActiveWindow());
    m_host->Frame1()->TabStrp()->selectTab(2);
    QCOMPARE(m_host->Frame1()->shownPage(), 2);
    // Another window of the program in front, then gone again, as a message box would be.
    QDialog dialog(m_host);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(!m_host->isActiveWindow());
    // Losing the activation leaves the page alone; the change to the message board comes with
    // getting it back.
    QCOMPARE(m_host->Frame1()->TabStrp()->selectedIndex(), 2);
    dialog.hide();
    QTRY_VERIFY(m_host->isActiveWindow());
    QCOMPARE(m_host->Frame1()->TabStrp()->selectedIndex(), 1);
    QVERIFY(m_host->Frame1()->pic(1)->isVisible());
    QVERIFY(!m_host->Frame1()->pic(2)->isVisible());
}

// The hidden lists show the meeting's traffic logs, which keep only their newest lines; they
// catch up with them shortly after, a few times a second.
void TestMeetingWindow::hiddenLogsFollowTheMeeting()
{
    QListWidget *list = m_member->lstReceived();
    const QStringList &log = m_member->meeting().lstReceived();
    // A few lines, then more than the log keeps, then a few more onto a log that has already been
    // trimmed.
    for (int batch : {3, 6000, 10}) {
        QString text;
        for (int i = 0; i < batch; ++i)
            text += QStringLiteral("[Message]line %1 of %2\r\n").arg(i).arg(batch);
        // Fed straight into the member's meeting, so the test needs neither a host nor a
        // connection.
        m_member->meeting().ProcessData(text, -1);
        // After the second batch 6003 lines have come in, so a size below 6000 shows that the
        // oldest were dropped.
        QVERIFY(log.size() < 6000);
        const QString last = QStringLiteral("sckConnect: [Message]line %1 of %2").arg(batch - 1).arg(batch);
        QTRY_COMPARE(list->count() > 0 ? list->item(list->count() - 1)->text() : QString(), last);
        QCOMPARE(list->count(), log.size());
        // The list has to drop old lines at its head too, not just gain new ones at its end.
        QCOMPARE(list->item(0)->text(), log.first());
    }
}

// A line too long to lay out quickly is shown cut short with a mark, on the board and in the
// hidden list; the meeting and its log keep it whole.
void TestMeetingWindow::longLineIsShownShort_data()
{
    QTest::addColumn<QString>("text");   // "[Message]" + text from the host, as one line
    QTest::addColumn<QString>("shown");  // the board
    const QString longest(MaxShownPiece, u'x');
    const QString mark = QStringLiteral(" …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]");
    QTest::newRow("at the bound") << longest << longest;
    // The extra character is a y so that it would stand out if shown. The mark gives the length of
    // the whole text, here MaxShownPiece + 1, and then the length that is shown.
    QTest::newRow("one past it") << longest + u'y' << longest + mark.arg(MaxShownPiece + 1).arg(MaxShownPiece);
    QTest::newRow("a megabyte") << QString(1024 * 1024 - 64, u'x')
                                << longest + mark.arg(1024 * 1024 - 64).arg(MaxShownPiece);
}

void TestMeetingWindow::longLineIsShownShort()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QString received = QStringLiteral("[Message]") + text + QStringLiteral("\r\n");
    m_member->meeting().ProcessData(received, -1);
    QCOMPARE(board(m_member), shown);
    // The hidden list follows the meeting's log within a moment.
    QListWidget *list = m_member->lstReceived();
    // The expected text is worked out from the log, not taken from the row, because the log's line
    // has "sckConnect: [Message]" in front. Those 21 characters count towards the bound, so a text
    // that just fits on the board is already cut in the list.
    QTRY_COMPARE(list->count() > 0 ? list->item(list->count() - 1)->text() : QString(),
                 shownLine(m_member->meeting().lstReceived().last()));
    QCOMPARE(m_member->meeting().boardText(), text);
    QTemporaryDir dir;
    // An empty result means that the file was written.
    QVERIFY(writeMeetingLog(dir.filePath("log"), QDateTime::currentDateTime(), m_member->boardLog()).isEmpty());
    QFile log(dir.filePath("log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains(text.toLatin1()));
}

// Pieces of a line (a pasted text keeps its line breaks on the sender's board) are cut each on
// its own.
void TestMeetingWindow::piecesOfALineAreCutEachOnItsOwn()
{
    const QString longest(MaxShownPiece, u'x');
    const QString cut = longest + QStringLiteral(" …[此行共 %1 字, 只显示前 %2 字; 会议记录保存全文]").arg(MaxShownPiece + 5).arg(MaxShownPiece);
    // Four pieces: "short", one that is 5 over the bound, an empty one and "end". Just the second
    // is cut, its mark counts that piece and not the whole line, and the line breaks stay as they
    // were, including those around the empty piece.
    QCOMPARE(shownLine("short\r\n" + longest + "12345\r\n\r\nend"), "short\r\n" + cut + "\r\n\r\nend");
}

// However the meeting ends for the member, its board and drawing stay, with a status line,
// until it hosts or connects again; the close question then finds them.
void TestMeetingWindow::endOfMeetingKeepsTheRecord_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the member leaves") << "leave";
    QTest::newRow("the host leaves") << "host leaves";
    QTest::newRow("the member is kicked") << "kick";
}

void TestMeetingWindow::endOfMeetingKeepsTheRecord()
{
    QFETCH(QString, end);
    openMeeting();
    type(m_host->Frame1()->txtMessage(), "minutes");
    QTest::mouseClick(m_host->Frame1()->drawingBoard()->picDraw(), Qt::LeftButton, {}, QPoint(20, 20));
    const DrawingBoard *drawing = m_member->Frame1()->drawingBoard();
    QTRY_COMPARE(drawing->picDraw()->picture().pixelColor(20, 20), QColor(Qt::black));
    QTRY_COMPARE(board(m_member), QString("Ann: minutes"));

    if (end == "leave") {
        QTest::mouseClick(m_member->ss()->cmdDisconnect(), Qt::LeftButton);
    } else if (end == "host leaves") {
        QTest::mouseClick(m_host->ss()->cmdDisconnect(), Qt::LeftButton);
    } else {
        selectByName(m_host, "Bob");
        m_boxes->answers << 64; // "请出(&K)": removed, not kept out
        QTest::mouseClick(m_host->www()->cmdKick(), Qt::LeftButton);
        // The question about the removal is dropped here, because the check after close() compares
        // the complete list of boxes and expects the one about the log alone.
        m_boxes->asked.clear();
    }
    QTRY_VERIFY(status(m_member).endsWith(Meeting::endedStatus()));
    QVERIFY(names(m_member).isEmpty());
    QVERIFY(m_member->ss()->cmdConnect()->isVisible());
    QVERIFY(m_member->meeting().queue().isEmpty());
    // The board as the meeting left it; a removed member also keeps the host's word on it.
    QCOMPARE(board(m_member).section('\n', 0, 0), QString("Ann: minutes"));
    // The kicked member's board has exactly one line more than the others', hence one line break.
    QCOMPARE(board(m_member).count('\n'), end == "kick" ? 1 : 0);
    QCOMPARE(drawing->picDraw()->picture().pixelColor(20, 20), QColor(Qt::black));

    // Closing now asks about the log; 取消 keeps the window and its record.
    m_boxes->answers << 2;
    // close() returns false when the window declines to close.
    QVERIFY(!m_member->close());
    QCOMPARE(m_boxes->texts(), QStringList{"要保存会议记录吗?"});
    QVERIFY(m_member->isVisible());

    // Connecting again starts a fresh meeting: the record goes at once (the host's catch-up
    // may bring the meeting's board back afterwards).
    if (end != "host leaves") {
        // Left out after "host leaves", as there is no host to connect to any more.
        QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
        // Not polled on purpose: the old record must be gone when the click returns, before the
        // host can have sent anything.
        QCOMPARE(board(m_member), QString());
        QCOMPARE(drawing->picDraw()->picture().pixelColor(20, 20), QColor(Qt::white));
        QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
    }
}

void TestMeetingWindow::privateLineToNobodyIsRefused()
{
    openMeeting();
    QTest::mouseClick(m_member->www()->chkPrivate(), Qt::LeftButton);
    // Joining the meeting may already have logged sent lines, so the size is remembered and
    // compared instead of expecting an empty log.
    const int sent = m_member->meeting().lstSent().size();
    type(m_member->Frame1()->txtMessage(), "psst");
    QCOMPARE(m_boxes->texts(), QStringList{"密谈前请先在\"与会成员列表\"中选择对象."});
    QCOMPARE(int(m_boxes->asked.constFirst().flags), 4);
    QCOMPARE(board(m_member), QString());
    QVERIFY(m_member->meeting().queue().isEmpty());
    QCOMPARE(m_member->meeting().lstSent().size(), sent);
    // The line stays, to be sent once someone is selected.
    QCOMPARE(m_member->Frame1()->txtMessage()->toPlainText(), QString("psst"));
    selectByName(m_member, "Ann");
    // The private box is still ticked and the text still in place, so selecting Ann is all that
    // was lacking.
    QTest::mouseClick(m_member->Frame1()->cmdSend(), Qt::LeftButton);
    QCOMPARE(board(m_member), QString("*Bob*: psst"));
    QTRY_COMPARE(board(m_host), QString("*Bob*: psst"));
}

void TestMeetingWindow::failedConnectSaysWhereAndWhy()
{
    quint16 closedPort = 0;
    {
        // The probe has the system pick a free port and gives it up at the end of this block.
        // Nobody listens there afterwards, so the connection is refused at once instead of running
        // into a timeout; while the probe lived, it would be accepted.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    gPort = closedPort;
    m_member->www()->txtName()->setText("Bob");
    m_member->ss()->txtIP()->setText("127.0.0.1");
    QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
    QTRY_COMPARE(m_boxes->asked.size(), 1);
    const QString where = QString("127.0.0.1 端口 %1").arg(closedPort);
    const MessageBoxRequest &box = m_boxes->asked.constFirst();
    QVERIFY2(box.text.startsWith("连接服务器不成功.\n" + where + ": 对方拒绝连接."), qPrintable(box.text));
    QVERIFY(box.text.contains("设置端口"));
    QCOMPARE(int(box.flags), 0x2000);
    // The reason comes before the line about disconnecting, and names the same address and port as
    // the message box.
    QVERIFY(status(m_member).endsWith("连接 " + where + " 不成功: 对方拒绝连接.\n断开连接."));
    QVERIFY(m_member->ss()->cmdConnect()->isVisible());
}

// A line arriving while the window is in the background is counted in front of its title until
// the window is active again.
void TestMeetingWindow::unreadLinesCountInTheTitle()
{
    openMeeting();
    // Read once the meeting is open, so that it is the plain title to which the count is added and
    // which must come back unchanged.
    const QString title = m_member->windowTitle();
    QApplication::setActiveWindow(m_host);
    QTRY_VERIFY(m_host->isActiveWindow());
    type(m_host->Frame1()->txtMessage(), "one");
    type(m_host->Frame1()->txtMessage(), "two");
    QTRY_COMPARE(m_member->unreadLines(), 2);
    QCOMPARE(m_member->windowTitle(), "(2) " + title);
    // The host's own lines do not count as unread in its window.
    QCOMPARE(m_host->unreadLines(), 0);
    QApplication::setActiveWindow(m_member);
    QTRY_VERIFY(m_member->isActiveWindow());
    QCOMPARE(m_member->unreadLines(), 0);
    QCOMPARE(m_member->windowTitle(), title);
}

void TestMeetingWindow::tabLeavesTheMessageBox()
{
    QApplication::setActiveWindow(m_host);
    QTRY_VERIFY(m_host->isActiveWindow());
    QPlainTextEdit *box = m_host->Frame1()->txtMessage();
    // A widget has the focus only in the active window, which is why the window is activated and
    // awaited first.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, "a");
    // A QPlainTextEdit takes Tab as a character unless told otherwise. Here it has to move the
    // focus on, and the text must still be "a" without a tab behind it.
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->toPlainText(), QString("a"));
}

QTEST_MAIN(TestMeetingWindow)
#include "tst_meetingwindow.moc"
