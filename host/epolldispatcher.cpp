#include "host/epolldispatcher.h"

#include <QCoreApplication>
#include <QHash>
#include <QSocketNotifier>
#include <QtCore/private/qtimerinfo_unix_p.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// What wakes each kind of notifier, as Qt's own dispatcher has it; indexed by QSocketNotifier::Type.
constexpr std::array<uint32_t, 3> Wakes = {EPOLLIN | EPOLLHUP | EPOLLERR, EPOLLOUT | EPOLLERR, EPOLLPRI};
constexpr std::array<uint32_t, 3> Interest = {EPOLLIN, EPOLLOUT, EPOLLPRI};
// What poll() reports of a descriptor epoll cannot watch.
constexpr uint32_t AlwaysReady = EPOLLIN | EPOLLOUT;
constexpr int ReadyAtOnce = 256;

} // namespace

struct EpollEventDispatcher::Private
{
    struct Watch
    {
        std::array<QSocketNotifier *, 3> notifiers{};
        bool inEpoll = false;
        bool alwaysReady = false;
    };

    int epoll = -1;
    int wake = -1; // an eventfd, in the epoll set: wakeUp() from any thread
    std::atomic<bool> interrupted{false};
    QHash<int, Watch> watches;
    QList<int> alwaysReady; // descriptors epoll refused
    QTimerInfoList timers;

    void update(int fd);
    int activate(int fd, uint32_t events);
    void drainWake();
    int wait(int timeoutMs, bool notifiers);
};

// Tells the epoll set what the descriptor's notifiers now wait for.
void EpollEventDispatcher::Private::update(int fd)
{
    auto it = watches.find(fd);
    if (it == watches.end())
        return;
    Watch &watch = *it;
    uint32_t events = 0;
    for (size_t type = 0; type < Interest.size(); ++type) {
        if (watch.notifiers[type])
            events |= Interest[type];
    }
    if (events == 0) {
        // A descriptor closed already has left the set by itself: nothing to report then.
        if (watch.inEpoll)
            ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
        if (watch.alwaysReady)
            alwaysReady.removeOne(fd);
        watches.erase(it);
        return;
    }
    if (watch.alwaysReady)
        return;
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    int op = watch.inEpoll ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    int result = ::epoll_ctl(epoll, op, fd, &event);
    // The descriptor was closed and its number given again, or is in the set already.
    if (result != 0 && ((op == EPOLL_CTL_MOD && errno == ENOENT) || (op == EPOLL_CTL_ADD && errno == EEXIST))) {
        op = op == EPOLL_CTL_MOD ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
        result = ::epoll_ctl(epoll, op, fd, &event);
    }
    if (result == 0) {
        watch.inEpoll = true;
    } else if (errno == EPERM) {
        watch.inEpoll = false;
        watch.alwaysReady = true;
        alwaysReady.append(fd);
    } else {
        qWarning("EpollEventDispatcher: cannot watch descriptor %d: %s", fd, strerror(errno));
    }
}

int EpollEventDispatcher::Private::activate(int fd, uint32_t events)
{
    int activated = 0;
    for (size_t type = 0; type < Wakes.size(); ++type) {
        if (!(events & Wakes[type]))
            continue;
        // Looked up again for each: the notifier before may have removed this one.
        const auto it = watches.constFind(fd);
        if (it == watches.cend())
            break;
        if (QSocketNotifier *notifier = it->notifiers[type]) {
            QEvent event(QEvent::SockAct);
            QCoreApplication::sendEvent(notifier, &event);
            ++activated;
        }
    }
    return activated;
}

void EpollEventDispatcher::Private::drainWake()
{
    eventfd_t count;
    ::eventfd_read(wake, &count);
}

// Waits up to timeoutMs (-1: without end) and activates what became ready; with notifiers
// excluded, only a wake-up ends the wait. Returns the number of activations and wake-ups.
int EpollEventDispatcher::Private::wait(int timeoutMs, bool notifiers)
{
    if (!notifiers) {
        pollfd wakeFd{wake, POLLIN, 0};
        if (::poll(&wakeFd, 1, timeoutMs) <= 0)
            return 0;
        drainWake();
        return 1;
    }
    // On the stack: an activation may run an event loop of its own, which waits here again.
    std::array<epoll_event, ReadyAtOnce> ready;
    const int count = ::epoll_wait(epoll, ready.data(), int(ready.size()), alwaysReady.isEmpty() ? timeoutMs : 0);
    int handled = 0;
    for (int i = 0; i < count; ++i) {
        const int fd = ready[size_t(i)].data.fd;
        if (fd == wake) {
            drainWake();
            ++handled;
        } else {
            handled += activate(fd, ready[size_t(i)].events);
        }
    }
    // Copied first: an activation may register or remove such a descriptor.
    const QList<int> always = alwaysReady;
    for (const int fd : always)
        handled += activate(fd, AlwaysReady);
    return handled;
}

EpollEventDispatcher::EpollEventDispatcher(QObject *parent)
    : QAbstractEventDispatcher(parent), d(std::make_unique<Private>())
{
    d->epoll = ::epoll_create1(EPOLL_CLOEXEC);
    d->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (d->epoll < 0 || d->wake < 0)
        qFatal("EpollEventDispatcher: cannot create the epoll set: %s", strerror(errno));
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = d->wake;
    ::epoll_ctl(d->epoll, EPOLL_CTL_ADD, d->wake, &event);
}

EpollEventDispatcher::~EpollEventDispatcher()
{
    qDeleteAll(d->timers);
    ::close(d->wake);
    ::close(d->epoll);
}

bool EpollEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    d->interrupted.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();

    const bool timers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool notifiers = !(flags & QEventLoop::ExcludeSocketNotifiers);
    // An event posted from here on wakes the wait below through wakeUp().
    const bool canWait = (flags & QEventLoop::WaitForMoreEvents) && !d->interrupted.load();
    if (canWait)
        emit aboutToBlock();
    if (d->interrupted.load())
        return false;

    int timeoutMs = 0;
    timespec untilTimer{};
    if (canWait)
        timeoutMs = timers && d->timers.timerWait(untilTimer)
                        ? int(untilTimer.tv_sec * 1000 + (untilTimer.tv_nsec + 999999) / 1000000)
                        : -1;
    int handled = d->wait(timeoutMs, notifiers);
    if (timers)
        handled += d->timers.activateTimers();
    return handled > 0;
}

void EpollEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    const int fd = int(notifier->socket());
    d->watches[fd].notifiers[size_t(notifier->type())] = notifier;
    d->update(fd);
}

void EpollEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    const int fd = int(notifier->socket());
    const auto it = d->watches.find(fd);
    if (it == d->watches.end() || it->notifiers[size_t(notifier->type())] != notifier)
        return;
    it->notifiers[size_t(notifier->type())] = nullptr;
    d->update(fd);
}

void EpollEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject *object)
{
    d->timers.registerTimer(timerId, interval, timerType, object);
}

bool EpollEventDispatcher::unregisterTimer(int timerId)
{
    return d->timers.unregisterTimer(timerId);
}

bool EpollEventDispatcher::unregisterTimers(QObject *object)
{
    return d->timers.unregisterTimers(object);
}

QList<QAbstractEventDispatcher::TimerInfo> EpollEventDispatcher::registeredTimers(QObject *object) const
{
    return d->timers.registeredTimers(object);
}

int EpollEventDispatcher::remainingTime(int timerId)
{
    return d->timers.timerRemainingTime(timerId);
}

void EpollEventDispatcher::wakeUp()
{
    ::eventfd_write(d->wake, 1);
}

void EpollEventDispatcher::interrupt()
{
    d->interrupted.store(true);
    wakeUp();
}
