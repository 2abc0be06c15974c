#pragma once
// A hidden traffic log (lstSent, lstReceived): the newest lines sent or received with their
// socket's name. It is bounded in lines and in characters, so that a meeting that runs for days,
// or relays long lines to many members, cannot grow it without end; the oldest lines go first.
// A busy host logs every line it sends, thousands a second, and the log is seldom read: an
// entry keeps the socket's name and the line as they are (shared, not copied), and the log's
// text ("name: line") is made only when it is read, for the entries added since.

#include <QString>
#include <QStringList>
#include <deque>

class TrafficLog
{
public:
    static constexpr qsizetype MaxLines = 5000;
    static constexpr qsizetype MaxCharacters = 256 * 1024;

    // An entry of its own text.
    void append(const QString &entry) { append(QString(), entry); }
    // The entry "key: text".
    void append(const QString &key, const QString &text);
    const QStringList &lines() const;

private:
    struct Entry
    {
        QString key;
        QString text;
        qsizetype size() const { return key.isEmpty() ? text.size() : key.size() + 2 + text.size(); }
    };

    std::deque<Entry> m_entries;
    quint64 m_first = 0; // the number of m_entries.front(), counting every entry ever added
    qsizetype m_characters = 0;
    mutable QStringList m_lines; // the text of entries m_linesFirst and on, as last read
    mutable quint64 m_linesFirst = 0;
};
