// A hostile member against the host: plain TCP members send what no copy of the program would,
// and the host must stay up, keep its queue small, give each member only the lines meant for it
// and let the meeting go on. Bob (connection 1) and Cy (2) have joined; Mal (3) is connected but
// has not joined; Eve connects when a row says so.
#include "meeting/meeting.h"
#include "meeting/outbox.h"
#include "meeting/protocol.h"
#include "peers.h"
#include "queueview.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// One step of a row: who sends what ("text" may hold several lines), or "!" to close, "+" to
// connect.
QString step(const QString &who, const QString &text)
{
    return who + u'|' + text;
}

QString lines(const QString &line, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += line + (i + 1 < times ? QLatin1String("\r\n") : QLatin1String(""));
    return text;
}

QString privateLine(const QList<int> &targets, const QString &text)
{
    QString fields;
    for (int target : targets)
        fields += sFormatSend(qint64(target));
    return protocol::TagPrivateMessage + sFormatSend(qint64(targets.size())) + fields + text;
}

// What a member received before the host's sentinel, without the roster broadcasts.
// What a member received of the input, its roster lines aside: every status line, and the board
// lines said before "[Message]end" (board lines go ahead of status lines, so that one marks the
// end of the board's share only).
QStringList received(const RawMember &member)
{
    QStringList result;
    bool ended = false;
    for (const QString &line : member.lines()) {
        ended = ended || line == QLatin1String("[Message]end");
        if (line.startsWith(protocol::TagPeople) || line == protocol::TagNewNameList
            || (ended && line.startsWith(protocol::TagMessage)))
            continue;
        result << line;
    }
    return result;
}

} // namespace

using Expected = QMap<QString, QStringList>;

class TestMeetingHostile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostileInput_data();
    void hostileInput();
    void unjoinedConnectionsAreBounded_data();
    void unjoinedConnectionsAreBounded();
    void unjoinedConnectionIsClosedInTime();
    void aSenderThatReconnectsForEveryLineIsHeldAsOne();

private:
    RawMember *peer(const QString &who);
    void run(const QString &step);

    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
    std::map<QString, std::unique_ptr<RawMember>> m_peers;
    QMap<QString, int> m_index;      // peer -> the host's connection index
    QMap<int, int> m_linesReceived;  // connection -> lines the host has read from it
};

void TestMeetingHostile::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
    m_linesReceived.clear();
    connect(m_host.get(), &Meeting::lineReceived, this, [this](const QString &log) {
        ++m_linesReceived[socketOfKey(log.section(QLatin1String(": "), 0, 0))];
    });
}

void TestMeetingHostile::cleanup()
{
    m_peers.clear();
    m_index.clear();
    m_host.reset();
}

RawMember *TestMeetingHostile::peer(const QString &who)
{
    const auto found = m_peers.find(who);
    return found == m_peers.end() ? nullptr : found->second.get();
}

void TestMeetingHostile::run(const QString &command)
{
    const QString who = command.section(u'|', 0, 0);
    const QString text = command.section(u'|', 1);
    if (text == QLatin1String("+")) {
        const int before = m_host->iSocketCount();
        auto member = std::make_unique<RawMember>(m_port);
        QVERIFY(member->connected);
        // The lowest closed index, as the host picks it.
        int index = 1;
        while (index <= before && socketState(*m_host, MeetingSocket::connectionKey(index)) != 0)
            ++index;
        QTRY_COMPARE(socketState(*m_host, MeetingSocket::connectionKey(index)), 7);
        m_index[who] = index;
        m_peers[who] = std::move(member);
    } else if (text == QLatin1String("!")) {
        peer(who)->socket()->disconnectFromHost();
        QTRY_COMPARE(socketState(*m_host, MeetingSocket::connectionKey(m_index[who])), 0);
        m_peers.erase(who);
    } else {
        const int index = m_index[who];
        const int expected = m_linesReceived.value(index) + int(text.count(QLatin1String("\r\n"))) + 1;
        peer(who)->sendLine(text);
        QTRY_COMPARE_WITH_TIMEOUT(m_linesReceived.value(index), expected, 10000);
    }
}

void TestMeetingHostile::hostileInput_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("maxQueued");    // lines waiting in the host's queue after the last step
    QTest::addColumn<QString>("hostBoard");
    QTest::addColumn<QStringList>("hostRoster");
    QTest::addColumn<Expected>("toMembers"); // what each joined peer received, rosters aside
    QTest::addColumn<QStringList>("lurkers"); // peers that must receive nothing at all

    const QString joinMal = step("mal", "[Joined]Mal");
    const QStringList withMal{"Ann:-1", "Bob:1", "Cy:2", "Mal:3"};
    const QStringList withoutMal{"Ann:-1", "Bob:1", "Cy:2"};
    const QStringList malJoined{"[Joined]Mal"};
    const QString stroke = "[Line]" "0000001200" "0000000450" "0000001215" "0000000465" "0000000255";

    QTest::newRow("private line listing the host 5,000 times")
        << QStringList{joinMal, step("mal", privateLine(QList<int>(5000, -1), "*Mal*: x"))} << 60 << "*Mal*: x"
        << withMal << Expected{{"bob", malJoined}, {"cy", malJoined}, {"mal", malJoined}} << QStringList{};
    QTest::newRow("private line listing Bob 300 times")
        << QStringList{joinMal, step("mal", privateLine(QList<int>(300, 1), "*Mal*: x"))} << 60 << ""
        << withMal << Expected{{"bob", {"[Joined]Mal", "[Message]*Mal*: x"}}, {"cy", malJoined}, {"mal", malJoined}}
        << QStringList{};
    QTest::newRow("private line to a connection that has not joined")
        << QStringList{step("eve", "+"), joinMal, step("mal", privateLine({4, 3}, "*Mal*: psst"))} << 60 << ""
        << withMal << Expected{{"bob", malJoined}, {"cy", malJoined}, {"mal", malJoined}} << QStringList{"eve"};
    QTest::newRow("\"[Joined]\" 3,000 times on one connection")
        << QStringList{step("mal", lines("[Joined]Mal", 3000))} << 60 << "" << withMal
        << Expected{{"bob", malJoined}, {"cy", malJoined}, {"mal", malJoined}} << QStringList{};
    // The private line for the departed index must not reach Eve, who is accepted on it next.
    QTest::newRow("joins twice and leaves")
        << QStringList{step("mal", lines("[Joined]Mal", 2)), step("mal", "!"),
                       step("bob", privateLine({3}, "*Bob*: secret for Mal only")), step("eve", "+"),
                       step("eve", "[Joined]Eve")}
        << 60 << "" << QStringList{"Ann:-1", "Bob:1", "Cy:2", "Eve:3"}
        << Expected{{"bob", {"[Joined]Mal", "[Disconnected]0000000003", "[Joined]Eve"}},
                    {"cy", {"[Joined]Mal", "[Disconnected]0000000003", "[Joined]Eve"}},
                    {"eve", {"[Joined]Eve"}}}
        << QStringList{};
    QTest::newRow("never joins")
        << QStringList{step("bob", "[Message]Bob: hi"), step("bob", stroke), step("bob", "[Clear Draw]"),
                       step("mal", "[Change Name]Mal")}
        << 0 << "Bob: hi" << withoutMal
        << Expected{{"bob", {stroke}}, {"cy", {"[Message]Bob: hi", stroke, "[Clear Draw]"}}} << QStringList{"mal"};
    // Nobody can speak in the meeting unseen: what a connection sends before it joins is dropped.
    QTest::newRow("speaks without joining")
        << QStringList{step("mal", "[Message]Mal: hi"), step("mal", stroke), step("mal", "[Clear Draw]"),
                       step("mal", privateLine({1, -1}, "*Mal*: psst"))}
        << 0 << "" << withoutMal << Expected{{"bob", {}}, {"cy", {}}} << QStringList{"mal"};
    QTest::newRow("a name of a million characters, then renames")
        << QStringList{step("mal", "[Joined]" + QString(1000000, u'n')), step("mal", lines("[Change Name]Mal", 20))}
        << 0 << "" << withoutMal << Expected{{"bob", {}}, {"cy", {}}} << QStringList{"mal"};
    const QString longest(Meeting::MaxNameLength, u'n');
    QTest::newRow("renames at and past the bound")
        << QStringList{joinMal, step("mal", "[Change Name]" + longest),
                       step("mal", "[Change Name]" + longest + u'n')}
        << 60 << "" << QStringList{"Ann:-1", "Bob:1", "Cy:2", longest + ":3"}
        << Expected{{"bob", malJoined}, {"cy", malJoined}, {"mal", malJoined}} << QStringList{};
}

void TestMeetingHostile::hostileInput()
{
    QFETCH(QStringList, steps);
    QFETCH(int, maxQueued);
    QFETCH(QString, hostBoard);
    QFETCH(QStringList, hostRoster);
    QFETCH(Expected, toMembers);
    QFETCH(QStringList, lurkers);

    for (const QString name : {"Bob", "Cy"}) {
        run(step(name.toLower(), "+"));
        run(step(name.toLower(), "[Joined]" + name));
    }
    run(step("mal", "+"));
    QTRY_VERIFY(m_host->queue().isEmpty());
    for (auto &[who, member] : m_peers)
        member->bytes.clear();

    for (const QString &command : std::as_const(steps)) {
        run(command);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(m_host->queue().size() <= maxQueued, qPrintable(QString::number(m_host->queue().size())));

    // The meeting goes on: everything queued arrives, and a chat line passes between members.
    m_host->SendToAll(QStringLiteral("[Message]end"));
    for (auto it = toMembers.cbegin(); it != toMembers.cend(); ++it)
        QTRY_VERIFY(peer(it.key())->lines().contains("[Message]end"));
    // Chat goes ahead of status and roster lines: they may still be on their way.
    QTRY_VERIFY(m_host->queue().isEmpty());
    for (auto it = toMembers.cbegin(); it != toMembers.cend(); ++it)
        QTRY_COMPARE(received(*peer(it.key())), it.value());
    peer("bob")->sendLine(QStringLiteral("[Message]Bob: still here"));
    QTRY_VERIFY(peer("cy")->lines().contains("[Message]Bob: still here"));

    QCOMPARE(m_host->boardText(), hostBoard + (hostBoard.isEmpty() ? "" : "\r\n") + "Bob: still here");
    QCOMPARE(rosterOf(*m_host), hostRoster);
    for (auto it = toMembers.cbegin(); it != toMembers.cend(); ++it)
        QCOMPARE(received(*peer(it.key())), it.value());
    for (const QString &who : std::as_const(lurkers))
        QCOMPARE(peer(who)->bytes, QByteArray());
}

void TestMeetingHostile::unjoinedConnectionsAreBounded_data()
{
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("from");    // the local address of each connection, in order
    QTest::addColumn<QList<bool>>("taken");   // whether the host keeps it
    QTest::newRow("per address") << 2 << 10 << QStringList{"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.2"}
                                 << QList<bool>{true, true, false, true};
    // A newcomer from an address holding fewer would take a place (tst_admission); one from an
    // address holding as many as any is refused.
    QTest::newRow("in total") << 10 << 2 << QStringList{"127.0.0.1", "127.0.0.2", "127.0.0.2"}
                              << QList<bool>{true, true, false};
}

void TestMeetingHostile::unjoinedConnectionsAreBounded()
{
    QFETCH(int, perAddress);
    QFETCH(int, total);
    QFETCH(QStringList, from);
    QFETCH(QList<bool>, taken);
    Admission::Limits limits;
    limits.perAddress = perAddress;
    limits.total = total;
    m_host->setAdmissionLimits(limits);

    std::vector<std::unique_ptr<RawMember>> waiting;
    int kept = 0;
    for (qsizetype i = 0; i < from.size(); ++i) {
        waiting.push_back(std::make_unique<RawMember>(m_port, QHostAddress(from.at(i))));
        RawMember &member = *waiting.back();
        QVERIFY(member.connected);
        if (taken.at(i)) {
            ++kept;
            QTRY_COMPARE(m_host->admission().waitingCount(), kept);
        } else {
            QTRY_COMPARE(member.socket()->state(), QAbstractSocket::UnconnectedState);
        }
    }
    for (qsizetype i = 0; i < taken.size(); ++i)
        QCOMPARE(waiting[size_t(i)]->socket()->state() == QAbstractSocket::ConnectedState, taken.at(i));

    // A connection that joins frees its place: the refused one, trying again, gets in.
    const qsizetype refused = taken.indexOf(false);
    waiting.front()->sendLine(QStringLiteral("[Joined]Bob"));
    QTRY_COMPARE(m_host->roster().count(), 2);
    RawMember again(m_port, QHostAddress(from.at(refused)));
    QVERIFY(again.connected);
    again.sendLine(QStringLiteral("[Joined]Cy"));
    QTRY_COMPARE(m_host->roster().count(), 3);
}

void TestMeetingHostile::unjoinedConnectionIsClosedInTime()
{
    Admission::Limits limits;
    limits.joinTimeoutMs = 300;
    m_host->setAdmissionLimits(limits);
    RawMember lurker(m_port);
    RawMember bob(m_port);
    QVERIFY(lurker.connected && bob.connected);
    bob.sendLine(QStringLiteral("[Joined]Bob"));
    QTRY_COMPARE(lurker.socket()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(bob.socket()->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:2"}));
    QCOMPARE(m_host->statusText(), QStringLiteral("成为主机.\r\nBob joined."));
    QCOMPARE(m_host->admission().waitingCount(), 0);
    QCOMPARE(lurker.bytes, QByteArray());
}

// Four connections at a time from one address, each joining, saying one line and closing, and
// again: the host reads a new one only while what the address's connections queued is under its
// bound, so what waits for Bob stays near that bound, and every line still reaches him.
void TestMeetingHostile::aSenderThatReconnectsForEveryLineIsHeldAsOne()
{
    RawMember bob(m_port);
    QVERIFY(bob.connected);
    bob.join(QStringLiteral("Bob"));
    QTRY_COMPARE(rosterOf(*m_host), (QStringList{"Ann:-1", "Bob:1"}));
    constexpr int Chains = 16;
    constexpr int Rounds = 10;
    int opened = 0;
    std::vector<std::unique_ptr<QTcpSocket>> chains;
    for (int k = 0; k < Chains; ++k) {
        chains.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket *socket = chains.back().get();
        const auto open = [this, socket, &opened] {
            if (opened == Chains * Rounds)
                return;
            const int n = opened++;
            QMetaObject::invokeMethod(socket, [this, socket, n] {
                socket->bind(QHostAddress(QStringLiteral("127.0.0.2")));
                socket->connectToHost(QHostAddress::LocalHost, m_port);
                socket->setProperty("n", n);
            }, Qt::QueuedConnection);
        };
        connect(socket, &QTcpSocket::connected, socket, [socket] {
            socket->write(QStringLiteral("[Joined]f%1\r\n[Message]f%1: line\r\n").arg(socket->property("n").toInt()).toLatin1());
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, open);
        open();
    }
    int mostQueued = 0; // lines waiting for Bob
    const auto floodAtBob = [&] {
        mostQueued = std::max(mostQueued, m_host->link(1)->lanes().entries());
        return int(bob.lines().filter(QRegularExpression(QStringLiteral("^\\[Message\\]f\\d+: line$"))).size());
    };
    QVERIFY(runUntil([&] { return floodAtBob() == Chains * Rounds; }, 20000));
    // The address's bound, and the four lines of a connection read as it is reached ("[Joined]",
    // "[People]", its line and its departure) several times over; unheld, twice the bound.
    QCOMPARE_LE(mostQueued, 2 * Outbox::PauseBacklog + 16);
}

QTEST_MAIN(TestMeetingHostile)
#include "tst_meeting_hostile.moc"
