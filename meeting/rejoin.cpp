/*
 * Times a member's reconnect attempts with a doubling delay and one overall deadline. Each lost()
 * arms a single try, which ends in retry(); the outcome comes back through tokenGiven() or
 * joined() on success, or lost() again. A finite m_giveUp is what marks a way back in progress.
 */
#include "meeting/rejoin.h"

#include <QTimerEvent>
#include <algorithm>

void Rejoin::start(const QString &address, int port, const QString &name)
{
    m_address = address;
    m_port = port;
    m_name = name;
    m_token.clear();
    m_received = 0;
    m_active = true;
    m_joined = false;
    m_delayMs = FirstDelayMs;
    m_giveUp = QDeadlineTimer(QDeadlineTimer::Forever);
    m_timer.stop();
}

void Rejoin::stop()
{
    m_active = false;
    m_timer.stop();
}

bool Rejoin::tokenGiven(const QString &token)
{
    // Asked before m_giveUp returns to Forever below, which would make the answer false.
    const bool back = retrying();
    m_token = token;
    m_received = 0;
    m_joined = m_echoed = true;
    m_delayMs = FirstDelayMs;
    m_giveUp = QDeadlineTimer(QDeadlineTimer::Forever);
    return back;
}

bool Rejoin::joined(const QString &name)
{
    const bool back = retrying();
    m_name = name;
    m_joined = m_echoed = true;
    m_delayMs = FirstDelayMs;
    m_giveUp = QDeadlineTimer(QDeadlineTimer::Forever);
    return back;
}

bool Rejoin::lost()
{
    if (!m_active)
        return false;
    // Later failures keep the first loss's deadline; the delays run 1, 2, 4, 8, 16, then 30 s.
    if (m_giveUp.isForever())
        m_giveUp.setRemainingTime(GiveUpMs);
    if (m_giveUp.hasExpired()) {
        stop();
        return false;
    }
    m_timer.start(m_delayMs, this);
    m_delayMs = std::min(2 * m_delayMs, MaxDelayMs);
    return true;
}

void Rejoin::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    m_timer.stop();
    emit retry();
}
