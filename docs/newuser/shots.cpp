// Pictures of the meeting window for docs/newuser, one scene per call: "newuser-shots SCENE FILE".
// Each scene drives real windows as a user would (two or three copies in this process, joined
// over loopback), then grabs the whole screen into FILE. grab.sh runs it under Xvfb with a
// window manager. A box that a scene opens is grabbed while it is up and then answered.

#include "discovery/fakednssd.h"
#include "meeting/meeting.h"
#include "meeting_window/connectionpanel.h"
#include "meeting_window/drawingboard.h"
#include "meeting_window/drawingsurface.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/meetingcompleter.h"
#include "meeting_window/preferences.h"
#include "meeting_window/rosterpanel.h"
#include "meeting_window/tabstrip.h"
#include "dialogs/commondialog.h"
#include "shell/frmhelp.h"
#include "shell/frmmainmdi.h"
#include "shell/startup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QString g_file;

void grab()
{
    QTest::qWait(400); // let the window manager draw the frames
    QGuiApplication::primaryScreen()->grabWindow(0).save(g_file);
}

// Grabs once a modal window is up, then hands it the key.
void grabModalThenPress(Qt::Key key)
{
    QTimer::singleShot(300, [key] {
        grab();
        if (QWidget *modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, key);
    });
}

// The network the windows announce on and browse: the system's, or scene 10's stand-in.
std::shared_ptr<discovery::DnsSd> g_dnsSd;

frmMEET *window(const QString &name, QPoint place)
{
    auto *meet = new frmMEET(programMessageBox(), g_dnsSd);
    meet->show();
    meet->move(place);
    meet->www()->txtName()->setText(name);
    if (!QTest::qWaitForWindowExposed(meet))
        std::fprintf(stderr, "the meeting window of %s was not shown\n", qPrintable(name));
    return meet;
}

void type(QWidget *box, const QString &text)
{
    static_cast<QPlainTextEdit *>(box)->insertPlainText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

struct Meeting2
{
    frmMEET *host = window(QStringLiteral("安娜"), {10, 30});
    frmMEET *member = window(QStringLiteral("鲍勃"), {690, 30});

    bool open()
    {
        gPort = 0;
        QTest::mouseClick(host->ss()->cmdHost(), Qt::LeftButton);
        gPort = host->meeting().listeningPort();
        member->ss()->txtIP()->setText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(member->ss()->cmdConnect(), Qt::LeftButton);
        return QTest::qWaitFor([this] { return member->www()->lstConnections()->model()->rowCount() == 2; }, 5000);
    }

    void talkAndDraw()
    {
        type(host->Frame1()->txtMessage(), QStringLiteral("今天讨论新教室的布置."));
        type(member->Frame1()->txtMessage(), QStringLiteral("我画一下草图."));
        DrawingBoard *board = member->Frame1()->drawingBoard();
        member->Frame1()->TabStrp()->selectTab(2);
        QWidget *surface = board->picDraw();
        QTest::mousePress(surface, Qt::LeftButton, {}, {40, 40});
        for (int i = 1; i <= 20; ++i)
            QTest::mouseMove(surface, {40 + 12 * i, 40 + (i % 5) * 8});
        QTest::mouseRelease(surface, Qt::LeftButton, {}, {280, 72});
        QTest::qWait(300);
    }
};

void selectRow(frmMEET *meet, const QString &name)
{
    QListView *list = meet->www()->lstConnections();
    const QModelIndexList items = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                                       Qt::MatchExactly);
    if (!items.isEmpty())
        list->selectionModel()->select(items.constFirst(), QItemSelectionModel::Select);
}

using Scene = std::function<void()>;

const std::map<QString, Scene> &scenes()
{
    static const std::map<QString, Scene> all{
        // 1: the host has ended the meeting; the member's board and drawing are still there.
        {QStringLiteral("1"), [] {
             Meeting2 m;
             m.open();
             m.talkAndDraw();
             QTest::mouseClick(m.host->ss()->cmdDisconnect(), Qt::LeftButton);
             if (!QTest::qWaitFor([&] { return m.member->ss()->cmdConnect()->isVisible(); }, 5000))
                 std::fprintf(stderr, "the member did not see its host go\n");
             m.member->Frame1()->TabStrp()->selectTab(2);
             m.host->Frame1()->TabStrp()->selectTab(1);
             m.member->activateWindow();
             grab();
         }},
        // 2: "清除" asks first.
        {QStringLiteral("2"), [] {
             Meeting2 m;
             m.open();
             m.talkAndDraw();
             grabModalThenPress(Qt::Key_Return);
             QTest::mouseClick(m.member->Frame1()->drawingBoard()->cmdClearDraw(), Qt::LeftButton);
         }},
        // 3: lines arrived while the member's window was in the background.
        {QStringLiteral("3"), [] {
             Meeting2 m;
             m.open();
             m.host->activateWindow();
             QTest::qWait(300);
             type(m.host->Frame1()->txtMessage(), QStringLiteral("鲍勃, 看一下留言板."));
             type(m.host->Frame1()->txtMessage(), QStringLiteral("下午三点开始."));
             QTest::qWait(300);
             std::printf("unread: %d, title: %s\n", m.member->unreadLines(), qPrintable(m.member->windowTitle()));
             std::printf("window id: 0x%llx\n", static_cast<unsigned long long>(m.member->winId()));
             std::fflush(stdout);
             grab();
         }},
        // 4: a private line with nobody selected.
        {QStringLiteral("4"), [] {
             Meeting2 m;
             m.open();
             m.member->activateWindow();
             QTest::mouseClick(m.member->www()->chkPrivate(), Qt::LeftButton);
             static_cast<QPlainTextEdit *>(m.member->Frame1()->txtMessage())->insertPlainText(QStringLiteral("只给安娜看"));
             grabModalThenPress(Qt::Key_Return);
             QTest::keyClick(m.member->Frame1()->txtMessage(), Qt::Key_Return);
         }},
        // 5: connecting to a port where nobody hosts.
        {QStringLiteral("5"), [] {
             quint16 closed = 0;
             {
                 QTcpServer probe;
                 probe.listen(QHostAddress::LocalHost);
                 closed = probe.serverPort();
             }
             frmMEET *member = window(QStringLiteral("鲍勃"), {300, 30});
             gPort = closed;
             member->ss()->txtIP()->setText(QStringLiteral("127.0.0.1"));
             grabModalThenPress(Qt::Key_Return);
             QTest::mouseClick(member->ss()->cmdConnect(), Qt::LeftButton);
             QTest::qWait(1500);
         }},
        // 6: F1 in the meeting window opens the help.
        {QStringLiteral("6"), [] {
             frmMEET *meet = window(QStringLiteral("安娜"), {300, 30});
             QObject::connect(meet, &frmMEET::helpRequested, meet, [meet] {
                 (new frmhelp(meet, QStringLiteral(ORBISK_SOURCE_DIR "/shell/data/readme.txt")))->show();
             });
             meet->activateWindow();
             QTest::qWait(300);
             QTest::keyClick(meet->Frame1()->txtMessage(), Qt::Key_F1);
             QTest::qWait(300);
             grab();
         }},
        // 7: closing with something on the board: 是, 否 and 取消.
        {QStringLiteral("7"), [] {
             frmMEET *meet = window(QStringLiteral("安娜"), {300, 30});
             meet->meeting().UpdateDialog(QStringLiteral("安娜: 会议记录要留着."));
             grabModalThenPress(Qt::Key_Escape);
             meet->close();
         }},
        // 8: the save dialog in the user's language, in the documents folder.
        {QStringLiteral("8"), [] {
             frmMEET *meet = window(QStringLiteral("安娜"), {300, 30});
             QTimer::singleShot(800, [] {
                 grab();
                 if (QWidget *modal = QApplication::activeModalWidget())
                     static_cast<QDialog *>(modal)->reject();
             });
             meet->Frame1()->TabStrp()->selectTab(2);
             QTest::mouseClick(meet->Frame1()->drawingBoard()->cmdSave(), Qt::LeftButton);
         }},
        // 9: a second start: the name and the last address are filled in.
        {QStringLiteral("9"), [] {
             frmMEET *first = window(QString(), {300, 30});
             first->www()->txtName()->setText(QStringLiteral("鲍勃"));
             first->ss()->txtIP()->setText(QStringLiteral("192.168.1.20"));
             first->close();
             QTest::qWait(200);
             gName.clear();
             gAddress.clear();
             auto *second = new frmMEET(programMessageBox(), g_dnsSd);
             second->show();
             if (!QTest::qWaitForWindowExposed(second))
                 std::fprintf(stderr, "the second meeting window was not shown\n");
             grab();
         }},
        // 10: the popup of the meetings found (a stand-in network: one host seen on two interfaces).
        {QStringLiteral("10"), [] {
             static discovery::FakeNetwork network;
             g_dnsSd = std::make_shared<discovery::FakeDnsSd>(network, QStringLiteral("127.0.0.1"));
             static int lo, lan, other;
             network.put(&lo, {QStringLiteral("安娜"), QStringLiteral("127.0.0.1"), 600, 3});
             network.put(&lan, {QStringLiteral("安娜"), QStringLiteral("192.168.1.5"), 600, 3});
             network.put(&other, {QStringLiteral("王老师"), QStringLiteral("192.168.1.9"), 4321, 12});
             gPort = 600;
             frmMEET *meet = window(QStringLiteral("鲍勃"), {300, 30});
             meet->activateWindow();
             QTest::qWait(300);
             meet->ss()->txtIP()->setFocus();
             QTest::keyClick(meet->ss()->txtIP(), Qt::Key_Down);
             QTest::qWait(300);
             grab();
         }},
        // 14: the windows in the user's language (LANG), the host asking whether to remove its member.
        {QStringLiteral("14"), [] {
             const bool english = QLocale().language() == QLocale::English;
             frmMEET *host = window(english ? QStringLiteral("Ann") : QStringLiteral("安娜"), {10, 30});
             frmMEET *member = window(english ? QStringLiteral("Bob") : QStringLiteral("鲍勃"), {690, 30});
             gPort = 0;
             QTest::mouseClick(host->ss()->cmdHost(), Qt::LeftButton);
             gPort = host->meeting().listeningPort();
             member->ss()->txtIP()->setText(QStringLiteral("127.0.0.1"));
             QTest::mouseClick(member->ss()->cmdConnect(), Qt::LeftButton);
             if (!QTest::qWaitFor([&] { return member->www()->lstConnections()->model()->rowCount() == 2; }, 5000))
                 std::fprintf(stderr, "the member did not join\n");
             type(host->Frame1()->txtMessage(), english ? QStringLiteral("Good morning, everyone.")
                                                        : QStringLiteral("大家早上好."));
             type(member->Frame1()->txtMessage(), english ? QStringLiteral("Good morning!") : QStringLiteral("早上好!"));
             QTest::qWait(300);
             selectRow(host, english ? QStringLiteral("Bob") : QStringLiteral("鲍勃"));
             grabModalThenPress(Qt::Key_Return); // 取消, the default: Bob stays
             QTest::mouseClick(host->www()->cmdKick(), Qt::LeftButton);
         }},
        // 21: "出局" asks with buttons named for what they do; Esc keeps the member.
        {QStringLiteral("21"), [] {
             Meeting2 m;
             m.open();
             m.host->activateWindow();
             selectRow(m.host, QStringLiteral("鲍勃"));
             grabModalThenPress(Qt::Key_Escape);
             QTest::mouseClick(m.host->www()->cmdKick(), Qt::LeftButton);
         }},
        // 22: a locked meeting turns a student away and tells her why.
        {QStringLiteral("22"), [] {
             Meeting2 m;
             m.open();
             frmMEET *late = window(QStringLiteral("林"), {690, 30});
             m.member->hide();
             m.host->meeting().setLocked(true);
             gPort = m.host->meeting().listeningPort(); // a new window reads the port from the preferences
             late->ss()->txtIP()->setText(QStringLiteral("127.0.0.1"));
             QTest::mouseClick(late->ss()->cmdConnect(), Qt::LeftButton);
             if (!QTest::qWaitFor(
                     [late] { return late->ss()->txtStatus()->toPlainText().endsWith(Meeting::refusedStatus()); }, 5000))
                 std::fprintf(stderr, "scene 22: the student was not refused\n");
             late->activateWindow();
             grab();
         }},
        // 23: a student asking for a name in use gets another, sees it in her name box and speaks with it.
        {QStringLiteral("23"), [] {
             Meeting2 m;
             m.member->www()->txtName()->setText(QStringLiteral("安娜"));
             m.open();
             if (!QTest::qWaitFor([&m] { return m.member->www()->txtName()->text() != QStringLiteral("安娜"); }, 5000))
                 std::fprintf(stderr, "scene 23: no other name given\n");
             type(m.member->Frame1()->txtMessage(), QStringLiteral("我也叫安娜."));
             QTest::qWait(300);
             m.member->activateWindow();
             grab();
         }},
        // 24: after a meeting whose log was not saved on closing: 文件 > 保存 can still save it; 打开 is disabled.
        {QStringLiteral("24"), [] {
             auto *main = new FrmMainMDI;
             QTimer::singleShot(300, [] {
                 for (QWidget *top : QApplication::topLevelWidgets()) {
                     if (auto *meet = qobject_cast<frmMEET *>(top); meet && meet->isVisible()) {
                         meet->meeting().UpdateDialog(QStringLiteral("安娜: 下课前记得保存记录."));
                         QTimer::singleShot(300, [] {
                             if (QWidget *box = QApplication::activeModalWidget())
                                 QTest::mouseClick(box->findChild<QWidget *>(QStringLiteral("cmdNo")), Qt::LeftButton,
                                                   {}, QPoint(20, 10));
                         });
                         meet->close();
                     }
                 }
             });
             main->MDIForm_Load();
             main->move(200, 30);
             if (!QTest::qWaitForWindowExposed(main))
                 std::fprintf(stderr, "scene 24: the main window was not shown\n");
             main->activateWindow();
             QTest::qWait(300);
             main->menuBar()->actions().constFirst()->menu()->popup(
                 main->menuBar()->mapToGlobal(main->menuBar()->actionGeometry(main->menuBar()->actions().constFirst()).bottomLeft()));
             grab();
         }},
        // 25: the host's member list menu names whom each ban keeps out.
        {QStringLiteral("25"), [] {
             Meeting2 m;
             m.open();
             m.host->activateWindow();
             selectRow(m.host, QStringLiteral("鲍勃"));
             m.host->meeting().kick(true);
             QTest::qWait(300);
             QListView *list = m.host->www()->lstConnections();
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 40), list->viewport()->mapToGlobal(QPoint(20, 40)));
             QApplication::sendEvent(list->viewport(), &click);
             grab();
         }},
        // 12: the window at the scale given by QT_SCALE_FACTOR, with a meeting on it.
        {QStringLiteral("12"), [] {
             Meeting2 m;
             m.open();
             m.member->move(200, 30);
             m.host->hide();
             type(m.member->Frame1()->txtMessage(), QStringLiteral("边框都在."));
             QTest::qWait(300);
             grab();
         }},
    };
    return all;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication();
    // The build tree's catalogues: this program does not lie where tavelin does.
    auto *catalogue = new QTranslator(&app);
    if (catalogue->load(QLocale(), QStringLiteral("orbisk"), QStringLiteral("_"), QStringLiteral(ORBISK_CATALOGUE_DIR)))
        QCoreApplication::installTranslator(catalogue);
    if (argc != 3 || !scenes().count(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: newuser-shots SCENE FILE\n");
        return 2;
    }
    g_file = QString::fromLocal8Bit(argv[2]);
    g_dnsSd = discovery::systemDnsSd();
    QApplication::setQuitOnLastWindowClosed(false);
    const Scene scene = scenes().at(QString::fromLocal8Bit(argv[1]));
    QTimer::singleShot(0, [scene] {
        scene();
        // Quitting would close the windows, and a window with a board asks first: end at once.
        QTimer::singleShot(500, [] {
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
    return app.exec();
}
