// Every way a member's connection ends, one row each: afterwards nothing of the host still holds
// the member (its link, the admission, the queue, the roster, the catch-up, the held-back
// readers), and the roster the others see is right.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"
#include "peers.h"

#include <QTcpSocket>
#include <QTest>
#include <memory>

using namespace protocol;

namespace {

// The row's choice steers the whole test: which limits are set, how Cy connects and what ends the
// connection. MeetingFull, JoinTimeout and Locked keep Cy out of the roster altogether; HostStops
// and NetworkGone take Bob out too; after the other four Bob is still in the meeting.
enum class Ending { Leaves, Kicked, Banned, TooFarBehind, MeetingFull, JoinTimeout, Locked, HostStops, NetworkGone };

// What of the host still holds connection index; empty when nothing does.
QString heldBy(const Meeting &host, int index)
{
    // The stores are collected by name rather than as a yes or no, so a failed compare prints what
    // was left behind, for example "roster,queue".
    QStringList stores;
    if (host.roster().rowOf(index) >= 0)
        stores << QStringLiteral("roster");
    if (!host.memberAddress(index).isEmpty())
        stores << QStringLiteral("address");
    bool queued = false;
    host.queue().forEachWaiting([&](int socket, const QString &) { queued = queued || socket == index; });
    if (queued)
        stores << QStringLiteral("queue");
    // A link object may still be there after its member has gone; that is fine as long as each
    // thing it keeps is back to empty and its socket is closed.
    if (const MemberLink *link = host.link(index)) {
        if (link->isJoined() || link->isJoining())
            stores << QStringLiteral("join phase");
        if (!link->address().isEmpty() || !link->name().isEmpty() || !link->askedName().isEmpty())
            stores << QStringLiteral("link's address or names");
        if (link->lanes().bytes() != 0)
            stores << QStringLiteral("lanes %1").arg(link->lanes().bytes());
        if (link->backlogLines() != 0)
            stores << QStringLiteral("backlog %1").arg(link->backlogLines());
        if (link->readingPaused())
            stores << QStringLiteral("held back");
        if (link->catchingUp())
            stores << QStringLiteral("catch-up");
        if (link->socket()->State() != MeetingSocket::sckClosed)
            stores << QStringLiteral("socket");
    }
    return stores.join(u',');
}

// What of the host still holds any connection but those of kept.
QString heldByAnyBut(const Meeting &host, const QList<int> &kept)
{
    QStringList held;
    // Admission is asked for its total, not by index, so a waiting connection is reported even if
    // its index is in kept.
    if (host.admission().waitingCount() != 0)
        held << QStringLiteral("admission");
    // Connection numbers start at 1 and iSocketCount() is itself a valid one, hence the inclusive
    // bound.
    for (int index = 1; index <= host.iSocketCount(); ++index) {
        if (kept.contains(index))
            continue;
        if (const QString stores = heldBy(host, index); !stores.isEmpty())
            held << QStringLiteral("%1: %2").arg(index).arg(stores);
    }
    return held.join(QLatin1String("; "));
}

} // namespace

// Lets Ending travel in a QVariant as a test column. The macro specializes a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Ending)

class TestMeetingEndings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nothingHoldsAnEndedMember_data();
    void nothingHoldsAnEndedMember();

private:
    // Both meetings are given its address, so it is declared before them and destroyed after them.
    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    std::unique_ptr<Meeting> m_bob;
    quint16 m_port = 0;
};

void TestMeetingEndings::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    // Port 0 lets the system pick a free one; the number Bob and Cy connect to is read back from
    // the listener.
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingEndings::cleanup()
{
    // Bob goes first: a member that loses its host starts trying to come back, which a test that
    // is over has no use for.
    m_bob.reset();
    m_host.reset();
}

void TestMeetingEndings::nothingHoldsAnEndedMember_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QStringList>("hostRoster"); // afterwards
    QTest::addColumn<QStringList>("bobsRoster");
    // Ann, the host, is listed under -1 and Bob holds connection 1, so Cy is connection 2 wherever
    // the test names a number.
    const QStringList both{"Ann:-1", "Bob:1"};
    QTest::newRow("leaves") << Ending::Leaves << both << both;
    QTest::newRow("kicked by the host") << Ending::Kicked << both << both;
    QTest::newRow("kicked and banned") << Ending::Banned << both << both;
    QTest::newRow("too far behind") << Ending::TooFarBehind << both << both;
    QTest::newRow("meeting full") << Ending::MeetingFull << both << both;
    QTest::newRow("never joins in time") << Ending::JoinTimeout << both << both;
    QTest::newRow("meeting locked") << Ending::Locked << both << both;
    // An empty roster for Bob also tells the test that he does not stay; see bobStays.
    QTest::newRow("the host stops") << Ending::HostStops << QStringList() << QStringList();
    QTest::newRow("the host's network goes away") << Ending::NetworkGone << QStringList{"Ann:-1"} << QStringList();
}

void TestMeetingEndings::nothingHoldsAnEndedMember()
{
    QFETCH(Ending, ending);
    QFETCH(QStringList, hostRoster);
    QFETCH(QStringList, bobsRoster);
    // Set before Bob connects: he takes the only place, the host not being counted, and Cy is then
    // one too many.
    if (ending == Ending::MeetingFull) {
        Admission::Limits limits = m_host->admission().limits();
        limits.members = 1;
        m_host->setAdmissionLimits(limits);
    }
    m_bob = std::make_unique<Meeting>(&m_prompter);
    m_bob->connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), m_port);
    QTRY_COMPARE(rosterOf(*m_bob), (QStringList{"Ann:-1", "Bob:1"}));
    // Shortened only once Bob is in, so that 300 ms never applies to his own join. The lock below
    // waits for him for the same reason.
    if (ending == Ending::JoinTimeout) {
        Admission::Limits limits = m_host->admission().limits();
        limits.joinTimeoutMs = 300;
        m_host->setAdmissionLimits(limits);
    }
    if (ending == Ending::Locked)
        m_host->setLocked(true);

    // Cy, the member whose connection ends; a deaf one where reading nothing is the point.
    std::unique_ptr<RawMember> cy;
    std::unique_ptr<DeafMember> deafCy;
    // A RawMember would read what arrives, so this row needs a member that leaves it unread. The
    // short stall limit keeps the row quick.
    if (ending == Ending::TooFarBehind) {
        sendbudget::Limits budget = m_host->sendBudget();
        budget.stalledMs = 500;
        m_host->setSendBudget(budget);
        deafCy = std::make_unique<DeafMember>(m_port);
        QVERIFY(deafCy->connected && deafCy->send(gbk(TagJoined + QLatin1String("Cy\r\n"))));
        QTRY_VERIFY(rosterOf(*m_host).contains(QStringLiteral("Cy:2")));
    } else {
        cy = std::make_unique<RawMember>(m_port);
        QVERIFY(cy->connected);
        // In these two rows Cy connects but never gives a name; the host has to close the
        // connection all the same.
        if (ending != Ending::JoinTimeout && ending != Ending::Locked)
            cy->join(QStringLiteral("Cy"));
    }
    // Where Cy does join, Bob must have seen it first. Otherwise his roster would already look
    // right before the ending, and the check afterwards would prove nothing.
    const bool joins = ending != Ending::MeetingFull && ending != Ending::JoinTimeout && ending != Ending::Locked;
    if (joins)
        QTRY_COMPARE(rosterOf(*m_bob), (QStringList{"Ann:-1", "Bob:1", "Cy:2"}));

    switch (ending) {
    case Ending::Leaves:
        cy->socket()->disconnectFromHost();
        break;
    case Ending::Kicked:
    case Ending::Banned:
        QVERIFY(m_host->kickMember(2, ending == Ending::Banned));
        break;
    // Bob is sent the same line, reads it and stays. As nothing follows it, Cy has to be dropped
    // for the 500 ms without progress, not for a growing backlog.
    case Ending::TooFarBehind:
        // One line the deaf member's socket is left holding, then nothing more.
        m_host->SendToAll(TagMessage + QString(64 * 1024, u'x'));
        break;
    // The host does the ending here, so the test just waits for Cy's side to notice.
    case Ending::MeetingFull:
    case Ending::JoinTimeout:
    case Ending::Locked:
        QTRY_COMPARE(cy->socket()->state(), QAbstractSocket::UnconnectedState);
        break;
    case Ending::HostStops:
        m_host->leave();
        break;
    case Ending::NetworkGone:
        // The host's own ends are reset, which hits Bob and Cy alike, while the host itself goes
        // on with its meeting.
        for (QTcpSocket *socket : m_host->findChildren<QTcpSocket *>()) {
            if (socket->state() == QAbstractSocket::ConnectedState)
                resetConnection(*socket);
        }
        // Bob would come back by itself (tst_meeting_rejoin); here he stops trying.
        QTRY_VERIFY(m_bob->role() == Meeting::Role::Connecting);
        m_bob->leave();
        break;
    }

    const bool bobStays = !bobsRoster.isEmpty();
    // Retried, since the host clears up as its events are handled. A leftover would read "2:
    // roster,queue", say; connection 1 is excused only while Bob stays.
    QTRY_COMPARE(heldByAnyBut(*m_host, bobStays ? QList<int>{1} : QList<int>{}), QString());
    QTRY_COMPARE(rosterOf(*m_host), hostRoster);
    QTRY_COMPARE(rosterOf(*m_bob), bobsRoster);
    if (!bobStays)
        QTRY_VERIFY(m_bob->role() == Meeting::Role::Idle);
    // A meeting that goes on carries on as before for those still in it.
    if (bobStays) {
        m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("still here"), false);
        QTRY_VERIFY(m_bob->boardText().endsWith(QStringLiteral("Ann: still here")));
        // What Bob's lanes held, his own full roster included, is counted off as it left.
        QTRY_VERIFY(m_host->queue().isEmpty());
        // Checked only after the queue has drained, when bytes still counted for Bob would be an
        // error in the count and not lines on their way.
        QCOMPARE(m_host->link(1)->lanes().bytes(), 0);
    }
}

QTEST_MAIN(TestMeetingEndings)
#include "tst_meeting_endings.moc"
