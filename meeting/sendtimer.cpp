/*
 * Drives timeout() from a kernel timerfd watched by a socket notifier or, where that cannot be
 * armed, from a QTimer; both go through fire(), which lets a tick pass only while m_awake is set.
 */
#include "meeting/sendtimer.h"

#include <QSocketNotifier>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace {
constexpr long IntervalNs = 1000 * 1000;
}

SendTimer::SendTimer(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    m_fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            // Reading resets the expiration count; left unread, the descriptor would stay readable
            // and the notifier would keep firing. Seven expirations give 4 passes, and the other
            // three are dropped.
            if (::read(m_fd, &expirations, sizeof expirations) == sizeof expirations && expirations > 0)
                fire(int(std::min<quint64>(expirations, MaxPasses)));
        });
    }
#endif
    m_fallback.setTimerType(Qt::PreciseTimer);
    m_fallback.setInterval(1);
    connect(&m_fallback, &QTimer::timeout, this, [this] { fire(); });
}

SendTimer::~SendTimer()
{
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        // The notifier goes first, so that it never watches a closed descriptor.
        delete m_notifier;
        ::close(m_fd);
    }
#endif
}

bool SendTimer::armKernelTimer(bool on)
{
#ifdef Q_OS_LINUX
    if (m_fd < 0)
        return false;
    // The first expiration 1 ns from now is the tick of waking; then one every millisecond.
    itimerspec interval{};
    // Left all zero, the interval disarms the timer.
    if (on) {
        interval.it_value.tv_nsec = 1;
        interval.it_interval.tv_nsec = IntervalNs;
    }
    return timerfd_settime(m_fd, 0, &interval, nullptr) == 0;
#else
    Q_UNUSED(on);
    return false;
#endif
}

void SendTimer::wake()
{
    if (m_awake)
        return;
    m_awake = true;
    if (armKernelTimer(true))
        return;
    m_fallback.start();
    // The QTimer first fires after its interval, so this queued call supplies the waking tick.
    QMetaObject::invokeMethod(this, [this] { fire(); }, Qt::QueuedConnection);
}

void SendTimer::sleep()
{
    if (!m_awake)
        return;
    m_awake = false;
    if (!armKernelTimer(false))
        m_fallback.stop();
}

void SendTimer::fire(int passes)
{
    // The call queued by wake() may arrive after sleep().
    if (!m_awake)
        return;
    ++m_ticks;
    emit timeout(passes);
}
