// Received lines read into events: the tag chooses the event, its fields are read as the
// receiver types them (protocol.h).
#include "meeting/protocol.h"

namespace protocol {

namespace {

// A stroke is five fields in a row: x1 y1 x2 y2 in characters 1 to 40, the colour in 41 to 50. One
// field that does not read drops the whole line, so a caller never gets a stroke with an unset
// end.
std::optional<Stroke> readStroke(QStringView payload)
{
    float ends[4];
    for (int field = 0; field < 4; ++field) {
        const auto value = readReal(sParam(payload, field + 1));
        if (!value)
            return std::nullopt;
        ends[field] = *value;
    }
    const auto colour = readInt32(sParam(payload, 5));
    if (!colour)
        return std::nullopt;
    return Stroke{ends[0], ends[1], ends[2], ends[3], *colour};
}

std::optional<PrivateMessage> readPrivateMessage(QStringView payload)
{
    const auto count = readInt16(sParam(payload, 1));
    if (!count || *count <= 0)
        return std::nullopt;
    PrivateMessage message;
    // With a count of 2, fields 2 and 3 are the targets and the text starts at field 4, character
    // 31. A count larger than the fields present stops at the first one that does not read, so the
    // list grows with what arrived and not with the number claimed.
    for (int k = 2; k <= *count + 1; ++k) {
        const auto target = readInt16(sParam(payload, k));
        if (!target)
            return std::nullopt;
        message.targets.append(*target);
    }
    message.text = sLongParam(payload, *count + 2);
    return message;
}

// An event made of what read, or none.
template<typename Variant, typename Event>
Variant either(const std::optional<Event> &event)
{
    // A default-built variant holds its first alternative, so std::monostate must stay first in
    // both variants for this to mean no event.
    return event ? Variant(*event) : Variant();
}

} // namespace

FromMember readFromMember(QStringView line)
{
    // Both parts are views into line, so the events copy what they keep with toString().
    const auto [tag, payload] = splitTag(line);
    if (tag == TagLine)
        return either<FromMember>(readStroke(payload));
    if (tag == TagMessage)
        return Message{payload.toString()};
    if (tag == TagPrivateMessage)
        return either<FromMember>(readPrivateMessage(payload));
    if (tag == TagJoined)
        return Joined{payload.toString()};
    if (tag == TagChangeName)
        return ChangeName{payload.toString()};
    if (tag == TagClearDraw)
        return ClearDraw{};
    if (tag == TagBatch)
        return Batch{};
    if (tag == TagResume) {
        const auto received = readCount(sParam(payload, 1));
        // "[Resume]0000000012ab" gives 12 and "ab"; a bare "[Resume]" gives 0 and no token, the
        // same as a first join.
        return ResumeRequest{received.value_or(0), received ? sLongParam(payload, 2) : QString()};
    }
    if (tag == TagCode)
        return CodeAnswer{payload.toString()};
    return {};
}

FromHost readFromHost(QStringView line)
{
    const auto [tag, payload] = splitTag(line);
    if (tag == TagLine)
        return either<FromHost>(readStroke(payload));
    if (tag == TagMessage)
        return Message{payload.toString()};
    if (tag == TagPeople) {
        const auto index = readInt16(sParam(payload, 1));
        if (!index || *index == 0)
            return {};
        return People{*index, sLongParam(payload, 2)};
    }
    if (tag == TagNewNameList)
        return NewNameList{};
    if (tag == TagJoined)
        return Joined{payload.toString()};
    if (tag == TagClearDraw)
        return ClearDraw{};
    if (tag == TagDisconnected || tag == TagKicked) {
        const auto index = readInt16(sParam(payload, 1));
        if (!index)
            return {};
        return tag == TagKicked ? FromHost(Kicked{*index}) : FromHost(Disconnected{*index});
    }
    if (tag == TagResume)
        return ResumeToken{payload.toString()};
    if (tag == TagCode) {
        // One field, 0 or 1.
        const auto state = readInt16(payload);
        // readInt16 is given the whole payload here, not a field cut out by sParam, so the length
        // is checked too: "0000000001" reads as wrong, while a bare "1" is dropped.
        if (payload.size() != FieldWidth || !state || (*state != 0 && *state != 1))
            return {};
        return CodeRequest{*state == 1};
    }
    return {};
}

} // namespace protocol
