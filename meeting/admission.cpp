/*
 * Keeps count of waiting connections by address and by arrival. placeFor only decides; the caller
 * records the outcome with enter and leave, which keep both tables in step.
 */
#include "meeting/admission.h"

#include <algorithm>

Admission::Place Admission::placeFor(const QString &address) const
{
    const int held = m_perAddress.value(address);
    if (held >= m_limits.perAddress)
        return {};
    if (m_arrival.size() < m_limits.total)
        return {true, 0};
    const int most = mostHeld();
    if (held >= most)
        return {}; // no address holds more than this one: none gives way to it
    // With a total of 4 full, A holding 3 and B 1, a newcomer from C holds 0 and displaces A's
    // oldest.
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
    for (auto it = m_arrival.cbegin(); it != m_arrival.cend(); ++it) {
        const auto &[order, address] = *it;
        // An oldest of 0 means none found yet, so 0 cannot serve as a connection index.
        if (m_perAddress.value(address) == count && (oldest == 0 || order < oldestOrder)) {
            oldest = it.key();
            oldestOrder = order;
        }
    }
    return oldest;
}

void Admission::enter(int index, const QString &address)
{
    // Leaving first keeps a repeated enter from counting twice.
    leave(index, address);
    m_arrival.insert(index, {++m_arrivals, address});
    ++m_perAddress[address];
}

void Admission::leave(int index, const QString &address)
{
    // A connection that is not waiting changes no count.
    if (m_arrival.remove(index) == 0)
        return;
    const auto found = m_perAddress.find(address);
    if (found != m_perAddress.end() && --*found <= 0)
        m_perAddress.erase(found);
}

void Admission::clear()
{
    m_arrival.clear();
    m_perAddress.clear();
}
