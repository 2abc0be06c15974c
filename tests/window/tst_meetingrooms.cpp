// The meeting window's part in who is in the room: "出局" asks before it removes anybody and can
// keep them out, the member list's menu lifts a ban, locks the meeting and sets its code (which a
// member's window then asks for), a host that changed its identity is refused with both
// fingerprints until its pin is forgotten, and a blank own name may neither host nor connect.
#include "twowindows.h"

#include "meeting_window/codedialog.h"
#include "meeting_window/connectionpanel.h"
#include "meeting_window/pinnedhosts.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/preferences.h"
#include "meeting_window/rosterpanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QListView>
#include <QTest>

namespace {

// Opens the member list's menu as a right click does and picks the entry that begins with text.
void chooseFromRosterMenu(frmMEET *window, const QString &text)
{
    QListView *roster = window->www()->lstConnections();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), roster->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(roster->viewport(), &click);
    auto *menu = roster->findChild<QMenu *>(QStringLiteral("mnuRoster"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(text))
            chosen = action;
    }
    QVERIFY2(chosen, qPrintable(text));
    chosen->trigger();
    menu->hide();
}

// The code dialog open in window, once it is there; null when none opens.
CodeDialog *codeDialog(frmMEET *window)
{
    CodeDialog *dialog = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        dialog = window->findChild<CodeDialog *>(QStringLiteral("dlgMeetingCode"));
        return dialog && dialog->isVisible();
    });
    return shown ? dialog : nullptr;
}

// Types code into the dialog of window and presses its OK button.
void giveCode(frmMEET *window, const QString &code)
{
    CodeDialog *dialog = codeDialog(window);
    QVERIFY(dialog);
    QCOMPARE(dialog->codeEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog->codeEdit(), code);
    QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
}

} // namespace

class TestMeetingRooms : public TwoWindows
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void kickAsks_data();
    void kickAsks();
    void liftedBanAndLock();
    void meetingCodeAskedFor();
    void changedHostRefusedUntilForgotten();
    void givenName_data();
    void givenName();
    void blankNameRefused_data();
    void blankNameRefused();

private:
    void connectMember();
};

void TestMeetingRooms::initTestCase()
{
    setUp();
}

void TestMeetingRooms::init()
{
    open();
}

void TestMeetingRooms::cleanup()
{
    close();
}

void TestMeetingRooms::connectMember()
{
    QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
}

void TestMeetingRooms::kickAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kicked");
    QTest::addColumn<QStringList>("banned");
    QTest::newRow("取消 (and Esc): nobody is removed") << 2 << false << QStringList{};
    QTest::newRow("请出: removed") << 64 << true << QStringList{};
    QTest::newRow("请出并禁止: removed and kept out") << 8 << true << QStringList{"127.0.0.1"};
}

void TestMeetingRooms::kickAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, kicked);
    QFETCH(QStringList, banned);
    openMeeting();
    selectByName(m_host, "Bob");
    m_boxes->answers << answer;
    QTest::mouseClick(m_host->www()->cmdKick(), Qt::LeftButton);

    QCOMPARE(m_boxes->asked.size(), 1);
    const MessageBoxRequest &question = m_boxes->asked.constFirst();
    QVERIFY2(question.text.contains(QStringLiteral("Bob (127.0.0.1)")), qPrintable(question.text));
    QVERIFY(question.text.contains(QStringLiteral("挡住这个地址; 本程序换了地址再来也挡住")));
    // 是, 否, 取消 captioned as what they do; 取消 the default and Esc's; a question.
    QCOMPARE(int(question.flags), 0x20 | 0x80 | 0x400 | 0x8000);
    QCOMPARE(question.captions, (QStringList{"请出(&K)", "请出并禁止", "取消(&C)"}));
    QCOMPARE(names(m_host), kicked ? QStringList{"Ann"} : (QStringList{"Ann", "Bob"}));
    QCOMPARE(m_host->meeting().bans().addresses(), banned);
    if (!kicked)
        return;
    QVERIFY(status(m_host).endsWith(banned.isEmpty() ? "Kicked Bob." : "Kicked Bob.\nBanned 127.0.0.1."));
    QTRY_VERIFY(status(m_member).endsWith("Disconnected.\n" + Meeting::endedStatus()));

    // Bob tries again: kept out, the host's status box names the address; else back in.
    connectMember();
    if (banned.isEmpty()) {
        QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bob"}));
    } else {
        QTRY_VERIFY(status(m_host).endsWith("Refused Bob (127.0.0.1): banned."));
        QTRY_VERIFY(status(m_member).endsWith("Disconnected.\n" + Meeting::refusedStatus()));
        QVERIFY(board(m_member).endsWith("*Ann*: 主机已禁止来自您这台电脑的连接, 无法加入."));
        QCOMPARE(names(m_host), QStringList{"Ann"});
    }
}

void TestMeetingRooms::liftedBanAndLock()
{
    openMeeting();
    selectByName(m_host, "Bob");
    m_boxes->answers << 8;
    QTest::mouseClick(m_host->www()->cmdKick(), Qt::LeftButton);
    QCOMPARE(m_host->meeting().bans().addresses(), QStringList{"127.0.0.1"});
    QTRY_VERIFY(status(m_member).endsWith("Disconnected.\n" + Meeting::endedStatus()));

    chooseFromRosterMenu(m_host, QStringLiteral("解除禁止 Bob (127.0.0.1)"));
    QVERIFY(m_host->meeting().bans().addresses().isEmpty());
    QVERIFY(status(m_host).endsWith("Unbanned Bob (127.0.0.1)."));
    connectMember();
    QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bob"}));

    // Locked from the same menu: Bob stays, and nobody new gets in until it is opened again.
    chooseFromRosterMenu(m_host, QStringLiteral("锁定会议"));
    QVERIFY(m_host->meeting().bans().isLocked());
    QVERIFY(status(m_host).endsWith("Meeting locked: new connections are refused."));
    frmMEET late(*m_boxes); // reads the port from the preferences, as every new window does
    gPort = m_host->meeting().listeningPort();
    late.www()->txtName()->setText("Cy");
    late.ss()->txtIP()->setText("127.0.0.1");
    QTest::mouseClick(late.ss()->cmdConnect(), Qt::LeftButton);
    QTRY_VERIFY(status(m_host).endsWith("Refused 127.0.0.1: the meeting is locked."));
    chooseFromRosterMenu(m_host, QStringLiteral("锁定会议"));
    QVERIFY(!m_host->meeting().bans().isLocked());
    QTRY_VERIFY(status(&late).endsWith("Disconnected.\n" + Meeting::refusedStatus()));
    QVERIFY(board(&late).endsWith("*Ann*: 会议已锁定, 不接受新的连接, 无法加入."));
    QTest::mouseClick(late.ss()->cmdConnect(), Qt::LeftButton);
    QTRY_COMPARE(names(m_host), (QStringList{"Ann", "Bob", "Cy"}));
}

// Bob asks for a name in use, at joining or by renaming: the host tells him the one he got, his
// name box shows it and his lines go out with it; once he has left the box asks for his own again.
void TestMeetingRooms::givenName_data()
{
    QTest::addColumn<bool>("renaming");
    QTest::newRow("joining") << false;
    QTest::newRow("renaming") << true;
}

void TestMeetingRooms::givenName()
{
    QFETCH(bool, renaming);
    hostOnAFreePort();
    m_member->www()->txtName()->setText(renaming ? "Bob" : "Ann");
    m_member->ss()->txtIP()->setText("127.0.0.1");
    connectMember();
    QLineEdit *box = m_member->www()->txtName();
    if (renaming) {
        QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
        box->setText("ann");
        QTest::keyClick(box, Qt::Key_Return);
    }
    const QString given = renaming ? QStringLiteral("ann (2)") : QStringLiteral("Ann (2)");
    QTRY_COMPARE(box->text(), given);
    QTRY_VERIFY(board(m_member).endsWith(
        QStringLiteral("*Ann*: 您要的名字 \"%1\" 已有人使用, 在本次会议中您的名字是 \"%2\".")
            .arg(renaming ? "ann" : "Ann", given)));
    QTest::keyClicks(m_member->Frame1()->txtMessage(), "hi");
    QTest::mouseClick(m_member->Frame1()->cmdSend(), Qt::LeftButton);
    QVERIFY(board(m_member).endsWith("\n" + given + ": hi"));
    QTRY_COMPARE(board(m_host), given + ": hi");

    QTest::mouseClick(m_member->ss()->cmdDisconnect(), Qt::LeftButton);
    QCOMPARE(box->text(), renaming ? QStringLiteral("ann") : QStringLiteral("Ann"));
}

void TestMeetingRooms::blankNameRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    for (const char *how : {"host", "connect", "enter"}) {
        QTest::addRow("empty, %s", how) << "" << how;
        QTest::addRow("spaces, %s", how) << "   " << how;
    }
}

void TestMeetingRooms::blankNameRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, how);
    gPort = 0;
    m_member->www()->txtName()->setText(name);
    m_member->ss()->txtIP()->setText("127.0.0.1");
    if (how == "host")
        QTest::mouseClick(m_member->ss()->cmdHost(), Qt::LeftButton);
    else if (how == "connect")
        QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
    else
        QTest::keyClick(m_member->ss()->txtIP(), Qt::Key_Return);
    QCOMPARE(m_boxes->texts(), QStringList{"请先在\"您的大名\"中填写您的名字"});
    QCOMPARE(int(m_boxes->asked.constFirst().flags), 4);
    // Nothing started: the window is as it was.
    QCOMPARE(status(m_member), QString());
    QVERIFY(m_member->ss()->cmdHost()->isVisible());
    QVERIFY(!m_member->meeting().bHost());
    QVERIFY(!m_member->meeting().bConnected());
}


void TestMeetingRooms::meetingCodeAskedFor()
{
    hostOnAFreePort();
    chooseFromRosterMenu(m_host, QStringLiteral("设置会议码"));
    CodeDialog *set = codeDialog(m_host);
    QVERIFY(set);
    QVERIFY(!set->buttons()->button(QDialogButtonBox::Ok)->isEnabled()); // no code yet
    QTest::mouseClick(set->showToggle(), Qt::LeftButton, {}, QPoint(6, set->showToggle()->height() / 2));
    QCOMPARE(set->codeEdit()->echoMode(), QLineEdit::Normal);
    QTest::keyClicks(set->codeEdit(), QStringLiteral("blue moon"));
    QTest::mouseClick(set->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(m_host->meeting().hasMeetingCode());

    m_member->www()->txtName()->setText("Bob");
    m_member->ss()->txtIP()->setText("127.0.0.1");
    QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
    giveCode(m_member, QStringLiteral("blue mood"));
    // Told it was wrong, and asked again.
    QTRY_VERIFY(status(m_member).contains(QStringLiteral("The meeting code was wrong.")));
    giveCode(m_member, QStringLiteral("blue moon"));
    QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
    QVERIFY(!status(m_host).contains(QStringLiteral("blue moon")));
}


void TestMeetingRooms::changedHostRefusedUntilForgotten()
{
    QTemporaryDir first;
    QTemporaryDir second;
    auto host = std::make_unique<Meeting>();
    host->setConfigDirectory(first.path());
    host->becomeHost(QStringLiteral("Ann"), 0);
    const int port = host->listeningPort();
    const QString pinned = host->fingerprint();
    const auto connectBob = [this, port] {
        m_member->www()->txtName()->setText("Bob");
        m_member->ss()->txtIP()->setText("127.0.0.1");
        gPort = port;
        QTest::mouseClick(m_member->ss()->cmdConnect(), Qt::LeftButton);
    };
    connectBob();
    QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
    QTest::mouseClick(m_member->ss()->cmdDisconnect(), Qt::LeftButton);

    // Another host on the same address and port, with another key.
    host = std::make_unique<Meeting>();
    host->setConfigDirectory(second.path());
    host->becomeHost(QStringLiteral("Ann"), port);
    QCOMPARE(host->listeningPort(), port);
    const QString presented = host->fingerprint();
    QVERIFY(presented != pinned);
    connectBob();
    QTRY_VERIFY(!m_boxes->texts().isEmpty() && m_boxes->texts().constLast().contains(presented));
    QVERIFY(m_boxes->texts().constLast().contains(pinned));
    QCOMPARE(host->roster().count(), 1);

    // Forgotten among the remembered hosts, it is joined and pinned anew.
    PinnedHostsDialog pins;
    pins.show();
    const QString where = QStringLiteral("127.0.0.1 端口 %1\n").arg(port);
    const QList<QListWidgetItem *> found = pins.hosts()->findItems(where, Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    QVERIFY(found.constFirst()->text().contains(pinned));
    QTest::mouseClick(pins.hosts()->viewport(), Qt::LeftButton, {}, pins.hosts()->visualItemRect(found.constFirst()).center());
    QTest::mouseClick(pins.forgetButton(), Qt::LeftButton);
    QVERIFY(pins.hosts()->findItems(where, Qt::MatchStartsWith).isEmpty());
    QTRY_COMPARE(m_member->meeting().role(), Meeting::Role::Idle);
    connectBob();
    QTRY_COMPARE(names(m_member), (QStringList{"Ann", "Bob"}));
}

QTEST_MAIN(TestMeetingRooms)
#include "tst_meetingrooms.moc"
