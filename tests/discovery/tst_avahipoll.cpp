// The Avahi event loop interface on Qt's event loop, driven as the client library drives it:
// watches on one end of a socket pair, timeouts at absolute times, either freed from inside
// its own callback.

#include "discovery/avahipoll.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

struct Calls
{
    const AvahiPoll *api = nullptr;
    int count = 0;
    AvahiWatchEvent event = AvahiWatchEvent(0);
    AvahiWatchEvent reported = AvahiWatchEvent(0); // watch_get_events inside the callback
    bool freeInside = false;
    int fd = -1;
};

void watchCallback(AvahiWatch *watch, int fd, AvahiWatchEvent event, void *userdata)
{
    auto *calls = static_cast<Calls *>(userdata);
    ++calls->count;
    calls->event = event;
    calls->fd = fd;
    calls->reported = calls->api->watch_get_events(watch);
    char byte;
    if (event & AVAHI_WATCH_IN)
        (void)::read(fd, &byte, 1);
    if (calls->freeInside)
        calls->api->watch_free(watch);
    else if (event & AVAHI_WATCH_OUT)
        calls->api->watch_update(watch, AvahiWatchEvent(0)); // once is enough
}

void timeoutCallback(AvahiTimeout *timeout, void *userdata)
{
    auto *calls = static_cast<Calls *>(userdata);
    ++calls->count;
    if (calls->freeInside)
        calls->api->timeout_free(timeout);
}

timeval inMilliseconds(int ms)
{
    timeval when{};
    gettimeofday(&when, nullptr);
    const qint64 micros = qint64(when.tv_usec) + qint64(ms) * 1000;
    when.tv_sec += time_t(micros / 1000000);
    when.tv_usec = suseconds_t(micros % 1000000);
    return when;
}

} // namespace

class TestAvahiPoll : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void watchReportsWhatHappened_data();
    void watchReportsWhatHappened();
    void watchUpdatedToNothingStaysQuiet();
    void timeoutComesAtItsTime();
    void timeoutUpdatedOrStopped();

private:
    void settle();
    void later(int ms);

    QtAvahiPoll m_poll;
    int m_pair[2] = {-1, -1};
};

void TestAvahiPoll::init()
{
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, m_pair), 0);
}

void TestAvahiPoll::cleanup()
{
    ::close(m_pair[0]);
    ::close(m_pair[1]);
}

// Waits until a readable watch on a second pair has fired: any other watch that was ready fired too.
void TestAvahiPoll::settle()
{
    int other[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
    const AvahiPoll *api = m_poll.api();
    Calls calls{api};
    AvahiWatch *watch = api->watch_new(api, other[0], AVAHI_WATCH_IN, watchCallback, &calls);
    QCOMPARE(::write(other[1], "x", 1), 1);
    QTRY_COMPARE(calls.count, 1);
    QCoreApplication::processEvents();
    api->watch_free(watch);
    ::close(other[0]);
    ::close(other[1]);
}

// Waits for a timeout ms from now.
void TestAvahiPoll::later(int ms)
{
    const AvahiPoll *api = m_poll.api();
    Calls calls{api};
    calls.freeInside = true;
    const timeval when = inMilliseconds(ms);
    api->timeout_new(api, &when, timeoutCallback, &calls);
    QTRY_COMPARE(calls.count, 1);
}

void TestAvahiPoll::watchReportsWhatHappened_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<bool>("freeInside");
    QTest::addColumn<int>("expected");
    QTest::newRow("readable") << int(AVAHI_WATCH_IN) << false << int(AVAHI_WATCH_IN);
    QTest::newRow("readable, freed in its callback") << int(AVAHI_WATCH_IN) << true << int(AVAHI_WATCH_IN);
    QTest::newRow("writable") << int(AVAHI_WATCH_OUT) << false << int(AVAHI_WATCH_OUT);
    QTest::newRow("writable, freed in its callback") << int(AVAHI_WATCH_OUT) << true << int(AVAHI_WATCH_OUT);
}

void TestAvahiPoll::watchReportsWhatHappened()
{
    QFETCH(int, wanted);
    QFETCH(bool, freeInside);
    QFETCH(int, expected);
    const AvahiPoll *api = m_poll.api();
    Calls calls{api};
    calls.freeInside = freeInside;
    AvahiWatch *watch = api->watch_new(api, m_pair[0], AvahiWatchEvent(wanted), watchCallback, &calls);
    QVERIFY(watch);
    QCOMPARE(::write(m_pair[1], "x", 1), 1);
    QTRY_COMPARE(calls.count, 1);
    QCOMPARE(int(calls.event), expected);
    QCOMPARE(int(calls.reported), expected);
    QCOMPARE(calls.fd, m_pair[0]);
    // Nothing more comes: the byte was read, the write watch was stopped or the watch freed.
    settle();
    QCOMPARE(calls.count, 1);
    if (!freeInside) {
        QCOMPARE(int(api->watch_get_events(watch)), 0); // outside its callback nothing is reported
        api->watch_free(watch);
    }
}

void TestAvahiPoll::watchUpdatedToNothingStaysQuiet()
{
    const AvahiPoll *api = m_poll.api();
    Calls calls{api};
    AvahiWatch *watch = api->watch_new(api, m_pair[0], AVAHI_WATCH_IN, watchCallback, &calls);
    api->watch_update(watch, AvahiWatchEvent(0));
    QCOMPARE(::write(m_pair[1], "x", 1), 1);
    settle();
    QCOMPARE(calls.count, 0);
    api->watch_update(watch, AVAHI_WATCH_IN);
    QTRY_COMPARE(calls.count, 1);
    api->watch_free(watch);
}

void TestAvahiPoll::timeoutComesAtItsTime()
{
    const AvahiPoll *api = m_poll.api();
    for (const bool freeInside : {false, true}) {
        Calls calls{api};
        calls.freeInside = freeInside;
        QElapsedTimer clock;
        clock.start();
        const timeval when = inMilliseconds(150);
        AvahiTimeout *timeout = api->timeout_new(api, &when, timeoutCallback, &calls);
        QTRY_COMPARE(calls.count, 1);
        QVERIFY2(clock.elapsed() >= 140, qPrintable(QString::number(clock.elapsed())));
        // Once expired, it stays quiet until updated: a later timeout comes, this one not again.
        later(100);
        QCOMPARE(calls.count, 1);
        if (!freeInside)
            api->timeout_free(timeout);
    }
}

void TestAvahiPoll::timeoutUpdatedOrStopped()
{
    const AvahiPoll *api = m_poll.api();
    Calls calls{api};
    const timeval past = inMilliseconds(-1000);
    AvahiTimeout *timeout = api->timeout_new(api, nullptr, timeoutCallback, &calls);
    later(50);
    QCOMPARE(calls.count, 0);
    api->timeout_update(timeout, &past); // a time gone by comes at once
    QTRY_COMPARE(calls.count, 1);
    const timeval soon = inMilliseconds(30);
    api->timeout_update(timeout, &soon);
    api->timeout_update(timeout, nullptr);
    later(80);
    QCOMPARE(calls.count, 1);
    api->timeout_free(timeout);
}

QTEST_GUILESS_MAIN(TestAvahiPoll)
#include "tst_avahipoll.moc"
