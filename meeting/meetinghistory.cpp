/*
 * Keeps strokes and board lines in two queues that grow at the back and lose their oldest at the
 * front. Dropping entries raises the number of the first one kept, so a number never comes to mean
 * another line.
 */
#include "meeting/meetinghistory.h"

#include "meeting/protocol.h"

#include <algorithm>

MeetingHistory::MeetingHistory(int strokeLimit) : m_strokeLimit(std::max(strokeLimit, 0)) {}

void MeetingHistory::recordStroke(QStringView line)
{
    // With a limit of 0 nothing is stored, yet the stroke still uses up its number.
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
    // Must come before the emptying, as strokeEnd() adds the size: with first number 5 and three
    // strokes kept, the next stroke is 8.
    m_firstStroke = strokeEnd();
    m_strokes = {};
}

void MeetingHistory::recordMessage(const QString &boardLine)
{
    m_messages.push_back(Message{protocol::messageLine(boardLine), {}});
    m_messageCharacters += boardLine.size();
    while (int(m_messages.size()) > MessageLimit
           || (m_messageCharacters > MessageCharacterLimit && m_messages.size() > 1)) {
        // The total counts lines without their tag, so the tag's length is taken off the stored
        // line's.
        m_messageCharacters -= m_messages.front().line.size() - protocol::TagMessage.size();
        m_messages.pop_front();
        ++m_firstMessage;
    }
}

void MeetingHistory::clear()
{
    clearDrawing();
    m_firstMessage = messageEnd();
    m_messages = {};
    m_messageCharacters = 0;
}

QString MeetingHistory::strokeLine(qint64 k) const
{
    const Stroke &stroke = m_strokes[size_t(k - m_firstStroke)];
    return QString::fromLatin1(stroke.text.data(), stroke.size);
}

QString MeetingHistory::messageLine(qint64 k) const
{
    return message(k).line;
}

QByteArray MeetingHistory::messageWire(qint64 k) const
{
    const Message &kept = message(k);
    if (kept.wire.isEmpty())
        kept.wire = protocol::wireForm(messageLine(k));
    return kept.wire;
}
