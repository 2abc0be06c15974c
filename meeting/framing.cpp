#include "meeting/framing.h"

#include "gbk/gbk.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFraming, "orbisk.framing")

namespace framing {

Result takeLine(QByteArrayView buffer, qsizetype maxLine, qsizetype searchFrom)
{
    const qsizetype end = buffer.indexOf(QByteArrayView("\r\n"), searchFrom);
    if (end >= 0)
        return {end > maxLine ? Status::Bad : Status::Ok, buffer.first(end), end + 2};
    // A final CR may be the first half of the terminator.
    const qsizetype length = buffer.size() - (buffer.endsWith('\r') ? 1 : 0);
    return {length > maxLine ? Status::Bad : Status::Incomplete, {}, 0};
}

QList<QByteArray> LineBuffer::append(QByteArrayView bytes)
{
    m_rest.append(bytes);
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (;;) {
        const QByteArrayView rest = QByteArrayView(m_rest).sliced(start);
        const Result result = takeLine(rest, m_maxLine, qMax<qsizetype>(m_searched - start, 0));
        if (result.status == Status::Bad && !m_discarding)
            logDropped();
        if (result.consumed == 0) {
            m_discarding = m_discarding || result.status == Status::Bad;
            break;
        }
        // A line that ends here and began in a dropped one is the end of that one.
        if (result.status == Status::Ok && !m_discarding)
            lines.append(result.line.toByteArray());
        m_discarding = false;
        start += result.consumed;
        m_searched = start;
    }
    if (m_discarding) {
        // Nothing of a dropped line is kept but a final CR, whose LF may come next.
        const bool endsInCr = m_rest.endsWith('\r');
        m_rest.clear();
        if (endsInCr)
            m_rest.append('\r');
        start = 0;
    }
    // Every CR LF found ends in this arrival, so what is moved here is at most this arrival.
    m_rest.remove(0, start);
    m_searched = qMax<qsizetype>(m_rest.size() - 1, 0);
    return lines;
}

void LineBuffer::logDropped() const
{
    qCWarning(lcFraming, "dropped a received line of more than %lld bytes", qlonglong(m_maxLine));
}

QString decodeLine(QByteArrayView line)
{
    return gbk::decode(line);
}

void LineBuffer::clear()
{
    m_rest.clear();
    m_searched = 0;
    m_discarding = false;
}

} // namespace framing
