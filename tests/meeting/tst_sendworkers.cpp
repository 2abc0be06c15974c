// The writes of a tick on worker threads, on real loopback connections: each connection's lines
// arrive whole and in order whatever the number of threads, a write the kernel cuts short is
// reported with what it took, a peer that is gone is an error and not a crash, and the threads
// end with their owner.
#include "meeting/sendworkers.h"
#include "sendthreads.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <cerrno>
#include <memory>
#include <sys/socket.h>
#include <vector>

namespace {

// count connections on loopback: the host's end of each (written through the workers) and the
// member's end (read by the test).
struct Connections
{
    explicit Connections(int count)
    {
        server.listen(QHostAddress::LocalHost);
        for (int k = 0; k < count; ++k) {
            members.push_back(std::make_unique<QTcpSocket>());
            members.back()->connectToHost(QHostAddress::LocalHost, server.serverPort());
            if (!members.back()->waitForConnected(5000) || !server.waitForNewConnection(5000))
                return;
            hosts.push_back(server.nextPendingConnection());
        }
    }
    int descriptor(int k) const { return int(hosts[size_t(k)]->socketDescriptor()); }

    QTcpServer server;
    std::vector<std::unique_ptr<QTcpSocket>> members;
    std::vector<QTcpSocket *> hosts;
};

// A write of line, which must outlive it, on connection's descriptor.
SendWorkers::Write writeOf(int descriptor, int connection, const QByteArray &line)
{
    return {descriptor, connection, line.constData(), line.size()};
}

} // namespace

class TestSendWorkers : public QObject
{
    Q_OBJECT

private slots:
    void linesArriveWholeAndInOrder_data();
    void linesArriveWholeAndInOrder();
    void shortWriteReportsWhatWasTaken();
    void peerGoneIsAnError();
    void threadsEndWithTheirOwner();
    void threadsFollowTheCores_data();
    void threadsFollowTheCores();
};

void TestSendWorkers::linesArriveWholeAndInOrder_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("shareMicroseconds");
    QTest::newRow("one thread") << 1 << 40 << 0;
    QTest::newRow("four threads, a tick too small to share") << 4 << 5 << 0;
    QTest::newRow("four threads") << 4 << 40 << 0;
    QTest::newRow("three threads, shares of unequal size") << 3 << 41 << 0;
    QTest::newRow("four threads, shares as the writes take") << 4 << 40
                                                             << int(SendWorkers::DefaultShareTime.count());
}

void TestSendWorkers::linesArriveWholeAndInOrder()
{
    QFETCH(int, threads);
    QFETCH(int, connections);
    QFETCH(int, shareMicroseconds);
    Connections pairs(connections);
    QCOMPARE(int(pairs.hosts.size()), connections);
    SendWorkers workers(threads, std::chrono::microseconds(shareMicroseconds));
    QCOMPARE(workers.threads(), threads);

    constexpr int Ticks = 200; // hand-overs enough for a lost wake-up to hang the test
    QList<QByteArray> expected(connections);
    QList<QByteArray> lines(connections);
    std::vector<SendWorkers::Write> writes;
    for (int tick = 0; tick < Ticks; ++tick) {
        writes.clear();
        for (int k = 0; k < connections; ++k) {
            lines[k] = "[Line]" + QByteArray::number(k).rightJustified(10, '0')
                     + QByteArray::number(tick).rightJustified(10, '0') + "\r\n";
            expected[k] += lines[k];
            writes.push_back(writeOf(pairs.descriptor(k), k + 1, lines[k]));
        }
        workers.write(writes);
        for (const SendWorkers::Write &write : writes) {
            QCOMPARE(write.sent, write.size);
            QCOMPARE(write.error, 0);
        }
    }
    for (int k = 0; k < connections; ++k) {
        QByteArray &received = expected[k];
        QByteArray got;
        QTRY_VERIFY((got += pairs.members[size_t(k)]->readAll()).size() >= received.size());
        QCOMPARE(got, received);
    }
}

void TestSendWorkers::shortWriteReportsWhatWasTaken()
{
    Connections pairs(1);
    QCOMPARE(int(pairs.hosts.size()), 1);
    const int small = 4096;
    ::setsockopt(pairs.descriptor(0), SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    SendWorkers workers(2);
    // The member does not read (no event loop runs): the kernel's buffers fill and a write is
    // cut short or refused; what it took is reported.
    const QByteArray line = QByteArray(1000, 'x') + "\r\n";
    std::vector<SendWorkers::Write> writes;
    qsizetype taken = 0;
    for (int k = 0; k < 100000; ++k) {
        writes = {writeOf(pairs.descriptor(0), 1, line)};
        workers.write(writes);
        taken += writes[0].sent;
        if (writes[0].sent < line.size())
            break;
        QCOMPARE(writes[0].error, 0);
    }
    QVERIFY(writes[0].sent < line.size());
    QVERIFY(writes[0].error == EAGAIN || writes[0].error == EWOULDBLOCK);
    // Everything reported as taken arrives; nothing more.
    QByteArray got;
    QTRY_COMPARE((got += pairs.members[0]->readAll()).size(), taken);
}

void TestSendWorkers::peerGoneIsAnError()
{
    constexpr int Count = 40;
    Connections pairs(Count);
    QCOMPARE(int(pairs.hosts.size()), Count);
    SendWorkers workers(4, std::chrono::microseconds(0));
    const QByteArray line = "[Message]a: b\r\n";
    // Every other member resets its connection; their writes fail while the others' go through.
    for (int k = 0; k < Count; k += 2) {
        const linger hard{1, 0};
        ::setsockopt(int(pairs.members[size_t(k)]->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        pairs.members[size_t(k)]->abort();
    }
    std::vector<SendWorkers::Write> writes;
    bool failed = false;
    for (int tick = 0; tick < 3; ++tick) {
        writes.clear();
        for (int k = 0; k < Count; ++k)
            writes.push_back(writeOf(pairs.descriptor(k), k + 1, line));
        workers.write(writes);
        for (int k = 0; k < Count; ++k) {
            if (k % 2)
                QCOMPARE(writes[size_t(k)].error, 0);
            else if (writes[size_t(k)].error != 0)
                failed = true;
        }
    }
    QVERIFY(failed);
}

void TestSendWorkers::threadsEndWithTheirOwner()
{
    constexpr int Count = 40;
    Connections pairs(Count);
    QCOMPARE(int(pairs.hosts.size()), Count);
    QTRY_COMPARE(sendWorkerThreads(), 0); // the workers of earlier tests are gone
    {
        SendWorkers workers(4, std::chrono::microseconds(0)); // every worker takes a share
        QCOMPARE(sendWorkerThreads(), 0); // none until a tick is shared out
        const QByteArray line = "[Message]a: b\r\n";
        std::vector<SendWorkers::Write> writes;
        for (int k = 0; k < Count; ++k)
            writes.push_back(writeOf(pairs.descriptor(k), k + 1, line));
        workers.write(writes);
        QCOMPARE(sendWorkerThreads(), 3);
    }
    // A joined thread may stay listed under /proc for a moment while the kernel reaps it.
    QTRY_COMPARE(sendWorkerThreads(), 0);
}

void TestSendWorkers::threadsFollowTheCores_data()
{
    QTest::addColumn<int>("cores");
    QTest::addColumn<int>("threads");
    QTest::newRow("1 core") << 1 << 1;
    QTest::newRow("2 cores") << 2 << 1;
    QTest::newRow("3 cores") << 3 << 2;
    QTest::newRow("4 cores") << 4 << 3;
    QTest::newRow("16 cores") << 16 << SendWorkers::MaxThreads;
}

void TestSendWorkers::threadsFollowTheCores()
{
    QFETCH(int, cores);
    QFETCH(int, threads);
    QCOMPARE(SendWorkers::threadsFor(cores), threads);
}

QTEST_MAIN(TestSendWorkers)
#include "tst_sendworkers.moc"
