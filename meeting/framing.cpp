#include "meeting/framing.h"

#include <QStringDecoder>

namespace framing {

Result takeLine(QByteArrayView buffer, qsizetype maxLine)
{
    const qsizetype end = buffer.indexOf(QByteArrayView("\r\n"));
    if (end >= 0)
        return {Status::Ok, buffer.first(end), end + 2};
    return {buffer.size() > maxLine ? Status::Bad : Status::Incomplete, {}, 0};
}

QList<QByteArray> LineBuffer::append(QByteArrayView bytes)
{
    m_rest.append(bytes);
    if (m_discarding)
        skipOverlongLine();

    QList<QByteArray> lines;
    qsizetype start = 0;
    while (!m_discarding) {
        const Result result = takeLine(QByteArrayView(m_rest).sliced(start), m_maxLine);
        if (result.status == Status::Ok) {
            lines.append(result.line.toByteArray());
            start += result.consumed;
        } else {
            m_rest.remove(0, start);
            start = 0;
            if (result.status == Status::Bad) {
                m_discarding = true;
                skipOverlongLine();
                continue;
            }
            break;
        }
    }
    m_rest.remove(0, start);
    return lines;
}

void LineBuffer::skipOverlongLine()
{
    const qsizetype end = m_rest.indexOf("\r\n");
    if (end >= 0) {
        m_rest.remove(0, end + 2);
        m_discarding = false;
        return;
    }
    // Keep a final CR: its LF may come with the next arrival.
    const bool endsInCr = m_rest.endsWith('\r');
    m_rest.clear();
    if (endsInCr)
        m_rest.append('\r');
}

QString decodeLine(QByteArrayView line)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(line);
}

void LineBuffer::clear()
{
    m_rest.clear();
    m_discarding = false;
}

} // namespace framing
