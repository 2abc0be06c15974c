// The outgoing queue's lanes against the plain two-list queue they stand for: every round
// takes the front-most line of each sendable socket, lines for one socket keep their order
// within their kind, strokes yield to the other lines and catch-up lines to both, waiting lines
// hold up nobody, a newer roster replaces an untouched older one, and a line shared by many
// sockets changes nothing.
#include "keyedqueue.h"
#include "gbk/gbk.h"
#include "meeting/sendqueue.h"

#include <algorithm>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

// The queue as one list of lines, scanned from the front in every round.
struct PlainQueue
{
    struct Line
    {
        QString data;
        QString to;
        bool catchUp = false;
        int roster = 0; // the roster the line belongs to, 0 for none
    };
    QList<Line> lines;
    QHash<QString, std::pair<int, qsizetype>> newestRoster; // key -> (roster, its line count)
    int rosters = 0;

    void append(const QString &data, const QString &to, bool catchUp = false) { lines.append({data, to, catchUp}); }
    void appendRoster(const QStringList &roster, const QString &to)
    {
        const auto [previous, count] = newestRoster.value(to);
        const auto isPrevious = [&](const Line &line) { return previous != 0 && line.roster == previous; };
        if (std::count_if(lines.cbegin(), lines.cend(), isPrevious) == count)
            lines.removeIf(isPrevious);
        newestRoster.insert(to, {++rosters, roster.size()});
        for (const QString &line : roster)
            lines.append({line, to, false, rosters});
    }
    QStringList data() const
    {
        QStringList list;
        for (const Line &line : lines)
            list << line.data;
        return list;
    }
    QStringList to() const
    {
        QStringList list;
        for (const Line &line : lines)
            list << line.to;
        return list;
    }
    // 0 for a board line to a member, 1 for another live line, 2 for a stroke or clear, 3 for a
    // catch-up line.
    static int rank(const Line &line)
    {
        if (line.catchUp)
            return 3;
        if (line.data.startsWith(QLatin1String("[Line]")) || line.data.startsWith(QLatin1String("[Clear Draw]")))
            return 2;
        return line.data.startsWith(QLatin1String("[Message]")) && line.to != QLatin1String("sckConnect") ? 0 : 1;
    }
    // Each destination offers its first line of the lowest rank it has; the offers are taken
    // front-most first, one per socket.
    std::vector<SendQueue::Taken> round(const QSet<int> &connected)
    {
        QHash<QString, qsizetype> offers;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line &line = lines[i];
            const auto offer = offers.constFind(line.to);
            if (offer == offers.cend() || rank(line) < rank(lines[*offer]))
                offers.insert(line.to, i);
        }
        QList<qsizetype> order = offers.values();
        std::sort(order.begin(), order.end());
        std::vector<SendQueue::Taken> taken;
        QSet<int> served;
        QList<qsizetype> removed;
        for (qsizetype i : order) {
            const int socket = socketOfKey(lines[i].to);
            if (!connected.contains(socket) || served.contains(socket))
                continue;
            served.insert(socket);
            taken.push_back({lines[i].data, {}, socket, {}});
            removed.append(i);
        }
        for (qsizetype k = removed.size() - 1; k >= 0; --k)
            lines.removeAt(removed[k]);
        return taken;
    }
    void discard(const QString &key)
    {
        lines.removeIf([&](const Line &line) { return line.to == key; });
    }
};

QStringList logOf(const std::vector<SendQueue::Taken> &round)
{
    QStringList log;
    for (const SendQueue::Taken &taken : round)
        log << keyOf(taken.socket) + QLatin1String(": ") + taken.data;
    return log;
}

QStringList takeRound(KeyedQueue &queue, const QSet<int> &connected)
{
    std::vector<SendQueue::Taken> round;
    queue.takeRound([&](int s) { return connected.contains(s); }, round);
    return logOf(round);
}

// Rounds until nothing more leaves; each round's lines joined by " | ".
QStringList takeAll(KeyedQueue &queue, const QSet<int> &connected)
{
    QStringList rounds;
    for (QStringList round; !(round = takeRound(queue, connected)).isEmpty();)
        rounds << round.join(QLatin1String(" | "));
    return rounds;
}

} // namespace

class TestSendQueue : public QObject
{
    Q_OBJECT
private slots:
    void oneLinePerDestinationAndRound();
    void waitingLinesHoldUpNobody();
    void sharedTextsLeaveOncePerDestination();
    void reusedStorageIsNotMistakenForAQueuedText();
    void linesLeaveEncodedForTheWire();
    void catchUpLinesYieldToLiveLines();
    void batchesGoOnWithCatchUpLinesOnly();
    void strokesYieldToTheBoardEachKindInOrder();
    void newerRosterReplacesAnUntouchedOne();
    void backlogCountsLinesUntilTheyLeftForEveryone();
    void lanesBehindHoldNoSenderBack();
    void sameAsThePlainQueue_data();
    void sameAsThePlainQueue();
};

void TestSendQueue::oneLinePerDestinationAndRound()
{
    KeyedQueue queue;
    queue.appendToConnection("a2", 2);
    queue.appendToConnection("b3", 3);
    queue.appendToConnection("c2", 2);
    queue.appendToConnection("d4", 4);
    QCOMPARE(queue.colSendData(), (QStringList{"a2", "b3", "c2", "d4"}));
    QCOMPARE(queue.colSendTo(),
             (QStringList{"sckConnection(2)", "sckConnection(3)", "sckConnection(2)", "sckConnection(4)"}));
    QCOMPARE(takeAll(queue, {2, 3, 4}),
             (QStringList{"sckConnection(2): a2 | sckConnection(3): b3 | sckConnection(4): d4",
                          "sckConnection(2): c2"}));

    // With 3 not connected, the lines for 2 leave one per round, first before second; 3's waits.
    queue.appendToConnection("a2", 2);
    queue.appendToConnection("b3", 3);
    queue.appendToConnection("c2", 2);
    QCOMPARE(takeAll(queue, {2}), (QStringList{"sckConnection(2): a2", "sckConnection(2): c2"}));
    QCOMPARE(queue.colSendTo(), QStringList{"sckConnection(3)"});
    QCOMPARE(queue.size(), 1);

    // A member's one destination: one line per round, in order.
    KeyedQueue member;
    member.appendToServer("[Joined]Bob");
    member.appendToServer("[Message]Bob: hi");
    QCOMPARE(takeAll(member, {ToHost}),
             (QStringList{"sckConnect: [Joined]Bob", "sckConnect: [Message]Bob: hi"}));
}

void TestSendQueue::waitingLinesHoldUpNobody()
{
    KeyedQueue queue;
    for (int i = 0; i < 10000; ++i)
        queue.appendToConnection(QStringLiteral("[Message]%1").arg(i), 9);
    queue.appendToServer("[Joined]Bob");
    queue.appendToConnection("[Message]x", 1);
    QCOMPARE(takeAll(queue, {1, ToHost}),
             QStringList{"sckConnect: [Joined]Bob | sckConnection(1): [Message]x"});
    QCOMPARE(queue.size(), 10000);

    queue.appendToConnection("[Message]y", 1);
    const QStringList rounds = takeAll(queue, {1, 9});
    QCOMPARE(rounds.size(), 10000);
    QCOMPARE(rounds.first(), QStringLiteral("sckConnection(9): [Message]0 | sckConnection(1): [Message]y"));
    QCOMPARE(rounds.last(), QStringLiteral("sckConnection(9): [Message]9999"));
    QVERIFY(queue.isEmpty());
}

void TestSendQueue::sharedTextsLeaveOncePerDestination()
{
    KeyedQueue queue;
    const QString line = QStringLiteral("[Line]00000012000000000450000000121500000004650000000000");
    queue.appendToConnections(line, {1, 2, 3});
    queue.appendToConnection(line, 1);
    QCOMPARE(takeRound(queue, {2}), QStringList{"sckConnection(2): " + line});
    QCOMPARE(queue.colSendData(), (QStringList{line, line, line}));
    QCOMPARE(queue.colSendTo(), (QStringList{"sckConnection(1)", "sckConnection(3)", "sckConnection(1)"}));
    queue.discardConnection(1);
    QCOMPARE(takeAll(queue, {1, 2, 3}), QStringList{"sckConnection(3): " + line});
    QVERIFY(queue.isEmpty());
}

void TestSendQueue::reusedStorageIsNotMistakenForAQueuedText()
{
    // A text freed after sending may leave its storage to the next one; it must not come back.
    KeyedQueue queue;
    queue.appendToConnection(QStringLiteral("waits"), 5);
    for (int i = 0; i < 200; ++i) {
        queue.appendToConnection(QStringLiteral("line %1").arg(i), 1);
        QCOMPARE(takeRound(queue, {1}), QStringList{QStringLiteral("sckConnection(1): line %1").arg(i)});
    }
    QCOMPARE(queue.colSendData(), QStringList{"waits"});
}

void TestSendQueue::linesLeaveEncodedForTheWire()
{
    // A shared line and a roster leave as GBK with CR LF, the same bytes for every socket.
    KeyedQueue queue;
    const QString line = QStringLiteral("[Message]张三: 你好");
    queue.appendToConnections(line, {1, 2});
    queue.appendRosterToConnection({"[NEW NAME LIST]", QStringLiteral("[People]0000000001张三")}, 1);
    std::vector<SendQueue::Taken> taken;
    QStringList sent;
    for (queue.takeRound([](int) { return true; }, taken); !taken.empty();
         queue.takeRound([](int) { return true; }, taken)) {
        for (const SendQueue::Taken &one : taken) {
            QCOMPARE(one.wire, gbk::encode(QString(one.data + QLatin1String("\r\n"))));
            sent << keyOf(one.socket) + QLatin1String(": ") + one.data;
        }
    }
    QCOMPARE(sent, (QStringList{"sckConnection(1): " + line, "sckConnection(2): " + line,
                                "sckConnection(1): [NEW NAME LIST]",
                                QStringLiteral("sckConnection(1): [People]0000000001张三")}));
    QCOMPARE(gbk::encode(line).size(), line.size() + 4); // four characters of two bytes each
}

void TestSendQueue::catchUpLinesYieldToLiveLines()
{
    KeyedQueue queue;
    queue.appendCatchUpToConnection("old 1", 1);
    queue.appendCatchUpToConnection("old 2", 1);
    queue.appendToConnection("live a", 1);
    queue.appendCatchUpToConnection("other old", 2);
    QCOMPARE(queue.size(), 4);
    QCOMPARE(takeRound(queue, {1, 2}), (QStringList{"sckConnection(1): live a", "sckConnection(2): other old"}));
    queue.appendToConnection("live b", 1);
    QCOMPARE(takeAll(queue, {1, 2}),
             (QStringList{"sckConnection(1): live b", "sckConnection(1): old 1", "sckConnection(1): old 2"}));

    // Catch-up lines go with their connection, and never count as anybody's backlog.
    queue.setOrigin(3);
    queue.appendCatchUpToConnection("old 3", 1);
    queue.appendToConnection("live c", 2);
    QCOMPARE(queue.backlog(3), 1);
    queue.discardConnection(1);
    QCOMPARE(queue.colSendData(), QStringList{"live c"});
}

void TestSendQueue::batchesGoOnWithCatchUpLinesOnly()
{
    // Connection 1 takes batches, connection 2 one line a round.
    KeyedQueue queue;
    for (const char *line : {"old 1", "old 2", "old 3"}) {
        queue.appendCatchUpToConnection(QString::fromLatin1(line), 1);
        queue.appendCatchUpToConnection(QString::fromLatin1(line), 2);
    }
    queue.appendToConnection("live a", 1);
    queue.appendToConnection("live b", 1);
    const auto round = [&] {
        std::vector<SendQueue::Taken> taken;
        queue.takeRound([](int socket) { return socket == 1 ? SendQueue::BatchLines : 1; }, taken);
        QStringList lines;
        for (const SendQueue::Taken &one : taken)
            lines << QStringLiteral("%1 %2").arg(one.socket).arg(one.data);
        // Sockets in the order of their front lines; each socket's own in the order they leave.
        std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) { return a[0] < b[0]; });
        return lines;
    };
    QCOMPARE(round(), (QStringList{"1 live a", "2 old 1"}));
    QCOMPARE(round(), (QStringList{"1 live b", "1 old 1", "1 old 2", "1 old 3", "2 old 2"}));
    QCOMPARE(round(), QStringList{"2 old 3"});

    // A batch ends at its bytes.
    const QString kilobyte(1024, u'x');
    for (int k = 0; k < 40; ++k)
        queue.appendCatchUpToConnection(kilobyte, 1);
    const qsizetype first = round().size();
    QCOMPARE(first, qsizetype((SendQueue::BatchBytes + 1025) / 1026));
    QCOMPARE(round().size(), first);
}

void TestSendQueue::strokesYieldToTheBoardEachKindInOrder()
{
    KeyedQueue queue;
    const QStringList roster{"[NEW NAME LIST]", "[People]-000000001Ann", "[People]0000000002Cy"};
    queue.appendToConnection("[Line]1", 1);
    queue.appendToConnection("[Clear Draw]", 1);
    queue.appendCatchUpToConnection("[Line]old", 1);
    queue.appendToConnection("[Line]2", 1);
    queue.appendToConnection("[Message]Ann: one", 1);
    queue.appendToConnection("[Kicked]0000000003", 1);
    queue.appendRosterToConnection(roster, 1);
    queue.appendToConnection("[Line]3", 1);
    queue.appendToConnection("[Disconnected]0000000004", 1);
    queue.appendToConnection("[Private Message]Ann: two", 1);
    QStringList sent;
    for (const QString &round : takeAll(queue, {1}))
        sent << round.section(QLatin1String(": "), 1);
    // Chat, roster, kick and departure lines overtake the strokes but not one another; the
    // strokes and clears keep their order; the catch-up comes last.
    const QStringList expected = QStringList{"[Message]Ann: one", "[Kicked]0000000003"} + roster
                               + QStringList{"[Disconnected]0000000004", "[Private Message]Ann: two", "[Line]1",
                                             "[Clear Draw]", "[Line]2", "[Line]3", "[Line]old"};
    QCOMPARE(sent, expected);
}

void TestSendQueue::newerRosterReplacesAnUntouchedOne()
{
    KeyedQueue queue;
    const QStringList first{"[NEW NAME LIST]", "[People]-000000001Ann", "[People]0000000001Bob"};
    const QStringList second = first + QStringList{"[People]0000000002Cy"};
    const QStringList third = second + QStringList{"[People]0000000003Dee"};
    queue.appendRosterToConnection(first, 1);
    queue.appendRosterToConnection(first, 2);
    queue.appendToConnection("[Joined]Cy", 1);
    queue.appendRosterToConnection(second, 1);
    queue.appendRosterToConnection(second, 2);
    QCOMPARE(queue.colSendData(), QStringList{"[Joined]Cy"} + second + second);
    QCOMPARE(queue.size(), 9);

    // Once a roster has begun to leave, it is sent whole; the newer one follows it.
    QCOMPARE(takeRound(queue, {2}), QStringList{"sckConnection(2): [NEW NAME LIST]"});
    queue.appendRosterToConnection(third, 2);
    QStringList toTwo;
    for (const QString &round : takeAll(queue, {2}))
        toTwo << round.section(QLatin1String(": "), 1);
    QCOMPARE(toTwo, second.mid(1) + third);
    QCOMPARE(queue.colSendData(), QStringList{"[Joined]Cy"} + second);
}

void TestSendQueue::backlogCountsLinesUntilTheyLeftForEveryone()
{
    KeyedQueue queue;
    const QString stroke = QStringLiteral("[Line]0000001200000000045000000012150000000465000000000");
    queue.setOrigin(2);
    queue.appendToConnections(stroke, {1, 2, 3});
    queue.appendToConnection(QStringLiteral("[Message]Cy: hi"), 1);
    queue.setOrigin(0);
    queue.appendRosterToConnection({"[NEW NAME LIST]"}, 3);
    QCOMPARE(queue.backlog(2), 2);
    QCOMPARE(queue.backlog(1), 0);
    // 1 takes the chat line (it goes ahead of strokes), 2 the stroke.
    takeRound(queue, {1, 2});
    QCOMPARE(queue.backlog(2), 1);
    // 1 takes the stroke, 3 its roster; the stroke still waits for 3.
    takeRound(queue, {1, 3});
    QCOMPARE(queue.backlog(2), 1);
    takeRound(queue, {3});
    QCOMPARE(queue.backlog(2), 0);

    // The lines of a member who left count to nobody, even when its index is taken again.
    queue.setOrigin(2);
    queue.appendToConnection(stroke, 1);
    queue.forgetOrigin(2);
    QCOMPARE(queue.backlog(2), 0);
    queue.appendToConnection(QStringLiteral("[Joined]Eve"), 1);
    QCOMPARE(queue.backlog(2), 1);
    takeAll(queue, {1, 3});
    QCOMPARE(queue.backlog(2), 0);
    QVERIFY(queue.isEmpty());
}

void TestSendQueue::lanesBehindHoldNoSenderBack()
{
    KeyedQueue queue;
    const auto address = std::make_shared<SendQueue::Backlog>();
    queue.setAddress(2, address);
    queue.setAddress(3, address);
    const QString chat = QStringLiteral("[Message]Bob: hi");
    const qint64 wire = chat.size() + 2;
    queue.setOrigin(2);
    queue.appendToConnections(chat, {1, 4});
    queue.setOrigin(3);
    queue.appendToConnections(chat, {1, 4});
    QCOMPARE(queue.backlog(2), 1);
    QCOMPARE(queue.backlogBytes(2), wire);
    QCOMPARE(address->lines, 2);
    QCOMPARE(address->bytes, 2 * wire);

    // 4 takes both lines; what waits only for 1, behind, counts to nobody; 1 keeping up again
    // counts what it still holds.
    takeAll(queue, {4});
    QCOMPARE(queue.backlog(2), 1);
    queue.setBehind(1, true);
    QCOMPARE(queue.backlog(2), 0);
    QCOMPARE(address->lines, 0);
    queue.setOrigin(2);
    queue.appendToConnections(chat, {1, 4});
    QCOMPARE(queue.backlog(2), 1);
    takeRound(queue, {4});
    QCOMPARE(queue.backlog(2), 0);
    queue.setBehind(1, false);
    QCOMPARE(queue.backlog(2), 2);
    QCOMPARE(queue.backlog(3), 1);
    QCOMPARE(address->bytes, 3 * wire);
    // Discarded lanes start again as keeping up, with nothing counted.
    queue.setBehind(1, true);
    queue.discardConnection(1);
    queue.setOrigin(3);
    queue.appendToConnection(chat, 1);
    QCOMPARE(queue.backlog(3), 1);
    takeAll(queue, {1});
    // So do lanes that a member behind has read empty: the next line counts again.
    queue.appendToConnection(chat, 1);
    queue.setBehind(1, true);
    QCOMPARE(queue.backlog(3), 0);
    takeAll(queue, {1});
    queue.appendToConnection(chat, 1);
    QCOMPARE(queue.backlog(3), 1);
    takeAll(queue, {1});
    QCOMPARE(address->lines, 0);
    QCOMPARE(address->bytes, 0);
    QVERIFY(queue.isEmpty());
}

void TestSendQueue::sameAsThePlainQueue_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 2") << 2u;
    QTest::newRow("seed 3") << 3u;
}

void TestSendQueue::sameAsThePlainQueue()
{
    QFETCH(quint32, seed);
    const QStringList keys{"sckConnect", "sckConnection(1)", "sckConnection(2)", "sckConnection(3)",
                           "sckConnection(7)"};
    const QList<int> sockets{ToHost, 1, 2, 3, 7};
    QRandomGenerator random(seed);
    KeyedQueue queue;
    PlainQueue plain;
    const QString broadcast = QStringLiteral("[Message]to all");
    QStringList roster{"[NEW NAME LIST]"};

    for (int step = 0; step < 20000; ++step) {
        const int op = random.bounded(100);
        const QString &key = keys[random.bounded(keys.size())];
        const int n = socketOfKey(key);
        const bool canonical = n >= 0;
        if (op < 45 && plain.lines.size() < 40) {
            const QString line = op < 10   ? broadcast
                               : op < 22 ? QStringLiteral("[Line]%1").arg(step)
                               : op < 25 ? QStringLiteral("[Clear Draw]%1").arg(step)
                                         : QStringLiteral("line %1").arg(step);
            if (key == MeetingSocket::connectKey())
                queue.appendToServer(line);
            else
                queue.appendToConnection(line, n);
            plain.append(line, key);
        } else if (op < 50 && canonical && plain.lines.size() < 40) {
            const QString line = QStringLiteral("old %1").arg(step);
            queue.appendCatchUpToConnection(line, n);
            plain.append(line, key, true);
        } else if (op < 55 && canonical && plain.lines.size() < 40) {
            if (op % 2 || roster.size() > 3)
                roster = QStringList{"[NEW NAME LIST]", QStringLiteral("[People]%1").arg(step)};
            else
                roster.append(QStringLiteral("[People]%1").arg(step));
            queue.appendRosterToConnection(roster, n);
            plain.appendRoster(roster, key);
        } else if (op < 90) {
            QSet<int> connected;
            for (int socket : sockets) {
                if (random.bounded(2))
                    connected.insert(socket);
            }
            QCOMPARE(takeRound(queue, connected), logOf(plain.round(connected)));
        } else if (op < 99) {
            queue.discard(key);
            plain.discard(key);
        } else {
            queue.clear();
            plain = PlainQueue();
        }
        QCOMPARE(queue.size(), plain.lines.size());
        if (step % 7 == 0) {
            QCOMPARE(queue.colSendData(), plain.data());
            QCOMPARE(queue.colSendTo(), plain.to());
        }
    }
}

QTEST_APPLESS_MAIN(TestSendQueue)
#include "tst_sendqueue.moc"
