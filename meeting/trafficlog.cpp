#include "meeting/trafficlog.h"

void TrafficLog::append(const QString &entry)
{
    m_lines.append(entry);
    m_characters += entry.size();
    while (m_lines.size() > MaxLines || (m_characters > MaxCharacters && m_lines.size() > 1)) {
        m_characters -= m_lines.constFirst().size();
        m_lines.removeFirst();
    }
}
