#include "meeting/admission.h"

#include <QTimer>
#include <algorithm>

Admission::Place Admission::placeFor(const QString &address) const
{
    const int held = m_perAddress.value(address);
    if (held >= m_limits.perAddress)
        return {};
    if (m_waiting.size() < m_limits.total)
        return {true, 0};
    const int most = mostHeld();
    if (held >= most)
        return {}; // no address holds more than this one: none gives way to it
    return {true, oldestHolding(most)};
}

int Admission::mostHeld() const
{
    int most = 0;
    for (const int count : m_perAddress)
        most = std::max(most, count);
    return most;
}

// The connection that came first of those whose address holds count waiting connections.
int Admission::oldestHolding(int count) const
{
    int oldest = 0;
    quint64 oldestOrder = 0;
    for (auto it = m_waiting.cbegin(); it != m_waiting.cend(); ++it) {
        if (m_perAddress.value(it->address) == count && (oldest == 0 || it->order < oldestOrder)) {
            oldest = it.key();
            oldestOrder = it->order;
        }
    }
    return oldest;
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
    m_waiting.insert(index, Waiting{address, timer, ++m_arrivals});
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
