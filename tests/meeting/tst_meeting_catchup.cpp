// A member who joins late is brought up to date by the host: the drawing since the last clear
// and the newest public board lines, as ordinary lines after its roster, never a private line,
// and never ahead of a live line.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "peers.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace protocol;

namespace {

QLineF segment(int n)
{
    return QLineF(15 * n, 30, 15 * n + 150, 300);
}

QString stroke(int n, int colour = 255)
{
    return strokeLine(segment(n), colour);
}

// The lines that followed the member's first roster.
QStringList afterRoster(const QStringList &lines)
{
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(TagPeople))
        ++at;
    while (at < lines.size() && lines[at].startsWith(TagPeople))
        ++at;
    return lines.mid(at);
}

} // namespace

class TestMeetingCatchUp : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lateMemberGetsTheRecentBoards_data();
    void lateMemberGetsTheRecentBoards();
    void liveLinesOvertakeTheCatchUp();
    void boardCatchUpGoesBeforeLiveLines();

private:
    std::unique_ptr<RawMember> join(const QString &name, int index);
    void settle(RawMember &sender, const QString &line);

    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
};

void TestMeetingCatchUp::init()
{
    m_host = std::make_unique<Meeting>();
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingCatchUp::cleanup()
{
    m_host.reset();
}

std::unique_ptr<RawMember> TestMeetingCatchUp::join(const QString &name, int index)
{
    return joinRawMember(*m_host, m_port, name, index);
}

// Sends a line from a member and waits until it has come back relayed (the host handled it).
void TestMeetingCatchUp::settle(RawMember &sender, const QString &line)
{
    const qsizetype before = sender.lines().count(line);
    sender.sendLine(line);
    QTRY_COMPARE(sender.lines().count(line), before + 1);
}

void TestMeetingCatchUp::lateMemberGetsTheRecentBoards_data()
{
    QTest::addColumn<bool>("catchUp");
    QTest::addColumn<int>("publicLines"); // Bob's public lines after the first ones
    QTest::addColumn<QStringList>("expected");

    const QStringList board{"[Message]Ann: hello", "[Message]Bob: hi"};
    const QStringList drawing{stroke(4), stroke(5, 65280), stroke(6)};
    QTest::newRow("board and drawing since the clear") << true << 0 << board + drawing;
    QStringList newest;
    for (int n = 31; n <= 130; ++n)
        newest << QStringLiteral("[Message]Bob: %1").arg(n);
    QTest::newRow("the newest 100 board lines") << true << 130 << newest + drawing;
    QTest::newRow("catch-up off") << false << 0 << QStringList();
}

void TestMeetingCatchUp::lateMemberGetsTheRecentBoards()
{
    QFETCH(bool, catchUp);
    QFETCH(int, publicLines);
    m_host->setCatchUp(catchUp);
    const auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);

    // Drawn by the host and by Bob, then cleared by Bob, then drawn by both again.
    m_host->sendStroke(segment(1), 255);
    settle(*bob, stroke(2));
    m_host->sendStroke(segment(3), 255);
    QSignalSpy cleared(m_host.get(), &Meeting::drawingCleared);
    bob->sendLine(TagClearDraw);
    QTRY_COMPARE(cleared.count(), 1);
    m_host->sendStroke(segment(4), 255);
    settle(*bob, stroke(5, 65280));
    m_host->sendStroke(segment(6), 255);

    // Public and private talk of both; only the public lines are anybody's to see.
    QVERIFY(m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("hello"), false));
    bob->sendLine(QStringLiteral("[Message]Bob: hi"));
    m_host->roster().setSelected(m_host->roster().rowOf(1), true);
    QVERIFY(m_host->sendChat(QStringLiteral("Ann"), QStringLiteral("for Bob"), true));
    bob->sendLine(QStringLiteral("[Private Message]0000000001-000000001*Bob*: for Ann"));
    for (int n = 1; n <= publicLines; ++n)
        bob->sendLine(QStringLiteral("[Message]Bob: %1").arg(n));
    const QString lastBoardLine = publicLines ? QStringLiteral("Bob: %1").arg(publicLines)
                                              : QStringLiteral("*Bob*: for Ann");
    QTRY_COMPARE(lastLine(m_host->boardText()), lastBoardLine);

    const auto cy = join(QStringLiteral("Cy"), 2);
    QVERIFY(cy);
    QFETCH(QStringList, expected);
    const QString rosterEnd = QStringLiteral("[People]0000000002Cy");
    QTRY_VERIFY(cy->lines().contains(rosterEnd));
    QTRY_COMPARE(afterRoster(cy->lines()), expected);
    QTRY_VERIFY(m_host->queue().isEmpty());
    // The whole of it: its own "[Joined]", its roster, then the catch-up; nothing private.
    QCOMPARE(cy->lines().mid(0, 5),
             (QStringList{"[Joined]Cy", "[NEW NAME LIST]", "[People]-000000001Ann", "[People]0000000001Bob",
                          rosterEnd}));
    QCOMPARE(afterRoster(cy->lines()), expected);
}

void TestMeetingCatchUp::liveLinesOvertakeTheCatchUp()
{
    // A drawing long enough that its catch-up is still under way when the live lines come.
    constexpr int Strokes = 300;
    QStringList drawing;
    for (int n = 1; n <= Strokes; ++n) {
        drawing << stroke(n % 200, n);
        m_host->sendStroke(segment(n % 200), n);
    }
    const auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    QTRY_VERIFY(bob->lines().contains(QStringLiteral("[People]0000000001Bob")));

    // Live lines queued while the catch-up is under way.
    const QStringList live{"[Message]Ann: live 1", "[Message]Ann: live 2", "[Message]Ann: live 3"};
    for (const QString &line : live)
        QVERIFY(m_host->sendChat(QStringLiteral("Ann"), line.mid(TagMessage.size() + 5), false));
    const QString liveStroke = stroke(7, 16711680);
    m_host->sendStroke(segment(7), 16711680);

    QTRY_VERIFY_WITH_TIMEOUT(m_host->queue().isEmpty(), 20000);
    const QStringList received = afterRoster(bob->lines());
    const qsizetype lastCatchUp = received.lastIndexOf(drawing.constLast());
    QVERIFY(lastCatchUp > 0);
    qsizetype previous = -1;
    for (const QString &line : live) {
        const qsizetype at = received.indexOf(line);
        QVERIFY2(at > previous, qPrintable(line));
        previous = at;
    }
    QVERIFY(previous < lastCatchUp);
    QVERIFY(received.indexOf(liveStroke) < lastCatchUp);

    // The strokes of the catch-up in drawing order; the live stroke, drawn while it lasted,
    // comes again at its end, so that it lies on top of the older ones as on every other board.
    QStringList strokes = received.filter(TagLine);
    strokes.removeAt(strokes.indexOf(liveStroke));
    QCOMPARE(strokes, drawing + QStringList{liveStroke});
}

void TestMeetingCatchUp::boardCatchUpGoesBeforeLiveLines()
{
    const auto bob = join(QStringLiteral("Bob"), 1);
    QVERIFY(bob);
    QStringList earlier;
    for (int n = 1; n <= 6; ++n) {
        earlier << QStringLiteral("[Message]Bob: earlier %1").arg(n);
        bob->sendLine(earlier.constLast());
        QTRY_COMPARE(lastLine(m_host->boardText()), earlier.constLast().mid(TagMessage.size()));
    }
    m_host->sendStroke(segment(1), 255);

    // A live burst the moment Cy's roster has gone out, while the catch-up still waits.
    const QStringList live{"[Message]Ann: live 1", "[Message]Ann: live 2", "[Message]Ann: live 3"};
    const QString rosterSent = QStringLiteral("sckConnection(2): [People]0000000002Cy");
    connect(m_host.get(), &Meeting::lineSent, this, [&](const QString &logText) {
        if (logText != rosterSent)
            return;
        for (const QString &line : live)
            m_host->sendChat(QStringLiteral("Ann"), line.mid(TagMessage.size() + 5), false);
    });
    const auto cy = join(QStringLiteral("Cy"), 2);
    QVERIFY(cy);
    QTRY_VERIFY(m_host->queue().isEmpty());
    QTRY_VERIFY(cy->lines().contains(stroke(1)));
    // The whole board, in order, then the live lines; the stroke may come among them.
    QCOMPARE(afterRoster(cy->lines()).filter(TagMessage), earlier + live);
    QCOMPARE(afterRoster(cy->lines()).mid(0, earlier.size()), earlier);
}

QTEST_GUILESS_MAIN(TestMeetingCatchUp)
#include "tst_meeting_catchup.moc"
