/*
 * Appending only stores an entry and evicts from the front; lines() later brings its cached text
 * level, comparing the running numbers m_first and m_linesFirst to see how many entries have left.
 */
#include "meeting/trafficlog.h"

#include <algorithm>

void TrafficLog::append(const QString &key, const QString &text)
{
    m_entries.push_back({key, text});
    m_characters += m_entries.back().size();
    // A lone entry longer than MaxCharacters stays, so the newest line is never lost.
    while (qsizetype(m_entries.size()) > MaxLines || (m_characters > MaxCharacters && m_entries.size() > 1)) {
        m_characters -= m_entries.front().size();
        m_entries.pop_front();
        ++m_first;
    }
}

const QStringList &TrafficLog::lines() const
{
    // Drop what has left the log since it was last read, then add what came.
    const quint64 dropped = std::min(m_first - m_linesFirst, quint64(m_lines.size()));
    // With m_first gone from 10 to 13 and five lines cached, three go.
    m_lines.remove(0, qsizetype(dropped));
    m_linesFirst = m_first;
    for (auto at = m_entries.cbegin() + m_lines.size(); at != m_entries.cend(); ++at) {
        if (at->key.isEmpty()) {
            m_lines.append(at->text);
            continue;
        }
        QString line;
        line.reserve(at->size());
        m_lines.append(line.append(at->key).append(QLatin1String(": ")).append(at->text));
    }
    return m_lines;
}
