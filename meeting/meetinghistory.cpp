#include "meeting/meetinghistory.h"

#include "meeting/protocol.h"

#include <algorithm>

MeetingHistory::MeetingHistory(int strokeLimit) : m_strokeLimit(std::max(strokeLimit, 0)) {}

void MeetingHistory::recordStroke(QStringView line)
{
    if (m_strokeLimit == 0) {
        ++m_firstStroke;
        return;
    }
    if (int(m_strokes.size()) == m_strokeLimit) {
        m_strokes.pop_front();
        ++m_firstStroke;
    }
    const QByteArray kept = line.left(StrokeSize).toLatin1();
    Stroke stroke{};
    std::copy(kept.cbegin(), kept.cend(), stroke.text.begin());
    stroke.size = quint8(kept.size());
    m_strokes.push_back(stroke);
}

void MeetingHistory::clearDrawing()
{
    m_firstStroke = strokeEnd();
    m_strokes = {};
}

void MeetingHistory::recordMessage(const QString &boardLine)
{
    m_messages.push_back(boardLine);
    m_messageCharacters += boardLine.size();
    while (int(m_messages.size()) > MessageLimit
           || (m_messageCharacters > MessageCharacterLimit && m_messages.size() > 1)) {
        m_messageCharacters -= m_messages.front().size();
        m_messages.pop_front();
    }
}

void MeetingHistory::clear()
{
    clearDrawing();
    m_messages = {};
    m_messageCharacters = 0;
}

QString MeetingHistory::strokeLine(qint64 k) const
{
    const Stroke &stroke = m_strokes[size_t(k - m_firstStroke)];
    return QString::fromLatin1(stroke.text.data(), stroke.size);
}

QStringList MeetingHistory::messageLines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_messages.size()));
    for (const QString &message : m_messages)
        lines.append(protocol::messageLine(message));
    return lines;
}
