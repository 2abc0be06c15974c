#pragma once
// What the host keeps to bring a member who joins late up to date: the strokes drawn since the
// last "[Clear Draw]" and the newest public lines of the message board, both as they reached the
// host's own boards. Private lines are never handed to it.
//
// Both are bounded. Past strokeLimit strokes the oldest go first: a late member's board then
// lacks the earliest strokes of a very long drawing, never the newest ones. The board keeps its
// newest MessageLimit lines, and fewer when together they would hold more than
// MessageCharacterLimit characters, the longest line a connection can bring; the newest line
// is always kept.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <deque>

class MeetingHistory
{
public:
    static constexpr int DefaultStrokeLimit = 100000;
    static constexpr int MessageLimit = 100;
    static constexpr qsizetype MessageCharacterLimit = 1024 * 1024;

    explicit MeetingHistory(int strokeLimit = DefaultStrokeLimit);

    // A "[Line]" line the host drew. Only the tag and the five fields are kept: receivers read
    // nothing else of it, and so a stroke costs the same few bytes whatever followed its fields.
    void recordStroke(QStringView line);
    // The board was cleared: the strokes before it are no longer anybody's drawing.
    void clearDrawing();
    // A public line of the host's message board, as shown there (without the "[Message]" tag).
    void recordMessage(const QString &boardLine);
    void clear();

    int strokeCount() const { return int(m_strokes.size()); }

    // Strokes are numbered in the order they were drawn, across clears; those kept are the
    // numbers from strokeBegin() up to but not including strokeEnd().
    qint64 strokeBegin() const { return m_firstStroke; }
    qint64 strokeEnd() const { return m_firstStroke + qint64(m_strokes.size()); }
    // Stroke number k, strokeBegin() <= k < strokeEnd(), as a "[Line]" line.
    QString strokeLine(qint64 k) const;
    // The board's lines are numbered likewise, from messageBegin() up to messageEnd(). Line k
    // as a "[Message]" line, and in its wire form (GBK, with CR LF), both made once and shared by
    // every late member it goes to.
    qint64 messageBegin() const { return m_firstMessage; }
    qint64 messageEnd() const { return m_firstMessage + qint64(m_messages.size()); }
    QString messageLine(qint64 k) const;
    QByteArray messageWire(qint64 k) const;

private:
    static constexpr int StrokeSize = 6 + 5 * 10; // "[Line]" and five 10-character fields
    struct Stroke
    {
        std::array<char, StrokeSize> text;
        quint8 size;
    };

    std::deque<Stroke> m_strokes;
    qint64 m_firstStroke = 0;
    struct Message
    {
        QString line; // the "[Message]" line
        mutable QByteArray wire; // made when first sent
    };
    const Message &message(qint64 k) const { return m_messages[size_t(k - m_firstMessage)]; }

    std::deque<Message> m_messages;
    qint64 m_firstMessage = 0;
    qsizetype m_messageCharacters = 0;
    int m_strokeLimit;
};
