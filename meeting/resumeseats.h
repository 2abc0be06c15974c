#pragma once
// The host's places kept for members that may come back. A member of this program is given a
// token at join (random, per member and per meeting, never shown); a rejoin that presents it
// takes over the member's place and name and is sent only what it missed. To know what that is,
// the host follows each token's history lines as they leave: the first stroke and board line of
// its history that have not reached the member yet, noted after every line of history that
// left, against the count of lines sent since the token's own "[Resume]" line. The member says
// how many lines it received; what it missed starts at the note for that count.

#include "meeting/sendqueue.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QString>
#include <deque>
#include <optional>

class ResumeSeats
{
public:
    // How long a place is kept after its connection ended, and how many are kept at most.
    static constexpr int KeepMs = 10 * 60 * 1000;
    static constexpr int MaxKept = 1024;
    // Notes kept per token: more than the lines the kernels of both ends can hold in flight.
    static constexpr int MaxNotes = 512;

    // The first stroke and board line of the history not yet sent, after sent lines.
    struct Position
    {
        qint64 sent = 0;
        qint64 stroke = 0;
        qint64 board = 0;
    };
    struct Seat
    {
        int index = 0; // the connection that holds it; 0 while nobody does
        bool counting = false; // the token's line has left, so the lines after it count
        Position now;
        Position oldest;           // what is known before the oldest note
        std::deque<Position> notes; // the newest last
        QDeadlineTimer kept;        // while nobody holds it
    };

    // A new token for the member on index, whose history starts at stroke and board line board.
    QString issue(int index, qint64 stroke, qint64 board);
    // The seat of token, nullptr when the token is unknown or its place no longer kept.
    const Seat *find(const QString &token);
    // The member on index rejoined with token, after it had received received lines: the seat
    // moves to index and its position is where the member's lines end. Returns that position.
    Position takeOver(const QString &token, int index, qint64 received);
    // The connection on index ended: its seat waits KeepMs for a rejoin.
    void left(int index);
    // A line left for index; strokeBegin and boardBegin are the history's first lines kept.
    void lineLeft(int index, bool isTokenLine, SendQueue::Mark mark, qint64 strokeBegin, qint64 boardBegin);
    // The member on index said board line board itself: it has it without its being sent.
    void boardSaid(int index, qint64 board);
    // The token of the member on index, empty when it holds none.
    QString tokenOf(int index) const { return m_tokens.value(index); }
    void clear();

private:
    void expire();
    void note(Seat &seat);

    QHash<QString, Seat> m_seats;
    QHash<int, QString> m_tokens; // of the connections holding seats
};
