#pragma once
// The meeting line protocol.
//
//   line    = tag payload CR LF          (the sender appends CR LF; queued lines are stored without it)
//   tag     = "[" name "]"               (the text up to and including the first "]"; empty if none)
//   payload = field* [free text]         (free text always comes last)
//   field   = 10 characters of decimal:  "0000000003", "-000000001" (minus, then 9 digits)
//
// Tags and payloads:
//   [Joined]name                 [Change Name]name          [NEW NAME LIST]
//   [People]index name           [Message]text              [Private Message]count index*count text
//   [Line]x1 y1 x2 y2 colour     [Clear Draw]               [Disconnected]index       [Kicked]index
//
// Extension lines, between copies of this program; copies that know only the tags above ignore
// them, as they ignore every unknown tag, in either role:
//   [Batch]                      member to host, before its "[Joined]": it keeps every complete
//                                line of an arrival, so the host may write several lines at once
//   [Resume]count token          member to host, before its "[Joined]": it can take a token, and
//                                presents the one it was given (empty at a first join) with the
//                                number of lines it received after the host's "[Resume]" line
//   [Resume]token                host to member, after the member's "[Joined]" (or in place of
//                                it on a rejoin): the member's token; empty: do not come back
//                                (kicked or refused)
//   [Code]state                  host to member, on an encrypted link, after the member's
//                                "[Joined]" when the meeting needs a code: the join waits for
//                                it; state is one field, 0 (give the code) or 1 (the code given
//                                was wrong: give it again)
//   [Code]text                   member to host, on an encrypted link only, in answer: the code
//                                (never logged: the traffic log shows "[Code]" and a mask)
//
// Text travels in GBK (code page 936). Field n of a payload is characters 10n-9 to 10n.
// Every line this program sends is built by one of the functions below.

#include <QByteArray>
#include <QLineF>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <utility>
#include <optional>
#include <variant>

namespace protocol {

inline const QString TagJoined = QStringLiteral("[Joined]");
inline const QString TagChangeName = QStringLiteral("[Change Name]");
inline const QString TagNewNameList = QStringLiteral("[NEW NAME LIST]");
inline const QString TagPeople = QStringLiteral("[People]");
inline const QString TagMessage = QStringLiteral("[Message]");
inline const QString TagPrivateMessage = QStringLiteral("[Private Message]");
inline const QString TagLine = QStringLiteral("[Line]");
inline const QString TagClearDraw = QStringLiteral("[Clear Draw]");
inline const QString TagDisconnected = QStringLiteral("[Disconnected]");
inline const QString TagKicked = QStringLiteral("[Kicked]");
inline const QString TagBatch = QStringLiteral("[Batch]");
inline const QString TagResume = QStringLiteral("[Resume]");
inline const QString TagCode = QStringLiteral("[Code]");

inline constexpr int FieldWidth = 10;
// The numbers a field holds: "-999999999" to "9999999999".
inline constexpr qint64 FieldMin = -999'999'999;
inline constexpr qint64 FieldMax = 9'999'999'999;

// Whether a number, a real once rounded, fits a field. Whoever formats a number that comes
// from outside (a pointer position) asks first; the program's own numbers (indices, counts,
// colours) always fit.
bool fitsField(qint64 value);
bool fitsField(double value);

// Splits a received line into its tag (through the first "]") and the payload after it.
struct TaggedLine
{
    QStringView tag;
    QStringView payload;
};
TaggedLine splitTag(QStringView line);

// Reads a field as the receiver types it; nullopt when the field is missing, not a number or out of range.
std::optional<qint16> readInt16(QStringView field);
std::optional<qint32> readInt32(QStringView field);
std::optional<float> readReal(QStringView field);
// A count: 0 to FieldMax.
std::optional<qint64> readCount(QStringView field);

// The lines, without CR LF. Names and texts are sent as they are; the numbers are the
// program's own (indices, counts, colours), and a stroke's ends fit a field (fitsField).
QString joinedLine(const QString &name);
QString changeNameLine(const QString &name);
QString newNameListLine();
QString peopleLine(int index, const QString &name);
QString messageLine(const QString &text);
// A private text for the members at indices (-1 is the host), in the order given.
QString privateMessageLine(const QList<int> &indices, const QString &text);
QString strokeLine(const QLineF &segment, qint32 colour);
QString clearDrawLine();
QString disconnectedLine(int index);
QString kickedLine(int index);
QString batchLine();
// A member's "[Resume]": what it received on its last connection and the token it had there.
QString resumeRequestLine(qint64 received, const QString &token);
// The host's "[Resume]" with the member's token.
QString resumeLine(const QString &token);

// The host's "[Code]": wrong says the last code given was wrong.
QString codeRequestLine(bool wrong);
// A member's "[Code]" with its code.
QString codeLine(const QString &code);
// Whether the traffic log shows line as MaskedCodeLine: a "[Code]" line with a payload.
bool isMaskedInLog(QStringView line);
inline const QString MaskedCodeLine = QStringLiteral("[Code]******");

// A line as it goes on the wire: GBK, with its CR LF.
QByteArray wireForm(QStringView line);

// What a received line says, read once by its tag. A line whose fields do not read is no event
// (std::monostate), as is one with a tag its receiver does not take: both are dropped.
struct Joined { QString name; };
struct ChangeName { QString name; };
struct NewNameList {};
struct People { qint16 index; QString name; }; // index is never 0, nobody's
struct Message { QString text; };
struct PrivateMessage { QList<qint16> targets; QString text; }; // targets as listed, -1 the host
struct Stroke { float x1, y1, x2, y2; qint32 colour; };
struct ClearDraw {};
struct Disconnected { qint16 index; };
struct Kicked { qint16 index; };
struct Batch {};
struct ResumeRequest { qint64 received; QString token; }; // a count that does not read: 0 and none
struct ResumeToken { QString token; };
struct CodeRequest { bool wrong; };
struct CodeAnswer { QString code; };

// What a member's line tells its host, and what the host's line tells a member.
using FromMember = std::variant<std::monostate, Batch, ChangeName, ClearDraw, Joined, Stroke, Message,
                                PrivateMessage, ResumeRequest, CodeAnswer>;
using FromHost = std::variant<std::monostate, ClearDraw, Disconnected, Joined, Kicked, Stroke, Message, NewNameList,
                              People, ResumeToken, CodeRequest>;
FromMember readFromMember(QStringView line);
FromHost readFromHost(QStringView line);

// One line as received and the event it reads as.
template<typename Event>
struct Received
{
    QString line;
    Event event;
};
// Each of lines read into its event by read.
template<typename Event>
QList<Received<Event>> readEach(QStringList lines, Event (*read)(QStringView))
{
    QList<Received<Event>> received;
    received.reserve(lines.size());
    for (QString &line : lines) {
        Event event = read(line);
        received.append({std::move(line), std::move(event)});
    }
    return received;
}

} // namespace protocol

// The 10-character field of a number that fits one (protocol::fitsField); a real is rounded to
// a whole number first, halves away from zero.
QString sFormatSend(qint64 vData);
QString sFormatSend(double vData);
// The viNum-th 10-character field of vsData, or what there is of it.
QString sParam(QStringView vsData, int viNum);
// vsData from the start of field viNum to its end: the free text after viNum - 1 fields.
QString sLongParam(QStringView vsData, int viNum);

// True when the text is empty or holds only U+0020 spaces.
bool IsBlank(QStringView text);
