#pragma once
// One late or returning member's way through the host's history: its place in the drawing and
// in the board, from which its link pulls the next lines into its own lanes as they drain. A
// late member costs the host a place and a few queued lines, not a copy of the drawing.
//
// The board's lines go one at a time to the board lane, after the member's roster and before
// anything said since it joined (its chat is held until then), and only while its socket has
// written all it was given: a member that reads nothing is sent no more of it. The strokes go
// to the catch-up lane, StrokeWindow at a time, up to the end of the drawing as it is then:
// strokes drawn since the member joined overtook the catch-up as live lines and would otherwise
// lie under the older strokes they cross; drawn again last, they lie on top, as on every other
// board. Strokes and board lines the history no longer keeps are skipped.

#include "meeting/sendqueue.h"

#include <optional>

class MeetingHistory;

class CatchUp
{
public:
    static constexpr int StrokeWindow = 64;

    // From stroke strokeFrom of history and line boardFrom of its board up to boardEnd, whose
    // first line leaves once the live lines queued before boardAfter (the roster) have left.
    // Holds lanes' chat while there is board to send. history must outlive the catch-up.
    CatchUp(SendQueue &queue, SendQueue::Lanes &lanes, const MeetingHistory &history, qint64 strokeFrom,
            qint64 boardFrom, qint64 boardEnd, quint64 boardAfter);

    // Tops lanes up where they drained; socketDrained: the socket holds nothing unsent. False
    // once everything has been given: the catch-up is over.
    bool pull(SendQueue &queue, SendQueue::Lanes &lanes, bool socketDrained);
    // Ends it where it stands; the lanes' chat is no longer held for the board.
    void stop(SendQueue &queue, SendQueue::Lanes &lanes);
    // The drawing was cleared while strokes of the catch-up still wait: the clear goes behind them.
    void clearBehind(SendQueue &queue, SendQueue::Lanes &lanes, const SendQueue::Line &clear) const;

private:
    void pullBoard(SendQueue &queue, SendQueue::Lanes &lanes, bool socketDrained);
    void pullStrokes(SendQueue &queue, SendQueue::Lanes &lanes);

    const MeetingHistory *m_history;
    std::optional<qint64> m_strokeNext;
    std::optional<qint64> m_boardNext;
    qint64 m_boardEnd;
    quint64 m_boardAfter;
};
