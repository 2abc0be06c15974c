#pragma once
// Cutting received bytes into CR LF terminated lines. CR and LF never occur inside a GBK
// character, so lines are cut on bytes first and each complete line is decoded on its own.
//
// One cap holds for every line, however its bytes arrive: a line of more than maxLine bytes
// (CR LF not counted) is dropped whole, and reading goes on with the line after it.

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

// Takes the first line of buffer, looking for its CR LF from byte searchFrom on (the bytes
// before it are known to hold none). Ok: a line within the cap. Bad: a line over the cap;
// consumed covers it when its CR LF is there, and is 0 while it is unfinished. Incomplete: no
// CR LF yet, and what there is may still become a line within the cap.
Result takeLine(QByteArrayView buffer, qsizetype maxLine, qsizetype searchFrom = 0);

inline constexpr qsizetype MaxLine = 1024 * 1024;

// Decodes one complete line from GBK.
QString decodeLine(QByteArrayView line);

// Keeps the unfinished rest of one connection between arrivals and remembers how far it has
// been searched for CR LF, so a long line sent in small pieces costs no more than its bytes.
// A line over the cap is dropped and logged once; of it nothing but a final CR is kept.
class LineBuffer
{
public:
    explicit LineBuffer(qsizetype maxLine = MaxLine) : m_maxLine(maxLine) {}

    QList<QByteArray> append(QByteArrayView bytes);
    qsizetype pendingSize() const { return m_rest.size(); }
    bool discarding() const { return m_discarding; }
    void clear();

private:
    void logDropped() const;

    QByteArray m_rest;
    qsizetype m_searched = 0;  // bytes of m_rest known to hold no CR LF
    qsizetype m_maxLine;
    bool m_discarding = false; // the bytes coming belong to a line over the cap
};

} // namespace framing
