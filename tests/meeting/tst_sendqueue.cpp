// The outgoing queue's index structure against the plain two-list queue it stands for: the same
// line leaves on every tick, lines for one destination keep their order, waiting lines hold up
// nobody, and shared texts and renumbered places change nothing.
#include "meeting/sendqueue.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

namespace {

int socketOfKey(const QString &key)
{
    if (key == SendQueue::serverKey())
        return SendQueue::ServerSocket;
    const int n = SendQueue::connectionIndex(key);
    return n >= 0 ? n : SendQueue::NoSocket;
}

// The queue as two parallel lists, scanned from the front on every tick.
struct PlainQueue
{
    QStringList data;
    QStringList to;

    void append(const QString &line, const QString &key)
    {
        data.append(line);
        to.append(key);
    }
    std::optional<SendQueue::Taken> take(const QSet<int> &connected)
    {
        for (int i = 0; i < to.size(); ++i) {
            const int socket = socketOfKey(to[i]);
            if (socket != SendQueue::NoSocket && connected.contains(socket)) {
                SendQueue::Taken taken{data.takeAt(i), to.takeAt(i), socket};
                return taken;
            }
        }
        return std::nullopt;
    }
    void discard(const QString &key)
    {
        for (int i = to.size() - 1; i >= 0; --i) {
            if (to[i] == key) {
                data.removeAt(i);
                to.removeAt(i);
            }
        }
    }
};

QStringList takeAll(SendQueue &queue, const QSet<int> &connected)
{
    QStringList sent;
    while (const auto taken = queue.takeFirstSendable([&](int s) { return connected.contains(s); }))
        sent << taken->to + QLatin1String(": ") + taken->data;
    return sent;
}

} // namespace

class TestSendQueue : public QObject
{
    Q_OBJECT
private slots:
    void perDestinationOrder();
    void waitingLinesHoldUpNobody();
    void sharedTextsLeaveOncePerDestination();
    void reusedStorageIsNotMistakenForAQueuedText();
    void keysNamingNoSocket();
    void sameAsThePlainQueue_data();
    void sameAsThePlainQueue();
};

void TestSendQueue::perDestinationOrder()
{
    SendQueue queue;
    queue.appendToConnection("a2", 2);
    queue.appendToConnection("b3", 3);
    queue.appendToConnection("c2", 2);
    QCOMPARE(queue.colSendData(), (QStringList{"a2", "b3", "c2"}));
    QCOMPARE(queue.colSendTo(), (QStringList{"sckConnection(2)", "sckConnection(3)", "sckConnection(2)"}));
    QCOMPARE(takeAll(queue, {2, 3}), (QStringList{"sckConnection(2): a2", "sckConnection(3): b3",
                                                  "sckConnection(2): c2"}));

    // With 3 not connected, both lines for 2 leave, first before second; 3's line waits.
    queue.appendToConnection("a2", 2);
    queue.appendToConnection("b3", 3);
    queue.appendToConnection("c2", 2);
    QCOMPARE(takeAll(queue, {2}), (QStringList{"sckConnection(2): a2", "sckConnection(2): c2"}));
    QCOMPARE(queue.colSendTo(), QStringList{"sckConnection(3)"});
    QCOMPARE(queue.size(), 1);
}

void TestSendQueue::waitingLinesHoldUpNobody()
{
    SendQueue queue;
    for (int i = 0; i < 10000; ++i)
        queue.appendToConnection(QStringLiteral("[Message]%1").arg(i), 9);
    queue.appendToServer("[Joined]Bob");
    queue.appendToConnection("[Message]x", 1);
    QCOMPARE(takeAll(queue, {1, SendQueue::ServerSocket}),
             (QStringList{"sckConnect: [Joined]Bob", "sckConnection(1): [Message]x"}));
    QCOMPARE(queue.size(), 10000);

    queue.appendToConnection("[Message]y", 1);
    const QStringList sent = takeAll(queue, {1, 9});
    QCOMPARE(sent.size(), 10001);
    QCOMPARE(sent.first(), QStringLiteral("sckConnection(9): [Message]0"));
    QCOMPARE(sent.at(9999), QStringLiteral("sckConnection(9): [Message]9999"));
    QCOMPARE(sent.last(), QStringLiteral("sckConnection(1): [Message]y"));
    QVERIFY(queue.isEmpty());
}

void TestSendQueue::sharedTextsLeaveOncePerDestination()
{
    SendQueue queue;
    const QString line = QStringLiteral("[Line]00000012000000000450000000121500000004650000000000");
    for (int n = 1; n <= 3; ++n)
        queue.appendToConnection(line, n);
    queue.appendToConnection(line, 1);
    QCOMPARE(takeAll(queue, {2}), QStringList{"sckConnection(2): " + line});
    QCOMPARE(queue.colSendData(), (QStringList{line, line, line}));
    QCOMPARE(queue.colSendTo(), (QStringList{"sckConnection(1)", "sckConnection(3)", "sckConnection(1)"}));
    queue.discardConnection(1);
    QCOMPARE(takeAll(queue, {1, 2, 3}), QStringList{"sckConnection(3): " + line});
    QVERIFY(queue.isEmpty());
}

void TestSendQueue::reusedStorageIsNotMistakenForAQueuedText()
{
    // A text freed after sending may leave its storage to the next one; it must not come back.
    SendQueue queue;
    queue.appendToConnection(QStringLiteral("waits"), 5);
    for (int i = 0; i < 200; ++i) {
        queue.appendToConnection(QStringLiteral("line %1").arg(i), 1);
        const auto taken = queue.takeFirstSendable([](int s) { return s == 1; });
        QVERIFY(taken);
        QCOMPARE(taken->data, QStringLiteral("line %1").arg(i));
    }
    QCOMPARE(queue.colSendData(), QStringList{"waits"});
}

void TestSendQueue::keysNamingNoSocket()
{
    SendQueue queue;
    queue.append("lost", "sckSomewhere");
    queue.append("odd", "sckConnection(07)");
    queue.append("x", "sckConnection(7)");
    queue.append("none", "sckConnection()");
    QCOMPARE(queue.colSendTo(),
             (QStringList{"sckSomewhere", "sckConnection(07)", "sckConnection(7)", "sckConnection()"}));
    // "sckConnection(07)" still names connection 7 and keeps its own spelling in the log.
    QCOMPARE(takeAll(queue, {7}), (QStringList{"sckConnection(07): odd", "sckConnection(7): x"}));
    QCOMPARE(queue.colSendData(), (QStringList{"lost", "none"}));
    queue.discard("sckSomewhere");
    QCOMPARE(queue.colSendTo(), QStringList{"sckConnection()"});
    queue.clear();
    QVERIFY(queue.isEmpty());
    QVERIFY(queue.colSendData().isEmpty());
}

void TestSendQueue::sameAsThePlainQueue_data()
{
    QTest::addColumn<quint32>("sequenceLimit");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("wide places") << std::numeric_limits<quint32>::max() << 1u;
    QTest::newRow("places renumbered often") << 64u << 2u;
    QTest::newRow("places renumbered often, other seed") << 48u << 3u;
}

void TestSendQueue::sameAsThePlainQueue()
{
    QFETCH(quint32, sequenceLimit);
    QFETCH(quint32, seed);
    const QStringList keys{"sckConnect", "sckConnection(1)", "sckConnection(2)", "sckConnection(3)",
                           "sckConnection(07)", "sckConnection(7)", "nowhere"};
    const QList<int> sockets{SendQueue::ServerSocket, 1, 2, 3, 7};
    QRandomGenerator random(seed);
    SendQueue queue(sequenceLimit);
    PlainQueue plain;
    const QString broadcast = QStringLiteral("[Message]to all");

    for (int step = 0; step < 20000; ++step) {
        const int op = random.bounded(100);
        const QString &key = keys[random.bounded(keys.size())];
        if (op < 45 && plain.data.size() < 40) {
            const QString line = op < 10 ? broadcast : QStringLiteral("line %1").arg(step);
            const int n = SendQueue::connectionIndex(key);
            if (key == SendQueue::serverKey())
                queue.appendToServer(line);
            else if (n >= 0 && key == SendQueue::connectionKey(n) && op % 2)
                queue.appendToConnection(line, n);
            else
                queue.append(line, key);
            plain.append(line, key);
        } else if (op < 90) {
            QSet<int> connected;
            for (int socket : sockets) {
                if (random.bounded(2))
                    connected.insert(socket);
            }
            const auto expected = plain.take(connected);
            const auto taken = queue.takeFirstSendable([&](int s) { return connected.contains(s); });
            QCOMPARE(bool(taken), bool(expected));
            if (taken) {
                QCOMPARE(taken->data, expected->data);
                QCOMPARE(taken->to, expected->to);
                QCOMPARE(taken->socket, expected->socket);
            }
        } else if (op < 99) {
            queue.discard(key);
            plain.discard(key);
        } else {
            queue.clear();
            plain = PlainQueue();
        }
        QCOMPARE(queue.size(), plain.data.size());
        if (step % 7 == 0) {
            QCOMPARE(queue.colSendData(), plain.data);
            QCOMPARE(queue.colSendTo(), plain.to);
        }
    }
}

QTEST_APPLESS_MAIN(TestSendQueue)
#include "tst_sendqueue.moc"
