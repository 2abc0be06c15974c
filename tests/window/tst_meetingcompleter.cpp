// The address box's popup of meetings found on the network (a stand-in network): what it lists
// and how, what choosing puts into txtIP, the port a chosen meeting is joined on, and that it
// stays away while a meeting is open. Typing an address by hand connects on this copy's port.

#include "answers.h"

#include "discovery/fakednssd.h"
#include "meeting_window/connectionpanel.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingcompleter.h"
#include "meeting_window/preferences.h"
#include "meeting_window/rosterpanel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using discovery::MeetingEntry;

namespace {

QStringList shown(QCompleter *completer)
{
    QStringList labels;
    const QAbstractItemModel *model = completer->popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        labels << model->index(row, 0).data().toString();
    return labels;
}

} // namespace

class TestMeetingCompleter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void labels_data();
    void labels();
    void downListsEveryMeeting();
    void typingNarrowsTheList_data();
    void typingNarrowsTheList();
    void choosingFillsTheAddress();
    void chosenPortIsUsedForThatConnectionOnly();
    void addressTypedByHandUsesOwnPort();
    void hostFoundAndJoinedFromThePopup();
    void hostPresentingAnotherFingerprintThanAnnouncedRefused();
    void meetingSeenOnTwoInterfacesIsListedOnce();

private:
    // Every window's announcements say it is on loopback.
    std::shared_ptr<discovery::DnsSd> loopback()
    {
        return std::make_shared<discovery::FakeDnsSd>(m_network, QStringLiteral("127.0.0.1"));
    }
    QLineEdit *txtIP() const { return m_window->ss()->txtIP(); }
    MeetingCompleter *completer() const { return m_window->ss()->completer(); }

    QTemporaryDir m_config;
    discovery::FakeNetwork m_network;
    BoxAnswers *m_boxes = nullptr;
    frmMEET *m_window = nullptr;
};

void TestMeetingCompleter::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void TestMeetingCompleter::init()
{
    m_boxes = new BoxAnswers;
    m_window = new frmMEET(*m_boxes, loopback());
    m_window->www()->txtName()->setText(QStringLiteral("Bob")); // a blank name may not connect
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    gPort = DefaultPort;
    m_network.put(&m_network, {"Cid", "10.0.0.3", quint16(DefaultPort), 4});
    m_network.put(this, {"Ann", "10.0.0.1", 700, 2});
    txtIP()->setFocus();
}

void TestMeetingCompleter::cleanup()
{
    delete m_window;
    delete m_boxes;
    m_network.remove(&m_network);
    m_network.remove(this);
    gPort = DefaultPort;
}

void TestMeetingCompleter::labels_data()
{
    QTest::addColumn<MeetingEntry>("entry");
    QTest::addColumn<QString>("label");
    QTest::newRow("own port") << MeetingEntry{"Ann", "10.0.0.1", 600, 3} << "Ann  10.0.0.1  3 人";
    QTest::newRow("other port") << MeetingEntry{"Ann", "10.0.0.1", 700, 3} << "Ann  10.0.0.1:700  3 人";
    QTest::newRow("no count") << MeetingEntry{"Ann", "10.0.0.1", 600, -1} << "Ann  10.0.0.1";
}

void TestMeetingCompleter::labels()
{
    QFETCH(MeetingEntry, entry);
    QFETCH(QString, label);
    QCOMPARE(MeetingCompleter::label(entry, 600), label);
}

void TestMeetingCompleter::downListsEveryMeeting()
{
    QTest::keyClick(txtIP(), Qt::Key_Down);
    QTRY_VERIFY(completer()->popup()->isVisible());
    QCOMPARE(shown(completer()), (QStringList{"Ann  10.0.0.1:700  2 人", "Cid  10.0.0.3  4 人"}));
    // The list follows the network while it is open.
    m_network.put(this, {"Ann", "10.0.0.1", 700, 3});
    QCOMPARE(shown(completer()).value(0), QStringLiteral("Ann  10.0.0.1:700  3 人"));
    QTest::keyClick(completer()->popup(), Qt::Key_Escape);
    QVERIFY(!completer()->popup()->isVisible());
    QCOMPARE(txtIP()->text(), QString());
}

void TestMeetingCompleter::typingNarrowsTheList_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("name") << "ci" << QStringList{"Cid  10.0.0.3  4 人"};
    QTest::newRow("address") << "10.0.0." << QStringList{"Ann  10.0.0.1:700  2 人", "Cid  10.0.0.3  4 人"};
    QTest::newRow("port") << ":700" << QStringList{"Ann  10.0.0.1:700  2 人"};
}

void TestMeetingCompleter::typingNarrowsTheList()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, labels);
    QTest::keyClicks(txtIP(), typed);
    QTRY_VERIFY(completer()->popup()->isVisible());
    QCOMPARE(shown(completer()), labels);
    QCOMPARE(txtIP()->text(), typed);
}

void TestMeetingCompleter::choosingFillsTheAddress()
{
    QTest::keyClicks(txtIP(), "cid");
    QTRY_VERIFY(completer()->popup()->isVisible());
    QTest::keyClick(completer()->popup(), Qt::Key_Down);
    QTest::keyClick(completer()->popup(), Qt::Key_Return);
    QVERIFY(!completer()->popup()->isVisible());
    QCOMPARE(txtIP()->text(), QStringLiteral("10.0.0.3"));
    // Enter chose; it did not also connect.
    QVERIFY(m_window->ss()->cmdConnect()->isVisible());
}

void TestMeetingCompleter::chosenPortIsUsedForThatConnectionOnly()
{
    // A host on another port than this copy's; this copy's port has nobody listening.
    QTcpServer host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    m_network.put(this, {"Ann", "127.0.0.1", host.serverPort(), 1});
    QTest::keyClicks(txtIP(), "ann");
    QTRY_VERIFY(completer()->popup()->isVisible());
    QTest::keyClick(completer()->popup(), Qt::Key_Down);
    QTest::keyClick(completer()->popup(), Qt::Key_Return);
    QCOMPARE(txtIP()->text(), QStringLiteral("127.0.0.1"));
    QTest::mouseClick(m_window->ss()->cmdConnect(), Qt::LeftButton);
    QTRY_VERIFY(host.hasPendingConnections());
    QCOMPARE(gPort, DefaultPort);
    // While a meeting is open the popup is not offered.
    QVERIFY(!m_window->ss()->cmdConnect()->isVisible());
    QTest::keyClick(txtIP(), Qt::Key_Down);
    QVERIFY(!completer()->popup()->isVisible());
    QTest::mouseClick(m_window->ss()->cmdDisconnect(), Qt::LeftButton);
    // The next connection to the same address, typed by hand, goes to this copy's port.
    txtIP()->clear();
    QTest::keyClicks(txtIP(), "127.0.0.1");
    QCOMPARE(completer()->port(), DefaultPort);
}

void TestMeetingCompleter::addressTypedByHandUsesOwnPort()
{
    // The popup offers a meeting at that address on another port while the address is typed;
    // Enter with nothing highlighted connects on this copy's port.
    QTcpServer host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    gPort = host.serverPort();
    m_network.put(this, {"Ann", "127.0.0.1", quint16(gPort + 1), 2});
    QTest::keyClicks(txtIP(), "127.0.0.1");
    QTRY_VERIFY(completer()->popup()->isVisible());
    QTest::keyClick(completer()->popup(), Qt::Key_Return);
    QVERIFY(!completer()->popup()->isVisible());
    QTRY_VERIFY(host.hasPendingConnections());
    QCOMPARE(txtIP()->text(), QStringLiteral("127.0.0.1"));
}

void TestMeetingCompleter::hostFoundAndJoinedFromThePopup()
{
    // A second window hosts: its meeting shows in this window's popup and is joined from there.
    frmMEET host(*m_boxes, loopback());
    host.show();
    host.www()->txtName()->setText("Eve");
    gPort = 0; // any free port
    QTest::mouseClick(host.ss()->cmdHost(), Qt::LeftButton);
    const quint16 port = quint16(host.meeting().listeningPort());
    QVERIFY(port > 0);
    gPort = DefaultPort;
    QTest::keyClicks(txtIP(), "eve");
    QTRY_VERIFY(completer()->popup()->isVisible());
    QCOMPARE(shown(completer()), QStringList{QStringLiteral("Eve  127.0.0.1:%1  1 人").arg(port)});
    QTest::keyClick(completer()->popup(), Qt::Key_Down);
    QTest::keyClick(completer()->popup(), Qt::Key_Return);
    m_window->www()->txtName()->setText("Bob");
    QTest::keyClick(txtIP(), Qt::Key_Return); // Enter in the box connects, as the button does
    QTRY_COMPARE(host.meeting().roster().count(), 2);
    QTRY_COMPARE(m_network.entries().value(0).memberCount, 2);
    QCOMPARE(gPort, DefaultPort);
}

void TestMeetingCompleter::hostPresentingAnotherFingerprintThanAnnouncedRefused()
{
    Meeting host;
    host.becomeHost(QStringLiteral("Eve"), 0);
    const quint16 port = quint16(host.listeningPort());
    // Somebody announces a meeting at that address and port under another fingerprint.
    m_network.put(this, {"Eve", "127.0.0.1", port, 1, "0000-1111-2222-3333-4444-5555-6666-7777"});
    gPort = port;
    m_window->www()->txtName()->setText("Bob");
    txtIP()->setText("127.0.0.1");
    QTest::mouseClick(m_window->ss()->cmdConnect(), Qt::LeftButton);
    QTRY_VERIFY(!m_boxes->texts().isEmpty());
    QVERIFY(m_boxes->texts().constLast().contains("0000-1111-2222-3333-4444-5555-6666-7777"));
    QVERIFY(m_boxes->texts().constLast().contains(host.fingerprint()));
    QCOMPARE(host.roster().count(), 1);
    gPort = DefaultPort;
}

// A host announces on every interface: its loopback and its LAN address come as two services of
// the same name and port. The popup lists the meeting once, at the address members can reach.
void TestMeetingCompleter::meetingSeenOnTwoInterfacesIsListedOnce()
{
    int loopback = 0;
    int lan = 0;
    m_network.put(&loopback, {"Eve", "127.0.0.1", 800, 1});
    m_network.put(&lan, {"Eve", "192.168.1.5", 800, 1});
    QTest::keyClick(txtIP(), Qt::Key_Down);
    QTRY_VERIFY(completer()->popup()->isVisible());
    QCOMPARE(shown(completer()), (QStringList{"Ann  10.0.0.1:700  2 人", "Cid  10.0.0.3  4 人",
                                              "Eve  192.168.1.5:800  1 人"}));
    QCOMPARE(completer()->announcedPort("192.168.1.5"), 800);
    QCOMPARE(completer()->announcedPort("10.0.0.9"), 0);
    m_network.remove(&lan);
    QCOMPARE(shown(completer()).value(2), QStringLiteral("Eve  127.0.0.1:800  1 人"));
    m_network.remove(&loopback);
    QCOMPARE(shown(completer()).size(), 2);
}

QTEST_MAIN(TestMeetingCompleter)
#include "tst_meetingcompleter.moc"
