/*
 * A soak member that records what the host relays, so that it can be checked against what was
 * sent. chatText() and strokeLine() put a sender and a sequence number into each line; at the
 * receiving end handleLine() splits off the tag, and handleChat() and handleStroke() read the
 * numbers back and append them to a list per sender. Name lines keep a roster up to date, and
 * lines that do not parse are counted as strays.
 */
#include "bench/soak/soakmember.h"

#include "meeting/framing.h"
#include "meeting/protocol.h"

using namespace protocol;

namespace {

// "#sender.seq", followed for a private line by "@target,target".
std::optional<LineId> readId(QStringView text, QList<int> *targets)
{
    // For "#3.17@5,8 more" the result is sender 3, sequence 17 and targets 5 and 8; whatever
    // follows the first space is ignored. The first "#" counts, so the text before the id must not
    // contain one.
    const qsizetype hash = text.indexOf(u'#');
    if (hash < 0)
        return std::nullopt;
    QStringView rest = text.mid(hash + 1);
    const qsizetype end = rest.indexOf(u' ');
    rest = end < 0 ? rest : rest.left(end);
    const qsizetype at = rest.indexOf(u'@');
    const QStringView id = at < 0 ? rest : rest.left(at);
    const qsizetype dot = id.indexOf(u'.');
    if (dot < 0)
        return std::nullopt;
    bool senderOk = false;
    bool seqOk = false;
    const LineId lineId{id.left(dot).toInt(&senderOk), id.mid(dot + 1).toInt(&seqOk)};
    if (!senderOk || !seqOk)
        return std::nullopt;
    if (at >= 0 && targets) {
        for (QStringView target : rest.mid(at + 1).split(u','))
            targets->append(target.toInt());
    }
    return lineId;
}

} // namespace

QString chatText(LineId id, const QList<int> &privateTargets)
{
    QString text = QStringLiteral("#%1.%2").arg(id.sender).arg(id.seq);
    if (!privateTargets.isEmpty()) {
        QStringList targets;
        for (int target : privateTargets)
            targets << QString::number(target);
        text += u'@' + targets.join(u',');
    }
    return text;
}

QString strokeLine(LineId id)
{
    // The start point carries the id unchanged, as handleStroke() reads it back from the first two
    // parameters; the other values only vary. Id 3.5017 gives (3, 5017) to (17, 30) and 9.
    return protocol::strokeLine(QLineF(id.sender, id.seq, id.seq % 5000, id.sender * 10), id.seq % 16);
}

SoakMember::SoakMember(int id, bool stays, quint16 port, QObject *parent)
    : PlainMember(parent), m_id(id), m_stays(stays), m_port(port),
      m_name(QStringLiteral("%1%2").arg(stays ? u'm' : u'c').arg(id, 2, 10, QLatin1Char('0')))
{
}

void SoakMember::join()
{
    m_roster.clear();
    connectTo(m_port);
    PlainMember::join(m_name); // written once the connection is up
}

void SoakMember::reset()
{
    // Only the roster is forgotten; the recorded sequence numbers and the counters go on across a
    // rejoin.
    PlainMember::reset();
    m_roster.clear();
}

void SoakMember::rename(const QString &name)
{
    // Kept at once, so a later join() uses the new name.
    m_name = name;
    sendLine(changeNameLine(name));
}

QStringList SoakMember::rosterText() const
{
    QStringList list;
    for (const RosterEntry &entry : m_roster.entries())
        list << QStringLiteral("%1:%2").arg(entry.text).arg(entry.itemData);
    return list;
}

void SoakMember::lineArrived(QByteArrayView line)
{
    handleLine(framing::decodeLine(line));
}

void SoakMember::handleLine(const QString &line)
{
    ++m_linesReceived;
    const auto [tag, payload] = splitTag(line);
    if (tag == TagMessage) {
        handleChat(payload);
    } else if (tag == TagLine) {
        handleStroke(payload);
    } else if (tag == TagNewNameList) {
        // Starts the list over; the TagPeople lines that follow fill it by index.
        m_roster.clear();
    } else if (tag == TagPeople) {
        if (const auto index = readInt16(sParam(payload, 1)))
            m_roster.ChangeAddName(*index, sLongParam(payload, 2));
        else
            stray(line);
    } else if (tag == TagDisconnected || tag == TagKicked) {
        if (const auto index = readInt16(sParam(payload, 1)))
            m_roster.RemoveName(*index);
        else
            stray(line);
    } else if (tag != TagJoined) {
        stray(line); // nothing else may come from the host, and no malformed line is relayed
    }
}

void SoakMember::handleChat(QStringView payload)
{
    QList<int> targets;
    const auto id = readId(payload, &targets);
    if (!id) {
        // handleLine() took the tag off, so it is put back for the sample.
        stray(TagMessage + payload.toString());
        return;
    }
    const bool isPrivate = payload.startsWith(u'*');
    // A private line without a target list counts as misdelivered too. The line is still recorded
    // below, and repeats are kept, in order of arrival.
    if (isPrivate && !targets.contains(m_id))
        ++m_misdelivered;
    (isPrivate ? m_private : m_public)[id->sender].append(id->seq);
}

void SoakMember::handleStroke(QStringView payload)
{
    const auto sender = readInt16(sParam(payload, 1));
    const auto seq = readInt32(sParam(payload, 2));
    // Requiring the fifth parameter keeps a stroke that was cut short from counting as received.
    if (!sender || !seq || sParam(payload, 5).isEmpty()) {
        stray(TagLine + payload.toString());
        return;
    }
    m_strokes[*sender].append(*seq);
}

void SoakMember::stray(const QString &line)
{
    // Every stray counts, but only the first three are kept, cut to 80 characters, so a flood of
    // them cannot fill memory.
    if (++m_strayCount <= 3)
        m_strays << line.left(80);
}
