/*
 * Builds the meeting's text lines and reads their fields back. A line is a tag ending in a
 * bracket, then fixed-width number fields, then free text where the line has any. The sFormatSend
 * overloads write the fields, sParam and sLongParam cut them out by position, and the read
 * functions turn them into numbers, giving nullopt for text they do not accept.
 */
#include "meeting/protocol.h"

#include "gbk/gbk.h"

#include <cmath>
#include <limits>

namespace protocol {

// "[x]abc" splits into "[x]" and "abc"; without a bracket both parts are empty. The parts are
// views into line, so its text must outlive them.
TaggedLine splitTag(QStringView line)
{
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return {QStringView(), line.mid(0, 0)};
    return {line.left(close + 1), line.mid(close + 1)};
}

namespace {

// A field is an optional leading minus followed by decimal digits, nothing else.
std::optional<qint64> readInteger(QStringView field)
{
    QStringView digits = field.startsWith(u'-') ? field.mid(1) : field;
    // Eighteen digits stay below the qint64 limit of about 9.2e18, so the sum below needs no
    // overflow check. A lone minus leaves no digits and is refused.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    qint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + (c.unicode() - u'0');
    return field.startsWith(u'-') ? -value : value;
}

template<typename T>
std::optional<T> readBounded(QStringView field)
{
    // The range is tested before the cast, so 40000 read as qint16 gives nullopt instead of
    // wrapping to a negative number.
    const auto value = readInteger(field);
    if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*value);
}

} // namespace

std::optional<qint16> readInt16(QStringView field) { return readBounded<qint16>(field); }
std::optional<qint32> readInt32(QStringView field) { return readBounded<qint32>(field); }

std::optional<qint64> readCount(QStringView field)
{
    const auto value = readInteger(field);
    if (!value || *value < 0 || *value > FieldMax)
        return std::nullopt;
    return value;
}

bool fitsField(qint64 value)
{
    return value >= FieldMin && value <= FieldMax;
}

bool fitsField(double value)
{
    // Rounds as sFormatSend does, so the value judged is the one that would be sent.
    const double rounded = std::round(value);
    return rounded >= double(FieldMin) && rounded <= double(FieldMax); // false for NaN
}

std::optional<float> readReal(QStringView field)
{
    // Fields as they are sent, whole numbers, are read directly: the locale-aware parse below
    // costs several times the rest of a stroke's handling and gives the same value for them.
    if (const auto whole = readInteger(field))
        return static_cast<float>(static_cast<double>(*whole));
    if (field.isEmpty() || field.front().isSpace() || field.back().isSpace())
        return std::nullopt;
    bool ok = false;
    const float value = field.toFloat(&ok);
    // "inf" and "nan" can parse successfully, so finiteness is tested separately.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString joinedLine(const QString &name) { return TagJoined + name; }
QString changeNameLine(const QString &name) { return TagChangeName + name; }
QString newNameListLine() { return TagNewNameList; }
QString peopleLine(int index, const QString &name) { return TagPeople + sFormatSend(qint64(index)) + name; }
QString messageLine(const QString &text) { return TagMessage + text; }

QString privateMessageLine(const QList<int> &indices, const QString &text)
{
    // The count goes first so that a reader knows where the text starts: for members 3 and 7 the
    // fields are 2, 3 and 7, and the text begins at field 4, the count plus 2.
    QString line = TagPrivateMessage + sFormatSend(qint64(indices.size()));
    for (int index : indices)
        line += sFormatSend(qint64(index));
    return line + text;
}

QString strokeLine(const QLineF &segment, qint32 colour)
{
    // The coordinates take the double overload and are rounded to whole numbers. The colour is
    // cast to qint64 because a plain int would be ambiguous between the two overloads.
    return TagLine + sFormatSend(segment.x1()) + sFormatSend(segment.y1()) + sFormatSend(segment.x2())
        + sFormatSend(segment.y2()) + sFormatSend(qint64(colour));
}

QString clearDrawLine() { return TagClearDraw; }
QString disconnectedLine(int index) { return TagDisconnected + sFormatSend(qint64(index)); }
QString kickedLine(int index) { return TagKicked + sFormatSend(qint64(index)); }
QString batchLine() { return TagBatch; }
QString resumeRequestLine(qint64 received, const QString &token) { return TagResume + sFormatSend(received) + token; }
QString resumeLine(const QString &token) { return TagResume + token; }

QString codeRequestLine(bool wrong) { return TagCode + sFormatSend(qint64(wrong ? 1 : 0)); }

QString codeLine(const QString &code) { return TagCode + code; }

bool isMaskedInLog(QStringView line)
{
    // Only the tag and the length count, so lines from codeRequestLine match as well; a bare tag
    // does not.
    return line.size() > TagCode.size() && line.startsWith(TagCode);
}

QByteArray wireForm(QStringView line)
{
    QString text;
    text.reserve(line.size() + 2);
    text.append(line).append(QLatin1String("\r\n"));
    return gbk::encode(text);
}

} // namespace protocol

// 42 becomes "0000000042" and -42 becomes "-000000042".
QString sFormatSend(qint64 vData)
{
    Q_ASSERT(protocol::fitsField(vData));
    // Bounded, so that even a broken caller gets 10 characters and no overflow.
    const qint64 value = qBound(protocol::FieldMin, vData, protocol::FieldMax);
    // Zero-padded to 10 digits; a negative value is "-" and 9 digits, 10 characters in all.
    if (value < 0)
        return u'-' + QString::number(-value).rightJustified(9, u'0');
    return QString::number(value).rightJustified(10, u'0');
}

QString sFormatSend(double vData)
{
    Q_ASSERT(protocol::fitsField(vData));
    // qBound gives FieldMin for NaN; std::round takes halves away from zero.
    const double value = qBound(double(protocol::FieldMin), std::round(vData), double(protocol::FieldMax));
    // Rounded and bounded first, the value converts exactly: -2.5 goes out as "-000000003".
    return sFormatSend(static_cast<qint64>(value));
}

QString sParam(QStringView vsData, int viNum)
{
    // Fields count from 1: at a width of 10, field 2 starts at 20 - 10 = 10. Widening before the
    // multiplication keeps a large viNum from overflowing int.
    const qsizetype start = qsizetype(protocol::FieldWidth) * viNum - protocol::FieldWidth;
    if (viNum < 1 || start >= vsData.size())
        return QString();
    // A last field cut short is returned as it is, shorter than FieldWidth.
    return vsData.mid(start, protocol::FieldWidth).toString();
}

// Returns everything from field viNum to the end, for text that follows the fields. A number below
// 1 gives the whole text, where sParam gives an empty string.
QString sLongParam(QStringView vsData, int viNum)
{
    const qsizetype start = qsizetype(protocol::FieldWidth) * viNum - protocol::FieldWidth;
    if (viNum < 1)
        return vsData.toString();
    if (start >= vsData.size())
        return QString();
    return vsData.mid(start).toString();
}

// Empty text counts as blank; a tab does not.
bool IsBlank(QStringView text)
{
    for (QChar c : text) {
        if (c != u' ')
            return false;
    }
    return true;
}
