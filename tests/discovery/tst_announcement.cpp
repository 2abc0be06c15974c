// What a hosting meeting announces on a stand-in network: published when hosting starts, the
// count following the roster, republished under a new name, withdrawn when hosting stops; and
// the member count and the host's fingerprint as the TXT record carries them.

#include "announcement/meetingannouncement.h"
#include "discovery/fakednssd.h"
#include "meeting/meeting.h"
#include "meeting/messageprompter.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using discovery::MeetingEntry;

namespace {


} // namespace

// Each test gets a fresh network, meeting and announcement from init(), so log positions and entry
// counts start from nothing.
class TestAnnouncement : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void memberCountRecord_data();
    void memberCountRecord();
    void fingerprintRecord_data();
    void fingerprintRecord();
    void hostingPublishesAndLeavingWithdraws();
    void countFollowsMembers();
    void hostRenamedIsPublishedAnew();
    void nothingWithoutHosting();

private:
    QTcpSocket *join(const QString &name);

    // Listed in order of dependence: the responder works on the network, and the announcement on
    // the meeting and an announcer from the responder.
    discovery::FakeNetwork *m_network = nullptr;
    discovery::FakeDnsSd *m_dnsSd = nullptr;
    Meeting *m_meeting = nullptr;
    MeetingAnnouncement *m_announcement = nullptr;
};

void TestAnnouncement::init()
{
    m_network = new discovery::FakeNetwork;
    // This address is what published entries carry as the host's.
    m_dnsSd = new discovery::FakeDnsSd(*m_network, QStringLiteral("10.0.0.7"));
    m_meeting = new Meeting; // its notices go to nobody
    m_announcement = new MeetingAnnouncement(*m_meeting, m_dnsSd->newAnnouncer());
}

void TestAnnouncement::cleanup()
{
    // Reverse order of creation, so nothing outlives an object it refers to.
    delete m_announcement;
    delete m_meeting;
    delete m_dnsSd;
    delete m_network;
}

// Joins as a bare socket speaking the meeting's line protocol, without a second Meeting. A failed
// connection still returns the socket, and the caller then fails on the member count. The sockets
// belong to the test object, so callers need not delete them.
QTcpSocket *TestAnnouncement::join(const QString &name)
{
    auto *socket = new QTcpSocket(this);
    socket->connectToHost(QHostAddress::LocalHost, quint16(m_meeting->listeningPort()));
    // Blocking here works although the server lives in the same thread: the system completes the
    // connection, and the meeting accepts it once the event loop runs.
    if (!socket->waitForConnected(5000))
        return socket;
    socket->write("[Joined]" + name.toLatin1() + "\r\n");
    return socket;
}

// Zero is a valid count, so anything unreadable, negative or under another key gives -1.
void TestAnnouncement::memberCountRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("count");
    QTest::newRow("count") << QByteArray("members=3") << 3;
    QTest::newRow("zero") << QByteArray("members=0") << 0;
    QTest::newRow("empty value") << QByteArray("members=") << -1;
    QTest::newRow("key only") << QByteArray("members") << -1;
    QTest::newRow("not a number") << QByteArray("members=three") << -1;
    QTest::newRow("negative") << QByteArray("members=-2") << -1;
    QTest::newRow("other key") << QByteArray("people=3") << -1;
}

void TestAnnouncement::memberCountRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(int, count);
    QCOMPARE(discovery::memberCountFromRecord(record), count);
    // Only valid counts have a record to be written back, and it must match byte for byte.
    if (count >= 0)
        QCOMPARE(discovery::membersRecord(count), record);
}

void TestAnnouncement::fingerprintRecord_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("fingerprint");
    QTest::newRow("short form") << QByteArray("fingerprint=AB12-CD34-EF56-7890") << "AB12-CD34-EF56-7890";
    QTest::newRow("empty value") << QByteArray("fingerprint=") << "";
    // One bad character rejects the whole value; the valid start AB12 is not kept.
    QTest::newRow("not hexadecimal") << QByteArray("fingerprint=AB12 <b>") << "";
    QTest::newRow("other key") << QByteArray("members=3") << "";
}

void TestAnnouncement::fingerprintRecord()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, fingerprint);
    QCOMPARE(discovery::fingerprintFromRecord(record), fingerprint);
    if (!fingerprint.isEmpty())
        QCOMPARE(discovery::fingerprintRecord(fingerprint), record);
}

void TestAnnouncement::hostingPublishesAndLeavingWithdraws()
{
    // Port 0 lets the system choose a free one, so the real port is read back afterwards.
    m_meeting->becomeHost(QStringLiteral("Ann"), 0);
    const int port = m_meeting->listeningPort();
    QVERIFY(port > 0);
    const QString fingerprint = m_meeting->fingerprint();
    QVERIFY(!fingerprint.isEmpty());
    // The count of 1 is the host alone.
    QCOMPARE(m_network->entries(), (QList<MeetingEntry>{{"Ann", "10.0.0.7", quint16(port), 1, fingerprint}}));
    m_meeting->leave();
    QVERIFY(m_network->entries().isEmpty());
    // The whole log is compared, so an extra publish or count update would fail too.
    QCOMPARE(m_network->log, (QStringList{QStringLiteral("publish Ann %1 1 %2").arg(port).arg(fingerprint), "withdraw"}));
}

void TestAnnouncement::countFollowsMembers()
{
    m_meeting->becomeHost(QStringLiteral("Ann"), 0);
    QTcpSocket *bob = join(QStringLiteral("Bob"));
    // Joining goes over real sockets, so the count is polled while events run. value(0) gives an
    // empty entry rather than failing if nothing is published.
    QTRY_COMPARE(m_network->entries().value(0).memberCount, 2);
    QTcpSocket *cid = join(QStringLiteral("Cid"));
    QTRY_COMPARE(m_network->entries().value(0).memberCount, 3);
    bob->disconnectFromHost();
    QTRY_COMPARE(m_network->entries().value(0).memberCount, 2);
    // Bob closes in an orderly way while Cid drops the connection at once; both must lower the
    // count.
    cid->abort();
    QTRY_COMPARE(m_network->entries().value(0).memberCount, 1);
    // Only the count changes: the meeting is published once and never taken back meanwhile.
    QCOMPARE(m_network->log.filter("publish").size(), 1);
    QVERIFY(!m_network->log.contains("withdraw"));
    // mid(1) skips the publish line. Each step is logged once, with no repeats.
    QCOMPARE(m_network->log.mid(1), (QStringList{"count 2", "count 3", "count 2", "count 1"}));
}

void TestAnnouncement::hostRenamedIsPublishedAnew()
{
    m_meeting->becomeHost(QStringLiteral("Ann"), 0);
    m_meeting->rename(QStringLiteral("Anna"));
    // Read without waiting for events, so the rename must reach the network before rename()
    // returns. A single entry means the old name is gone.
    const QList<MeetingEntry> entries = m_network->entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].name, QStringLiteral("Anna"));
    QCOMPARE(entries[0].memberCount, 1);
}

void TestAnnouncement::nothingWithoutHosting()
{
    // A member announces nothing, and neither does a host whose port is taken.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::Any));
    // The plain server only accepts the connection, which is enough to show that the member really
    // connected while nothing was announced.
    m_meeting->connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), other.serverPort());
    QTRY_VERIFY(other.hasPendingConnections());
    m_meeting->leave();
    // The port is still held by the other server, so hosting can't start and bHost() stays false.
    m_meeting->becomeHost(QStringLiteral("Ann"), other.serverPort());
    QVERIFY(!m_meeting->bHost());
    // Checked once at the end, so the empty log covers both the member and the failed host.
    QVERIFY(m_network->log.isEmpty());
}

// No widgets are used, so a core application is enough; its event loop serves the sockets.
QTEST_GUILESS_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
