#pragma once

#include <QAbstractEventDispatcher>

#include <memory>

// An event dispatcher for tavelin-host's thread that waits on one epoll set. Qt's own dispatchers
// hand every socket notifier to poll() on each wake-up, which with hundreds of members and a
// 1 ms send timer is most of what the host's thread spends outside its writes; an epoll set is
// told once when a notifier comes or goes, and a wake-up costs what became ready.
//
// Notifiers are level-triggered and activated as Qt's own dispatcher does (a read notifier on
// input, hang-up or error, a write notifier on output or error, an exception notifier on urgent
// data). A descriptor epoll cannot watch (a regular file, /dev/null) is always ready, as poll()
// reports it. Timers are kept by Qt's own timer list, so that they fire and end as under any
// other dispatcher. Install it before the application object:
// QCoreApplication::setEventDispatcher(new EpollEventDispatcher).
class EpollEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT
public:
    explicit EpollEventDispatcher(QObject *parent = nullptr);
    ~EpollEventDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
