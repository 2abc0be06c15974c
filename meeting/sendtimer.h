#pragma once
// The 1 ms send timer. A tick with nothing to send has no effect, so the timer sleeps until
// something may be sendable again: wake() ticks at once and then every millisecond, sleep()
// stops the ticks. Waking at once means no line waits longer than it would behind a timer that
// never stops. On Linux the ticks come from a kernel interval timer, which keeps the 1 ms
// cadence exactly; a QTimer rounds each wait up to a whole millisecond and drifts to about
// 900 ticks a second. A wake-up that finds several expirations (the event loop was busy)
// reports them, up to MaxPasses: the ticks lost are made up in that wake-up, each its own pass.

#include <QObject>
#include <QTimer>

class QSocketNotifier;

class SendTimer final : public QObject
{
    Q_OBJECT
public:
    explicit SendTimer(QObject *parent = nullptr);
    ~SendTimer() override;

    void wake();
    void sleep();
    bool isAwake() const { return m_awake; }
    quint64 ticks() const { return m_ticks; }

    static constexpr int MaxPasses = 4;

signals:
    // passes: the ticks that have elapsed since the last one, at least 1 and at most MaxPasses.
    void timeout(int passes);

private:
    void fire(int passes = 1);
    bool armKernelTimer(bool on);

    bool m_awake = false;
    quint64 m_ticks = 0;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_fallback; // used where no kernel timer could be had
};
