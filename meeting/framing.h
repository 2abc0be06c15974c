#pragma once
// Cutting received bytes into CR LF terminated lines. CR and LF never occur inside a GBK
// character, so lines are cut on bytes first and each complete line is decoded on its own.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace framing {

enum class Status { Incomplete, Ok, Bad };

struct Result
{
    Status status = Status::Incomplete;
    QByteArrayView line;      // the line without CR LF, when Ok
    qsizetype consumed = 0;   // bytes taken from the front of the buffer, CR LF included
};

// Takes the first line of buffer. Incomplete when there is no CR LF yet; Bad when there is
// none and the buffer already holds more than maxLine bytes.
Result takeLine(QByteArrayView buffer, qsizetype maxLine);

inline constexpr qsizetype MaxUnfinishedLine = 1024 * 1024;

// Decodes one complete line from GBK with a fresh decoder, so that a broken character can never
// reach into the next line.
QString decodeLine(QByteArrayView line);

// Keeps the unfinished rest of one connection between arrivals. A line that grows past the
// cap is dropped up to its CR LF, and reading carries on with the line after it.
class LineBuffer
{
public:
    explicit LineBuffer(qsizetype maxLine = MaxUnfinishedLine) : m_maxLine(maxLine) {}

    QList<QByteArray> append(QByteArrayView bytes);
    qsizetype pendingSize() const { return m_rest.size(); }
    bool discarding() const { return m_discarding; }
    void clear();

private:
    void skipOverlongLine();

    QByteArray m_rest;
    qsizetype m_maxLine;
    bool m_discarding = false;
};

} // namespace framing
