// tavelin-host's event dispatcher: timers, socket notifiers and wake-ups from other threads,
// against what Qt's own dispatchers do.

#include "host/epolldispatcher.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A connected pair of local stream sockets, closed at the end.
struct SocketPair
{
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds); }
    ~SocketPair()
    {
        for (const int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
    }
    void closeEnd(int i)
    {
        ::close(fds[i]);
        fds[i] = -1;
    }
    int fds[2] = {-1, -1};
};

} // namespace

class TestEpollDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void isInstalled();
    void timers();
    void notifiers();
    void notifierRemovedByAnother();
    void descriptorEpollCannotWatch();
    void wokenFromOtherThreads();
    void tcpLinesBothWays();
};

void TestEpollDispatcher::isInstalled()
{
    QVERIFY(qobject_cast<EpollEventDispatcher *>(QAbstractEventDispatcher::instance()));
}

void TestEpollDispatcher::timers()
{
    // A single shot, a repeating timer that ends itself in its third event, and one whose object
    // goes before it fires.
    QElapsedTimer clock;
    clock.start();
    qint64 singleShotAt = -1;
    QTimer::singleShot(30, this, [&] { singleShotAt = clock.elapsed(); });

    QTimer repeating;
    int repeats = 0;
    connect(&repeating, &QTimer::timeout, this, [&] {
        if (++repeats == 3)
            repeating.stop();
    });
    repeating.start(5);
    QVERIFY(repeating.remainingTime() <= 5 && repeating.remainingTime() >= 0);

    auto doomed = std::make_unique<QTimer>();
    bool doomedFired = false;
    connect(doomed.get(), &QTimer::timeout, this, [&] { doomedFired = true; });
    doomed->start(10);
    doomed.reset();

    QTRY_VERIFY(singleShotAt >= 0);
    QVERIFY2(singleShotAt >= 29, qPrintable(QString::number(singleShotAt)));
    QTRY_COMPARE(repeats, 3);
    QVERIFY(!repeating.isActive());
    QTest::qWait(30);
    QCOMPARE(repeats, 3);
    QVERIFY(!doomedFired);
}

void TestEpollDispatcher::notifiers()
{
    SocketPair pair;
    QSocketNotifier readable(pair.fds[0], QSocketNotifier::Read);
    QSocketNotifier writable(pair.fds[0], QSocketNotifier::Write);
    int reads = 0;
    int writes = 0;
    QByteArray got;
    connect(&readable, &QSocketNotifier::activated, this, [&] {
        ++reads;
        char buffer[64];
        const ssize_t n = ::read(pair.fds[0], buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else
            readable.setEnabled(false); // the other end is closed
    });
    connect(&writable, &QSocketNotifier::activated, this, [&] {
        ++writes;
        writable.setEnabled(false);
    });
    QTRY_COMPARE(writes, 1);
    QCOMPARE(reads, 0); // nothing to read: a level-triggered read notifier stays quiet

    QCOMPARE(::write(pair.fds[1], "line\r\n", 6), ssize_t(6));
    QTRY_COMPARE(got, QByteArray("line\r\n"));
    QTest::qWait(20);
    QCOMPARE(reads, 1);

    // A hang-up wakes the read notifier, which reads the end and turns itself off.
    pair.closeEnd(1);
    QTRY_VERIFY(!readable.isEnabled());
    QCOMPARE(reads, 2);
    QCOMPARE(writes, 1);
}

void TestEpollDispatcher::notifierRemovedByAnother()
{
    // Both wake in the same round; the first to run deletes the other, which must not run.
    SocketPair pair;
    QSocketNotifier readable(pair.fds[0], QSocketNotifier::Read);
    auto writable = std::make_unique<QSocketNotifier>(pair.fds[0], QSocketNotifier::Write);
    bool writeRan = false;
    connect(writable.get(), &QSocketNotifier::activated, this, [&] { writeRan = true; });
    bool readRan = false;
    connect(&readable, &QSocketNotifier::activated, this, [&] {
        readRan = true;
        writable.reset();
        readable.setEnabled(false);
    });
    // Read notifiers run first in a round: both are ready before the loop first looks.
    QCOMPARE(::write(pair.fds[1], "x", 1), ssize_t(1));
    QTRY_VERIFY(readRan);
    QTest::qWait(20);
    QVERIFY(!writeRan);
}

void TestEpollDispatcher::descriptorEpollCannotWatch()
{
    // /dev/null is always readable, as poll() has it, and reads its end at once.
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    int reads = 0;
    connect(&readable, &QSocketNotifier::activated, this, [&] {
        char byte;
        ++reads;
        if (::read(fd, &byte, 1) == 0)
            readable.setEnabled(false);
    });
    QTRY_VERIFY(!readable.isEnabled());
    QCOMPARE(reads, 1);
    // With it gone the loop blocks again: a timer still fires on time.
    QElapsedTimer clock;
    clock.start();
    bool fired = false;
    QTimer::singleShot(20, this, [&] { fired = true; });
    QTRY_VERIFY(fired);
    QVERIFY(clock.elapsed() >= 19);
    ::close(fd);
}

void TestEpollDispatcher::wokenFromOtherThreads()
{
    // A loop waiting without timers is woken by an event posted from another thread, and ended
    // by exit() from another thread.
    QEventLoop loop;
    bool invoked = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QMetaObject::invokeMethod(this, [&] { invoked = true; }, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.exit(7);
    });
    QElapsedTimer clock;
    clock.start();
    const int code = loop.exec();
    poster.join();
    QCOMPARE(code, 7);
    QVERIFY(invoked);
    QVERIFY(clock.elapsed() < 5000);
}

void TestEpollDispatcher::tcpLinesBothWays()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QTRY_VERIFY(server.hasPendingConnections());
    QTcpSocket *accepted = server.nextPendingConnection();
    QTRY_COMPARE(client.state(), QAbstractSocket::ConnectedState);

    const QByteArray big(256 * 1024, 'x'); // more than one write's worth: the write notifier works
    client.write(big);
    QByteArray received;
    connect(accepted, &QTcpSocket::readyRead, this, [&] { received += accepted->readAll(); });
    QTRY_COMPARE(received.size(), big.size());
    accepted->write("back\r\n");
    QTRY_VERIFY(client.canReadLine());
    QCOMPARE(client.readLine(), QByteArray("back\r\n"));
    client.disconnectFromHost();
    QTRY_COMPARE(accepted->state(), QAbstractSocket::UnconnectedState);
}

int main(int argc, char *argv[])
{
    QCoreApplication::setEventDispatcher(new EpollEventDispatcher);
    QCoreApplication app(argc, argv);
    TestEpollDispatcher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_epolldispatcher.moc"
