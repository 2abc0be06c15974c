// What the host owes its members stays bounded: late joiners that never read cost no copy of the
// board, a member that stalls is kept within its grace and dropped past it while those that read
// keep every line and no flooder is held back for it, the number of members is bounded, and a
// newcomer's roster read as it leaves is the meeting's roster whoever leaves meanwhile.
#include "meeting/memberlinks.h"
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"
#include "peers.h"
#include "rosterreader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

using namespace protocol;

namespace {


// Board text n of a board whose lines are size characters long, numbered for their order.
QString numbered(int n, int size)
{
    const QString number = QStringLiteral("%1 ").arg(n, 4, 10, QLatin1Char('0'));
    return number + QString(size - number.size(), u'x');
}

// The "[Message]" lines among lines, cut to their first characters (the name and the number).
QStringList messages(const QStringList &lines, int characters = 20)
{
    QStringList result;
    for (const QString &line : lines) {
        if (line.startsWith(TagMessage))
            result << line.left(characters);
    }
    return result;
}

QStringList statusLines(const Meeting &meeting)
{
    return meeting.statusText().split(QStringLiteral("\r\n"));
}

} // namespace

class TestMeetingBudget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deafLateJoinersCostNoBoardEach();
    void stalledReaderDuringAFlood_data();
    void stalledReaderDuringAFlood();
    void blockedReaderIsDroppedWhileNothingElseIsSent_data();
    void blockedReaderIsDroppedWhileNothingElseIsSent();
    void membersAreBounded_data();
    void membersAreBounded();
    void totalBudgetDropsOnlyDeafMembers();
    void departureWhileARosterLeaves_data();
    void departureWhileARosterLeaves();

private:
    std::unique_ptr<DeafMember> joinDeaf(const QString &name);
    // Ann's public board lines, each of size characters: "Ann: 0001 xxx…".
    QStringList sayBoard(int lines, int size, int first = 1);

    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
};

void TestMeetingBudget::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    // Every member here comes from one address.
    Admission::Limits limits = m_host->admission().limits();
    limits.membersPerAddress = limits.members;
    m_host->setAdmissionLimits(limits);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingBudget::cleanup()
{
    m_host.reset();
}

std::unique_ptr<DeafMember> TestMeetingBudget::joinDeaf(const QString &name)
{
    auto deaf = std::make_unique<DeafMember>(m_port);
    if (!deaf->connected || !deaf->send(gbk(TagJoined + name + QLatin1String("\r\n"))))
        return nullptr;
    const auto joined = [&] { return m_host->roster().namesExcept(0).contains(name); };
    return QTest::qWaitFor(joined, 5000) ? std::move(deaf) : nullptr;
}

QStringList TestMeetingBudget::sayBoard(int lines, int size, int first)
{
    QStringList said;
    for (int n = first; n < first + lines; ++n) {
        m_host->sendChat(QStringLiteral("Ann"), numbered(n, size), false);
        said << (TagMessage + QLatin1String("Ann: ") + numbered(n, size)).left(20);
    }
    return said;
}

void TestMeetingBudget::deafLateJoinersCostNoBoardEach()
{
    constexpr int BoardLines = 60;
    constexpr int LineSize = 16 * 1024;
    const QStringList board = sayBoard(BoardLines, LineSize);
    QCOMPARE(m_host->history().messageEnd() - m_host->history().messageBegin(), qint64(BoardLines));

    constexpr int Deaf = 20;
    std::vector<std::unique_ptr<DeafMember>> deaf;
    for (int n = 1; n <= Deaf; ++n) {
        deaf.push_back(joinDeaf(QStringLiteral("Deaf%1").arg(n)));
        QVERIFY(deaf.back());
    }

    // A board line's wire form is shared by all; each deaf member is owed the line it is stuck
    // on and what the kernel's bounds allow, never the rest of the board.
    const qint64 heldBound = 4 * qint64(LineSize);
    const qint64 kernelBound = MemberLinks::SendBufferBytes + MemberLinks::NotSentBytes + LineSize;
    const qint64 owedBound = kernelBound + 2 * qint64(LineSize);
    qint64 mostHeld = 0;
    qint64 mostInKernel = 0;
    qint64 mostOwed = 0;
    const auto watch = [&](const std::function<bool()> &done) {
        return [&, done] {
            mostHeld = std::max(mostHeld, m_host->sendHeldBytes());
            for (int n = 1; n <= Deaf; ++n) {
                if (const MemberLink *link = m_host->link(n); link && link->isConnected()) {
                    mostInKernel = std::max(mostInKernel, link->socket()->kernelUnsent());
                    mostOwed = std::max(mostOwed, link->owedBytes());
                }
            }
            return done();
        };
    };
    // Each deaf member is stuck on the board: its socket holds the rest of a line unsent.
    const auto allStuck = [&] {
        for (int n = 1; n <= Deaf; ++n) {
            const MemberLink *link = m_host->link(n);
            if (!link || link->socket()->bytesToWrite() == 0)
                return false;
        }
        return true;
    };
    QVERIFY(runUntil(watch([&] { return allStuck() || mostInKernel >= kernelBound; }), 5000));
    QVERIFY2(mostInKernel < kernelBound, qPrintable(QString::number(mostInKernel)));

    // An honest member joining after them gets the whole board, in order, before what is said
    // after it joined, while the deaf ones sit there.
    auto hal = joinRawMember(*m_host, m_port, QStringLiteral("Hal"), Deaf + 1);
    QVERIFY(hal);
    QVERIFY(m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("after"), false));
    QVERIFY(runUntil(watch([&] { return hal->lines().contains(QStringLiteral("[Message]Ann: after")); }), 10000));
    // Its roster first, whole; then the board and the line said after it joined.
    const QStringList atHal = hal->lines();
    const qsizetype rosterStart = atHal.indexOf(TagNewNameList);
    QVERIFY(rosterStart >= 0);
    QCOMPARE(atHal.mid(rosterStart + 1, Deaf + 2).filter(QRegularExpression("^\\[People\\]")).size(), Deaf + 2);
    QCOMPARE(messages(atHal.mid(rosterStart + Deaf + 3)), board + QStringList{"[Message]Ann: after"});

    QVERIFY2(mostHeld < heldBound, qPrintable(QString::number(mostHeld)));
    QVERIFY2(mostInKernel < kernelBound, qPrintable(QString::number(mostInKernel)));
    QVERIFY2(mostOwed < owedBound, qPrintable(QString::number(mostOwed)));
    QCOMPARE(m_host->roster().count(), 1 + Deaf + 1); // nobody was dropped meanwhile
}

void TestMeetingBudget::stalledReaderDuringAFlood_data()
{
    QTest::addColumn<qint64>("stalledMs");
    QTest::addColumn<bool>("kept");
    QTest::newRow("a stall inside the grace: kept, and caught up") << qint64(30000) << true;
    QTest::newRow("a stall past the grace: dropped") << qint64(1500) << false;
}

void TestMeetingBudget::stalledReaderDuringAFlood()
{
    QFETCH(qint64, stalledMs);
    QFETCH(bool, kept);
    sendbudget::Limits budget = m_host->sendBudget();
    budget.stalledMs = stalledMs;
    m_host->setSendBudget(budget);
    auto bob = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1, true);
    QVERIFY(bob);
    const auto deaf = joinDeaf(QStringLiteral("Deaf"));
    QVERIFY(deaf);
    auto flo = joinRawMember(*m_host, m_port, QStringLiteral("Flo"), 3, true);
    auto cy = joinRawMember(*m_host, m_port, QStringLiteral("Cy"), 4, true);
    QVERIFY(flo && cy);
    QTRY_VERIFY(m_host->queue().isEmpty());
    for (RawMember *member : {bob.get(), flo.get(), cy.get()})
        member->bytes.clear();
    deaf->drain();

    // Far more than the deaf member's buffers hold, far less than a connection's bound.
    constexpr int FloodLines = 1000;
    QByteArray flood;
    QStringList expected;
    for (int k = 0; k < FloodLines; ++k) {
        expected << QStringLiteral("[Message]Flo: %1 ").arg(k, 5, 10, QLatin1Char('0'));
        flood += gbk(expected.constLast() + QString(80, u'f') + QLatin1String("\r\n"));
    }
    QVERIFY(flood.size() < m_host->sendBudget().perConnection / 8);
    flo->send(flood);

    // The members that read have every line, in order, while the deaf one still reads nothing:
    // the flooder is not held back for it.
    for (RawMember *member : {bob.get(), cy.get()}) {
        QVERIFY(runUntil([&] { return messages(member->lines()).size() == FloodLines; }, 10000));
        QCOMPARE(messages(member->lines()), expected);
    }
    const QString dropped = QStringLiteral("Deaf disconnected: too far behind.");
    if (kept) {
        QVERIFY(!statusLines(*m_host).contains(dropped));
        // It reads again and is caught up with every line, in order.
        LineCollector late;
        QVERIFY(runUntil([&] {
            late.bytes += deaf->drain();
            return messages(late.lines()).size() == FloodLines;
        }, 10000));
        QCOMPARE(messages(late.lines()), expected);
        QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1", "Cy:4", "Deaf:2", "Flo:3"}));
    } else {
        QVERIFY(runUntil([&] { return statusLines(*m_host).contains(dropped); }, 10000));
        QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1", "Cy:4", "Flo:3"}));
        for (RawMember *member : {bob.get(), cy.get()})
            QTRY_COMPARE(member->lines().count(QStringLiteral("[Disconnected]0000000002")), 1);
    }
    QVERIFY(!m_host->link(3)->readingPaused());
}

void TestMeetingBudget::blockedReaderIsDroppedWhileNothingElseIsSent_data()
{
    QTest::addColumn<qint64>("perConnection");
    QTest::addColumn<qint64>("stalledMs");
    QTest::addColumn<int>("lineSize");
    QTest::newRow("owed more than a connection may be") << qint64(256 * 1024) << qint64(30000) << 1024 * 1024;
    QTest::newRow("stalled") << qint64(4 * 1024 * 1024) << qint64(500) << 64 * 1024;
}

void TestMeetingBudget::blockedReaderIsDroppedWhileNothingElseIsSent()
{
    // One line the deaf member's socket is left holding, and nothing else to send: the send
    // timer sleeps, and the budget is still looked at.
    QFETCH(qint64, perConnection);
    QFETCH(qint64, stalledMs);
    QFETCH(int, lineSize);
    sendbudget::Limits budget = m_host->sendBudget();
    budget.perConnection = perConnection;
    budget.stalledMs = stalledMs;
    m_host->setSendBudget(budget);
    auto bob = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1, true);
    QVERIFY(bob);
    const auto deaf = joinDeaf(QStringLiteral("Deaf"));
    QVERIFY(deaf);
    QTRY_VERIFY(m_host->queue().isEmpty());

    const QString line = TagMessage + QString(lineSize, u'x');
    m_host->SendToAll(line);
    QTRY_VERIFY(bob->lines().contains(line));
    QTRY_VERIFY(statusLines(*m_host).contains(QStringLiteral("Deaf disconnected: too far behind.")));
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));
    QTRY_VERIFY(bob->lines().contains(QStringLiteral("[Disconnected]0000000002")));
}

void TestMeetingBudget::membersAreBounded_data()
{
    QTest::addColumn<bool>("perAddress");
    QTest::addColumn<QString>("refused");
    QTest::newRow("in all") << false << QStringLiteral("Refused Dee (127.0.0.1): the meeting is full (2 members).");
    QTest::newRow("from one address")
        << true << QStringLiteral("Refused Dee (127.0.0.1): the meeting is full for this address (2 members).");
}

void TestMeetingBudget::membersAreBounded()
{
    QFETCH(bool, perAddress);
    QFETCH(QString, refused);
    Admission::Limits limits = m_host->admission().limits();
    (perAddress ? limits.membersPerAddress : limits.members) = 2;
    m_host->setAdmissionLimits(limits);
    auto bob = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1, true);
    auto cy = joinRawMember(*m_host, m_port, QStringLiteral("Cy"), 2, true);
    QVERIFY(bob && cy);
    const QStringList both{"Ann:-1", "Bob:1", "Cy:2"};
    bob->bytes.clear();

    RawMember dee(m_port);
    QVERIFY(dee.connected);
    dee.join(QStringLiteral("Dee"));
    QTRY_VERIFY(statusLines(*m_host).contains(refused));
    QTRY_COMPARE(dee.socket()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(dee.lines(), QStringList{QStringLiteral("[Message]*Ann*: 会议人数已满, 无法加入.")});
    QCOMPARE(rosterOf(*m_host), both);
    QCOMPARE(m_host->statusText().count(QStringLiteral("Dee")), 1); // named only where it was refused
    // The others heard nothing of it.
    m_host->SendToAll(QStringLiteral("[Message]end"));
    QTRY_VERIFY(bob->lines().contains(QStringLiteral("[Message]end")));
    QCOMPARE(bob->lines(), QStringList{"[Message]end"});

    // Full for one address, the meeting still has places for another.
    if (perAddress) {
        RawMember fay(m_port, QHostAddress(QStringLiteral("127.0.0.2")));
        QVERIFY(fay.connected);
        fay.join(QStringLiteral("Fay"));
        QTRY_VERIFY(rosterOf(*m_host).contains(QStringLiteral("Fay:3")));
        fay.socket()->abort();
        QTRY_VERIFY(!rosterOf(*m_host).contains(QStringLiteral("Fay:3")));
    }

    // A member leaving frees its place for the next one.
    resetConnection(*cy->socket());
    QTRY_COMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));
    auto eve = joinRawMember(*m_host, m_port, QStringLiteral("Eve"), 2);
    QVERIFY(eve);
    QTRY_VERIFY(eve->lines().contains(QStringLiteral("[People]0000000002Eve")));
    QCOMPARE(statusLines(*m_host).count(refused), 1);
}

void TestMeetingBudget::totalBudgetDropsOnlyDeafMembers()
{
    sendbudget::Limits budget = m_host->sendBudget();
    budget.total = 256 * 1024;
    m_host->setSendBudget(budget);
    const QStringList board = sayBoard(8, 16 * 1024);

    auto bob = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    constexpr int Deaf = 4;
    std::vector<std::unique_ptr<DeafMember>> deaf;
    for (int n = 1; n <= Deaf; ++n) {
        deaf.push_back(joinDeaf(QStringLiteral("Deaf%1").arg(n)));
        QVERIFY(deaf.back());
    }
    auto cy = joinRawMember(*m_host, m_port, QStringLiteral("Cy"), Deaf + 2);
    QVERIFY(cy);

    // Said to everybody: what waits for the deaf members, once for all of them, passes the total.
    const QStringList live = sayBoard(40, 8 * 1024, 101);
    QStringList droppedLines;
    for (int n = 1; n <= Deaf; ++n)
        droppedLines << QStringLiteral("Deaf%1 disconnected: too far behind.").arg(n);
    QVERIFY(runUntil([&] {
        const QStringList status = statusLines(*m_host);
        return std::all_of(droppedLines.cbegin(), droppedLines.cend(), [&](const QString &line) { return status.contains(line); });
    }, 10000));
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1", QStringLiteral("Cy:%1").arg(Deaf + 2)}));

    // Those that read stay, and have everything in order.
    for (RawMember *member : {bob.get(), cy.get()}) {
        QVERIFY(runUntil([&] { return messages(member->lines()).size() == board.size() + live.size(); }, 10000));
        QCOMPARE(messages(member->lines()), board + live);
    }
    QTRY_VERIFY(m_host->queue().isEmpty());
    QCOMPARE(m_host->roster().count(), 3);
}

void TestMeetingBudget::departureWhileARosterLeaves_data()
{
    QTest::addColumn<QString>("leaver");
    QTest::addColumn<bool>("sentBefore"); // its roster line had left when it left
    QTest::newRow("an entry the newcomer has") << QStringLiteral("Abe") << true;
    QTest::newRow("an entry not sent yet") << QStringLiteral("Zed") << false;
}

void TestMeetingBudget::departureWhileARosterLeaves()
{
    // Abe sorts first, Zed last, thirty between them.
    QFETCH(QString, leaver);
    QFETCH(bool, sentBefore);
    QStringList names{QStringLiteral("Abe")};
    for (int n = 1; n <= 30; ++n)
        names << QStringLiteral("Mid%1").arg(n, 2, 10, QLatin1Char('0'));
    names << QStringLiteral("Zed");
    std::vector<std::unique_ptr<RawMember>> members;
    for (int n = 0; n < names.size(); ++n) {
        members.push_back(joinRawMember(*m_host, m_port, names[n], n + 1, true));
        QVERIFY(members.back());
    }
    const int leaverIndex = int(names.indexOf(leaver)) + 1;
    const int newcomerIndex = int(names.size()) + 1;

    // Our member joins; the moment its roster has begun leaving (past Abe), the leaver's
    // connection is reset.
    Meeting newcomer(&m_prompter);
    const QString key = QStringLiteral("sckConnection(%1): ").arg(newcomerIndex);
    const auto resetAt = connect(m_host.get(), &Meeting::lineSent, this, [&](const QString &logText) {
        if (logText == key + QLatin1String("[People]0000000001Abe"))
            resetConnection(*members[size_t(leaverIndex - 1)]->socket());
    });
    newcomer.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("New"), m_port);
    QTRY_VERIFY(!m_host->roster().namesExcept(0).contains(leaver));
    disconnect(resetAt);
    QTRY_VERIFY(m_host->queue().isEmpty());
    const QStringList everyone = rosterOf(*m_host);
    QCOMPARE(everyone.size(), names.size() + 1);
    QTRY_COMPARE(rosterOf(newcomer), everyone);

    // The case at hand: the leaver's roster line left, or never did.
    const QString leaverLine = key + peopleLine(leaverIndex, leaver);
    QCOMPARE(m_host->lstSent().contains(leaverLine), sentBefore);
    QVERIFY(m_host->lstSent().contains(key + disconnectedLine(leaverIndex)));

    // A plain member reading the same lines has the same roster.
    RosterReader reader;
    for (const QString &logText : newcomer.lstReceived())
        reader.read(logText.mid(logText.indexOf(QLatin1String(": ")) + 2));
    QCOMPARE(reader.shown(), everyone);

    // Our member names whom it saw leave, and nobody else.
    const QStringList status = statusLines(newcomer);
    QCOMPARE(status.contains(leaver + QLatin1String(" disconnected.")), sentBefore);
    for (const QString &line : status)
        QVERIFY2(!line.startsWith(u' '), qPrintable(line));
}

QTEST_MAIN(TestMeetingBudget)
#include "tst_meeting_budget.moc"
