// Encrypted meetings on real loopback sockets: plain and TLS members side by side on one port,
// the member's pin of its host, the host's key file, and what crosses the wire of a private line.
#include "meeting/hostidentity.h"
#include "meeting/meeting.h"
#include "meeting/pinstore.h"
#include "meeting/protocol.h"
#include "tests/meeting/peers.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A TCP relay between a member and its host that keeps every byte that passes either way.
class RecordingProxy : public QObject
{
public:
    // Each accepted member gets its own connection to the host. That socket is a child of the
    // member's, so both go together, and each handler has the opposite socket as its context.
    explicit RecordingProxy(quint16 hostPort) : m_hostPort(hostPort)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *member = m_server.nextPendingConnection();
            auto *host = new QTcpSocket(member);
            host->connectToHost(QHostAddress::LocalHost, m_hostPort);
            connect(member, &QTcpSocket::readyRead, host, [this, member, host] { relay(*member, *host); });
            connect(host, &QTcpSocket::readyRead, member, [this, member, host] { relay(*host, *member); });
            // Sends on what the member said before the host's side was up; without it, bytes that
            // came early would wait for the member's next readyRead.
            connect(host, &QTcpSocket::connected, member, [this, member, host] { relay(*member, *host); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Both directions in one array, in the order the relay read them.
    QByteArray wire;

private:
    void relay(QTcpSocket &from, QTcpSocket &to)
    {
        // Returns without reading, so the bytes stay in the buffer of the sending socket until a
        // later call can pass them on.
        if (to.state() != QAbstractSocket::ConnectedState)
            return;
        const QByteArray bytes = from.readAll();
        wire += bytes;
        to.write(bytes);
    }
    QTcpServer m_server;
    quint16 m_hostPort;
};

// Cuts off whatever stands before the tag and drops lines without it, so received logs and raw
// members' lines can be compared: "sckConnection(1): [Message]a" becomes "[Message]a".
QStringList messages(const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines) {
        const qsizetype tag = line.indexOf(QLatin1String("[Message]"));
        if (tag >= 0)
            kept << line.mid(tag);
    }
    return kept;
}

} // namespace

class TestTls : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void plainAndTlsMembersOnOnePort();
    void pins_data();
    void pins();
    void keyFileIsTheOwnersAlone();
    void privateLineUnreadableOnTheWire();
    void sealedOnTheSendWorkers();

private:
    void hostMeeting();
    std::unique_ptr<Meeting> tlsMember(const QString &name, quint16 port);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Meeting> m_host;
    RecordingPrompter m_prompter;
};

// Runs before each test function and each data row. The new empty directory carries over no key
// file and no pin, and rows with a plain host run with m_host null.
void TestTls::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_host.reset();
}

// The directory is set before hosting starts, so the host's key lives under "host", where pins()
// loads it again. Port 0 lets the system choose, hence callers ask listeningPort().
void TestTls::hostMeeting()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->setConfigDirectory(m_dir->filePath(QStringLiteral("host")));
    m_host->becomeHost(QStringLiteral("Ann"), 0);
}

// Returns while the member is still connecting, so callers wait on a roster. The directory bears
// the member's name, which gives each member pins of its own.
std::unique_ptr<Meeting> TestTls::tlsMember(const QString &name, quint16 port)
{
    auto member = std::make_unique<Meeting>(&m_prompter);
    member->setConfigDirectory(m_dir->filePath(name));
    member->connectToHost(QStringLiteral("127.0.0.1"), name, port);
    return member;
}

void TestTls::plainAndTlsMembersOnOnePort()
{
    hostMeeting();
    const quint16 port = quint16(m_host->listeningPort());
    auto bob = tlsMember(QStringLiteral("Bob"), port);
    // Waits for Bob before Cy dials, so that Bob is connection 1 and Cy connection 2; the checks
    // by number below depend on this order.
    QTRY_COMPARE(m_host->roster().count(), 2);
    const auto cy = joinRawMember(*m_host, port, QStringLiteral("Cy"), 2, true);
    QVERIFY(cy);
    QTRY_COMPARE(bob->roster().count(), 3);

    QVERIFY(bob->isEncrypted());
    // Compares the two ends: what Bob saw in the handshake must be what the host shows as its own.
    QCOMPARE(bob->fingerprint(), m_host->fingerprint());
    QCOMPARE(m_host->fingerprint().size(), 39); // eight groups of four, seven dashes
    QVERIFY(m_host->memberEncrypted(-1) && m_host->memberEncrypted(1) && !m_host->memberEncrypted(2));
    const RosterModel &roster = m_host->roster();
    for (int row = 0; row < roster.count(); ++row) {
        const QModelIndex index = roster.index(row);
        // At this point connection 2 is the one plain member, so a row is encrypted exactly when
        // its number is not 2. Dee, plain as well, joins only after this loop.
        QCOMPARE(index.data(RosterModel::EncryptedRole).toBool(), index.data(RosterModel::ConnectionRole).toInt() != 2);
    }

    // Lines from the host and from a plain member reach the encrypted and the plain listener
    // alike, in the same order; and what the encrypted member says reaches the plain ones.
    const auto dee = joinRawMember(*m_host, port, QStringLiteral("Dee"), 3, true);
    QVERIFY(dee);
    constexpr int Lines = 40;
    for (int k = 0; k < Lines; ++k) {
        const QString text = QStringLiteral("line %1 密谈").arg(k);
        if (k % 2 == 0)
            m_host->sendChat(QStringLiteral("Ann"), text, false);
        else
            dee->sendLine(protocol::messageLine(QStringLiteral("Dee: ") + text));
        if (k % 8 == 0)
            QTest::qWait(3);
    }
    QTRY_COMPARE(messages(cy->lines()).size(), Lines);
    // How the host's lines and Dee's interleave is not fixed, so the two listeners are compared
    // with each other and not with a prepared list.
    QTRY_COMPARE(messages(bob->lstReceived()), messages(cy->lines()));
    bob->sendChat(QStringLiteral("Bob"), QStringLiteral("over TLS"), false);
    QTRY_COMPARE(messages(cy->lines()).last(), protocol::messageLine(QStringLiteral("Bob: over TLS")));
    QTRY_COMPARE(messages(dee->lines()).last(), protocol::messageLine(QStringLiteral("Bob: over TLS")));
}

// A pin or an announced fingerprint each tell Bob what to expect of the host, and either one is
// enough to make a plain host a downgrade. With neither, a plain host is joined in plain.
void TestTls::pins_data()
{
    QTest::addColumn<QString>("pinned");    // "host": the host's own, "other": another, "": none
    QTest::addColumn<QString>("announced"); // likewise
    QTest::addColumn<bool>("plainHost");    // the host knows no TLS: it closes a handshake
    QTest::addColumn<bool>("answersPlain"); // or answers it with a line and stays
    QTest::addColumn<int>("reason");        // -1: joined
    using Reason = PinRefusal::Reason;
    QTest::newRow("first use") << "" << "" << false << false << -1;
    QTest::newRow("same") << "host" << "host" << false << false << -1;
    QTest::newRow("changed") << "other" << "" << false << false << int(Reason::Changed);
    QTest::newRow("announced differs") << "" << "other" << false << false << int(Reason::AnnouncedDiffers);
    QTest::newRow("plain host never pinned") << "" << "" << true << false << -1;
    QTest::newRow("downgrade") << "other" << "" << true << false << int(Reason::Downgrade);
    QTest::newRow("downgrade answered in plain") << "other" << "" << true << true << int(Reason::Downgrade);
    QTest::newRow("announced, now plain") << "" << "other" << true << false << int(Reason::Downgrade);
}

// Sets up what Bob knows beforehand, lets him connect, then checks either the join or the refusal,
// and in both cases what the pin store holds afterwards.
void TestTls::pins()
{
    QFETCH(QString, pinned);
    QFETCH(QString, announced);
    QFETCH(bool, plainHost);
    QFETCH(bool, answersPlain);
    QFETCH(int, reason);

    RawHost oldHost;
    oldHost.answersHandshake = answersPlain;
    quint16 port = oldHost.port();
    // Stays empty for a plain host, so the same comparisons below then ask that nothing was
    // presented and nothing pinned.
    QByteArray hostFingerprint;
    if (!plainHost) {
        hostMeeting();
        port = quint16(m_host->listeningPort());
        HostIdentity identity;
        // Reads the key that hostMeeting() has just put to use, from the same directory, to learn
        // the full fingerprint independently of the running meeting.
        QVERIFY(identity.loadOrCreate(m_dir->filePath(QStringLiteral("host"))));
        hostFingerprint = identity.fingerprint();
    }
    const QByteArray other = HostIdentity::fingerprintOf("another host");
    const QString pins = m_dir->filePath(QStringLiteral("Bob"));
    // Works on the directory that becomes Bob's own, so a pin placed here is one he finds, and
    // what he pins can be read back here.
    PinStore store(pins);
    // check() doubles as the way to plant a pin: with nothing stored for this address and port, it
    // accepts the fingerprint and keeps it.
    if (!pinned.isEmpty())
        QVERIFY(store.check(QStringLiteral("127.0.0.1"), port, pinned == "host" ? hostFingerprint : other, {}, nullptr));

    Meeting bob(&m_prompter);
    bob.setConfigDirectory(pins);
    // The announcement takes the short written form, while the pin store deals in the full bytes.
    if (!announced.isEmpty())
        bob.setAnnouncedFingerprint(QStringLiteral("127.0.0.1"), port,
                                    HostIdentity::shortForm(announced == "host" ? hostFingerprint : other));
    // Has to be listening before the connection starts, or a quick refusal would be missed.
    QSignalSpy refused(&bob, &Meeting::hostIdentityRefused);
    bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), port);
    if (reason < 0) {
        if (plainHost)
            QTRY_VERIFY(oldHost.lines().contains(QStringLiteral("[Joined]Bob")));
        else
            QTRY_COMPARE(m_host->roster().count(), 2);
        QCOMPARE(bob.isEncrypted(), !plainHost);
        QVERIFY(refused.isEmpty());
        // The first fingerprint seen is the one pinned from now on.
        QCOMPARE(store.pinned(QStringLiteral("127.0.0.1"), port), pinned == "other" ? other : hostFingerprint);
        return;
    }
    QTRY_COMPARE(refused.size(), 1);
    const auto refusal = refused.first().first().value<PinRefusal>();
    QCOMPARE(int(refusal.reason), reason);
    QCOMPARE(refusal.port, int(port));
    QCOMPARE(refusal.presented, HostIdentity::shortForm(hostFingerprint));
    // A refusal names a pin only where one was stored. In the row "announced differs" the expected
    // value is the short form of nothing, although an announcement existed.
    QCOMPARE(refusal.pinned, HostIdentity::shortForm(pinned.isEmpty() ? QByteArray() : other));
    QCOMPARE(bob.role(), Meeting::Role::Idle);
    // Refused before any line was sent: the host never saw a join, and the pin stays.
    QTest::qWait(100);
    // That something did not happen cannot be waited for, so the fixed pause gives a late join the
    // time to show. A roster of one is the host alone.
    if (plainHost)
        QVERIFY(oldHost.lines().isEmpty());
    else
        QCOMPARE(m_host->roster().count(), 1);
    // A refusal must neither replace the old pin nor add one: "changed" still holds the other
    // fingerprint, and "announced differs" holds none.
    QCOMPARE(store.pinned(QStringLiteral("127.0.0.1"), port), pinned.isEmpty() ? QByteArray() : other);
    // forget() reports whether there was a pin to remove, which confirms the stored state a second
    // way.
    QVERIFY(store.forget(QStringLiteral("127.0.0.1"), port) == !pinned.isEmpty());
}

void TestTls::keyFileIsTheOwnersAlone()
{
    HostIdentity first;
    QVERIFY(first.loadOrCreate(m_dir->path()));
    const QString path = first.filePath();
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The mask leaves out the execute bits and the separate flags Qt sets for the current user,
    // which would otherwise upset the comparison.
    QCOMPARE(QFile::permissions(path) & (others | ownerOnly), ownerOnly);
    // A file made readable by others is made the owner's alone again, and still the same key.
    QVERIFY(QFile::setPermissions(path, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    HostIdentity again;
    // Loading has to repair the permissions and keep the key; a newly made key would change the
    // fingerprint and break the pins members already hold.
    QVERIFY(again.loadOrCreate(m_dir->path()));
    QCOMPARE(QFile::permissions(path) & (others | ownerOnly), ownerOnly);
    QCOMPARE(again.fingerprint(), first.fingerprint());
    // These are the raw bytes; Meeting::fingerprint() in the first test gives the 39-character
    // written form.
    QCOMPARE(again.fingerprint().size(), 32);
    QVERIFY(QFile::exists(path));
}

void TestTls::privateLineUnreadableOnTheWire()
{
    hostMeeting();
    // Bob dials the proxy's port and not the host's, so his whole connection, handshake and join
    // included, passes through the recording.
    RecordingProxy proxy(quint16(m_host->listeningPort()));
    auto bob = tlsMember(QStringLiteral("Bob"), proxy.port());
    QTRY_COMPARE(m_host->roster().count(), 2);
    // Bob's own roster must have the host in it as well, or there would be no row -1 for him to
    // select below.
    QTRY_COMPARE(bob->roster().count(), 2);
    QVERIFY(bob->isEncrypted());

    const QString secret = QStringLiteral("密谈 the exam answers are 42");
    // A private line goes to the selected rows. rowOf() turns a connection number into a row: 1 is
    // Bob, and -1 is the host in Bob's list.
    m_host->roster().setSelected(m_host->roster().rowOf(1), true);
    QVERIFY(m_host->sendChat(QStringLiteral("Ann"), secret, true));
    bob->roster().setSelected(bob->roster().rowOf(-1), true);
    QVERIFY(bob->sendChat(QStringLiteral("Bob"), secret + QStringLiteral(" too"), true));
    // Waiting until both boards show the text proves that it crossed the wire and could be read at
    // the ends, before the recording is searched for it.
    QTRY_VERIFY(bob->boardText().contains(secret));
    QTRY_VERIFY(m_host->boardText().contains(secret + QStringLiteral(" too")));

    // An empty recording would pass each of the searches below, so it is ruled out first.
    QVERIFY(!proxy.wire.isEmpty());
    QVERIFY(!proxy.wire.contains(gbk(secret)));
    // The ASCII part is searched for on its own as well, because its bytes do not depend on how
    // the Chinese characters are encoded.
    QVERIFY(!proxy.wire.contains("exam answers"));
    QVERIFY(!proxy.wire.contains("[Joined]"));
}

// A tick of many writes is spread over the send workers, which seal each TLS line on their own
// thread: every member still gets every line, whole and in order.
void TestTls::sealedOnTheSendWorkers()
{
    hostMeeting();
    m_host->setSendShareTime(std::chrono::microseconds(0));
    Admission::Limits limits;
    limits.membersPerAddress = limits.members; // all from this machine
    m_host->setAdmissionLimits(limits);
    // Share time and limits are set before the first member dials, so they hold for all 40.
    const quint16 port = quint16(m_host->listeningPort());
    constexpr int Members = 40;
    std::vector<std::unique_ptr<Meeting>> members;
    for (int k = 0; k < Members; ++k)
        members.push_back(tlsMember(QStringLiteral("m%1").arg(k), port));
    // The roster counts the host too, hence 41. The longer timeout allows for 40 handshakes with
    // both ends in this one process.
    QTRY_COMPARE_WITH_TIMEOUT(m_host->roster().count(), Members + 1, 20000);
    // Lets the traffic of joining drain first, so the chat lines start from an empty queue.
    QTRY_COMPARE(m_host->queue().isEmpty(), true);
    QStringList said;
    for (int k = 0; k < 30; ++k) {
        m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("to all %1 密谈").arg(k), false);
        said << protocol::messageLine(QStringLiteral("Ann: to all %1 密谈").arg(k));
    }
    for (const auto &member : members) {
        // Compares whole lists, so a lost, doubled, damaged or misplaced line fails. Thirty lines
        // to 40 members make 1200 deliveries; while the first member is waited for, the event loop
        // serves the others too.
        QTRY_COMPARE(messages(member->lstReceived()), said);
        QVERIFY(member->isEncrypted());
    }
}

// The meetings need an event loop but no windows, so a QCoreApplication is enough and no display
// is required.
QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
