// Coming back: a member of this program that loses its meeting connects again by itself and
// is back under its name with what it missed, once; a plain member rejoins as it always did.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "tests/meeting/peers.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace protocol;

namespace {

qsizetype countOf(const QStringList &lines, const QString &line)
{
    return lines.count(line);
}

// A member speaking the extension lines by hand: it can then hold two connections at once.
struct TokenMember
{
    std::unique_ptr<RawMember> raw;
    QString token;
    qsizetype tokenAt = -1; // the line of the token in what arrived

    bool join(quint16 port, const QString &name, qint64 received, const QString &presented)
    {
        raw = std::make_unique<RawMember>(port);
        if (!raw->connected)
            return false;
        raw->sendLine(batchLine());
        raw->sendLine(resumeRequestLine(received, presented));
        raw->join(name);
        return QTest::qWaitFor([&] { return tokenLine() >= 0; }, 5000);
    }
    qsizetype tokenLine()
    {
        const QStringList lines = raw->lines();
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (lines[k].startsWith(TagResume) && lines[k].size() > TagResume.size()) {
                token = lines[k].mid(TagResume.size());
                return tokenAt = k;
            }
        }
        return -1;
    }
    // Lines that arrived after the token's line.
    QStringList afterToken() const { return raw->lines().mid(tokenAt + 1); }
};

} // namespace

class TestMeetingRejoin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void memberIsBackAfterTheHostRestarts();
    void rejoinTakesOverAHeldPlace();
    void plainMemberRejoinsAsBefore();
    void plainHostAdmitsAndReadmits();
    void triesStop_data();
    void triesStop();
    void bannedTokenKeepsOutAnotherAddress();

private:
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
    RecordingPrompter m_prompter;
};

void TestMeetingRejoin::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingRejoin::cleanup()
{
    m_host.reset();
}

void TestMeetingRejoin::memberIsBackAfterTheHostRestarts()
{
    Meeting bob(&m_prompter);
    bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), m_port);
    QTRY_COMPARE(bob.roster().count(), 2);
    m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("before"), false);
    QTRY_VERIFY(bob.boardText().endsWith(QStringLiteral("Ann: before")));

    // The host's process goes away without a word and comes back on the same port.
    m_host.reset();
    QTRY_VERIFY(bob.isRejoining());
    QVERIFY(bob.statusText().endsWith(QStringLiteral("正在重新连接…")));
    // A line typed meanwhile is refused, not shown as said and lost: it stays to be sent again.
    QVERIFY(!bob.sendChat(QStringLiteral("Bob"), QStringLiteral("while away"), false));
    QVERIFY(!bob.boardText().contains(QStringLiteral("while away")));
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), m_port);
    QCOMPARE(m_host->listeningPort(), int(m_port));

    QTRY_VERIFY_WITH_TIMEOUT(m_host->roster().namesExcept(-1).contains(QStringLiteral("Bob")), 10000);
    QTRY_VERIFY(!bob.isRejoining());
    QCOMPARE(bob.role(), Meeting::Role::Member);
    QVERIFY(bob.statusText().endsWith(QStringLiteral("Bob joined.\r\n已重新连接.")));
    QTRY_COMPARE(rosterOf(bob), rosterOf(*m_host));
    m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("after"), false);
    QTRY_VERIFY(bob.boardText().endsWith(QStringLiteral("Ann: after")));
    QCOMPARE(bob.boardText(), QStringLiteral("Ann: before\r\nAnn: after"));
}

void TestMeetingRejoin::rejoinTakesOverAHeldPlace()
{
    auto cy = joinRawMember(*m_host, m_port, QStringLiteral("Cy"), 1, true);
    QVERIFY(cy);
    TokenMember first;
    QVERIFY(first.join(m_port, QStringLiteral("Bob"), 0, QString()));
    QVERIFY(!first.token.isEmpty());
    // Renamed since it joined: it comes back under the name it has now.
    first.raw->sendLine(changeNameLine(QStringLiteral("Rob")));
    QTRY_COMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Cy:1", "Rob:2"}));
    m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("seen"), false);
    m_host->sendStroke(QLineF(1, 1, 2, 2), 0);
    QTRY_VERIFY(first.raw->lines().contains(strokeLine(QLineF(1, 1, 2, 2), 0)));
    QTRY_VERIFY(m_host->queue().isEmpty());
    // What it has taken so far; the lines after are lost with its connection, as far as it knows.
    const qint64 received = first.afterToken().size();
    m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("missed"), false);
    m_host->sendStroke(QLineF(3, 3, 4, 4), 0);
    QTRY_VERIFY(first.raw->lines().contains(strokeLine(QLineF(3, 3, 4, 4), 0)));
    const QStringList cyBefore = cy->lines();

    // It comes back on a new connection while the host still holds the old one.
    TokenMember second;
    QVERIFY(second.join(m_port, QStringLiteral("Bob"), received, first.token));
    QCOMPARE(second.token, first.token);
    QTRY_VERIFY(!first.raw->isConnected());
    QTRY_COMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Cy:1", "Rob:3"}));
    QTRY_VERIFY(m_host->queue().isEmpty());
    const QStringList got = second.afterToken();
    QCOMPARE(countOf(got, messageLine(QStringLiteral("Ann: missed"))), 1);
    QCOMPARE(countOf(got, strokeLine(QLineF(3, 3, 4, 4), 0)), 1);
    QCOMPARE(countOf(got, messageLine(QStringLiteral("Ann: seen"))), 0);
    QCOMPARE(countOf(got, strokeLine(QLineF(1, 1, 2, 2), 0)), 0);
    for (const QString &line : got)
        QVERIFY2(!line.startsWith(TagJoined), qPrintable(line));
    // The others see the entry's new index only: no departure, no join.
    const QStringList cyNow = cy->lines().mid(cyBefore.size());
    QVERIFY(cyNow.contains(peopleLine(3, QStringLiteral("Rob"))));
    for (const QString &line : cyNow)
        QVERIFY2(!line.startsWith(TagDisconnected) && !line.startsWith(TagJoined), qPrintable(line));
    QVERIFY(!m_host->statusText().contains(QStringLiteral("disconnected")));
}

void TestMeetingRejoin::plainMemberRejoinsAsBefore()
{
    m_host->sendStroke(QLineF(1, 1, 2, 2), 0);
    auto bob = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1, true);
    QVERIFY(bob);
    bob->reset();
    QTRY_VERIFY(m_host->statusText().endsWith(QStringLiteral("Bob disconnected.")));
    auto again = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1, true);
    QVERIFY(again);
    QTRY_VERIFY(again->lines().contains(strokeLine(QLineF(1, 1, 2, 2), 0)));
    for (const QString &line : again->lines())
        QVERIFY2(!line.startsWith(TagResume), qPrintable(line));
    QVERIFY(m_host->statusText().endsWith(QStringLiteral("Bob joined.")));
}

void TestMeetingRejoin::plainHostAdmitsAndReadmits()
{
    // A host that knows only the documented tags: it answers "[Joined]" and the roster.
    RawHost host;
    Meeting bob(&m_prompter);
    bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), host.port());
    const QStringList join{batchLine(), resumeRequestLine(0, QString()), joinedLine(QStringLiteral("Bob"))};
    QTRY_COMPARE(host.lines(), join);
    host.sendLine(joinedLine(QStringLiteral("Bob")));
    host.sendLine(newNameListLine());
    host.sendLine(peopleLine(-1, QStringLiteral("Ann")));
    host.sendLine(peopleLine(1, QStringLiteral("Bob")));
    QTRY_COMPARE(rosterOf(bob), (QStringList{"Ann:-1", "Bob:1"}));
    QCOMPARE(bob.role(), Meeting::Role::Member);

    // It goes away; Bob comes back with nothing to present, as a plain member would join.
    host.bytes.clear();
    resetConnection(*host.socket());
    QTRY_VERIFY(bob.isRejoining());
    QTRY_COMPARE_WITH_TIMEOUT(host.lines(), join, 10000);
}

void TestMeetingRejoin::triesStop_data()
{
    QTest::addColumn<bool>("kicked");
    QTest::newRow("断开连接 while trying") << false;
    QTest::newRow("kicked") << true;
}

void TestMeetingRejoin::triesStop()
{
    QFETCH(bool, kicked);
    Meeting bob(&m_prompter);
    bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), m_port);
    QTRY_COMPARE(bob.roster().count(), 2);
    if (kicked) {
        QVERIFY(m_host->kickMember(1, false));
        QTRY_COMPARE(bob.role(), Meeting::Role::Idle);
    } else {
        m_host.reset();
        QTRY_VERIFY(bob.isRejoining());
        bob.leave();
        QCOMPARE(bob.role(), Meeting::Role::Idle);
    }
    QVERIFY(!bob.isRejoining());
    QVERIFY(!bob.bConnected());
    if (kicked)
        QVERIFY(!bob.statusText().contains(QStringLiteral("正在重新连接…")));
}

// A banned member that comes back from another address of its machine with its token is
// refused there too, and that address is banned as well; a lifted ban lets it in again.
void TestMeetingRejoin::bannedTokenKeepsOutAnotherAddress()
{
    QHostAddress other;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            other = address;
    }
    if (other.isNull())
        QSKIP("this machine has no address but loopback");
    TokenMember bob;
    QVERIFY(bob.join(m_port, QStringLiteral("Bob"), 0, QString()));
    QTRY_VERIFY(m_host->roster().namesExcept(-1).contains(QStringLiteral("Bob")));
    for (const RosterEntry &entry : m_host->roster().entries()) {
        if (entry.text == QStringLiteral("Bob"))
            QVERIFY(m_host->kickMember(entry.itemData, true));
    }
    QCOMPARE(m_host->bans().addresses(), QStringList{"127.0.0.1"});

    RawMember back(m_port, other);
    QVERIFY(back.connected);
    back.sendLine(resumeRequestLine(0, bob.token));
    back.join(QStringLiteral("Bob"));
    QTRY_VERIFY(back.lines().contains(QStringLiteral("[Message]*Ann*: 主机已禁止来自您这台电脑的连接, 无法加入.")));
    QTRY_VERIFY(m_host->statusText().endsWith(QStringLiteral("Refused Bob (%1): banned.").arg(other.toString())));
    QCOMPARE(m_host->bans().addresses(), (QStringList{"127.0.0.1", other.toString()}));
    QVERIFY(!m_host->roster().namesExcept(-1).contains(QStringLiteral("Bob")));

    // Without the token, or once the ban is lifted, the address is as any other.
    QVERIFY(m_host->unban(other.toString()));
    QVERIFY(m_host->unban(QStringLiteral("127.0.0.1")));
    TokenMember again;
    QVERIFY(again.join(m_port, QStringLiteral("Bob"), 0, bob.token));
    QTRY_VERIFY(m_host->roster().namesExcept(-1).contains(QStringLiteral("Bob")));
}

QTEST_MAIN(TestMeetingRejoin)
#include "tst_meeting_rejoin.moc"
