#include "meeting/admission.h"

#include <QTimer>

bool Admission::hasRoomFor(const QString &address) const
{
    return m_waiting.size() < m_limits.total && m_perAddress.value(address) < m_limits.perAddress;
}

void Admission::add(int index, const QString &address)
{
    remove(index);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, index] {
        remove(index);
        emit expired(index);
    });
    timer->start(m_limits.joinTimeoutMs);
    m_waiting.insert(index, Waiting{address, timer});
    ++m_perAddress[address];
}

void Admission::remove(int index)
{
    const auto found = m_waiting.constFind(index);
    if (found == m_waiting.constEnd())
        return;
    const Waiting waiting = *found;
    m_waiting.erase(found);
    waiting.timer->stop();
    waiting.timer->deleteLater();
    if (--m_perAddress[waiting.address] <= 0)
        m_perAddress.remove(waiting.address);
}

void Admission::clear()
{
    for (const Waiting &waiting : std::as_const(m_waiting)) {
        waiting.timer->stop();
        waiting.timer->deleteLater();
    }
    m_waiting.clear();
    m_perAddress.clear();
}
