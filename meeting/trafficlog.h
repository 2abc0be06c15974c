#pragma once
// A hidden traffic log (lstSent, lstReceived): the newest lines sent or received with their
// socket's name. It is bounded in lines and in characters, so that a meeting that runs for days,
// or relays long lines to many members, cannot grow it without end; the oldest lines go first.

#include <QString>
#include <QStringList>

class TrafficLog
{
public:
    static constexpr qsizetype MaxLines = 5000;
    static constexpr qsizetype MaxCharacters = 256 * 1024;

    void append(const QString &entry);
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
    qsizetype m_characters = 0;
};
