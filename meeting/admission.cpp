#include "meeting/admission.h"

bool Admission::hasRoomFor(const QString &address) const
{
    return m_total < m_limits.total && m_perAddress.value(address) < m_limits.perAddress;
}

void Admission::enter(const QString &address)
{
    ++m_perAddress[address];
    ++m_total;
}

void Admission::leave(const QString &address)
{
    const auto found = m_perAddress.find(address);
    if (found == m_perAddress.end())
        return;
    --m_total;
    if (--*found <= 0)
        m_perAddress.erase(found);
}

void Admission::clear()
{
    m_perAddress.clear();
    m_total = 0;
}
