/*
 * Keeps a seat per token, so that a returning member resumes its history where its own lines
 * ended. issue() opens a seat, lineLeft() and boardSaid() advance its position and note it, left()
 * starts its waiting time, and find() followed by takeOver() moves it to a new connection.
 * m_tokens maps a connection to its token and must change together with Seat::index.
 */
#include "meeting/resumeseats.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>

QString ResumeSeats::issue(int index, qint64 stroke, qint64 board)
{
    expire();
    std::array<quint32, 4> bits;
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    // Four 32-bit words are 16 bytes, so a token is 32 hex characters.
    const QString token = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bits.data()),
                                                         int(sizeof(bits))).toHex());
    Seat seat;
    seat.index = index;
    seat.now = seat.oldest = Position{0, stroke, board};
    m_seats.insert(token, seat);
    m_tokens.insert(index, token);
    return token;
}

const ResumeSeats::Seat *ResumeSeats::find(const QString &token)
{
    expire();
    const auto seat = m_seats.constFind(token);
    // The pointer leads into m_seats, so it must not be kept across a call that changes the seats.
    return seat == m_seats.cend() ? nullptr : &*seat;
}

ResumeSeats::Position ResumeSeats::takeOver(const QString &token, int index, qint64 received)
{
    // operator[] would create a seat for an unknown token, so find() has to have accepted it
    // first.
    Seat &seat = m_seats[token];
    // If the old connection still holds the seat, its link goes now, and its later left() cannot
    // release the seat from the new holder.
    if (seat.index > 0)
        m_tokens.remove(seat.index);
    // The newest note at or before the member's count; before them all, what was known then.
    Position at = seat.oldest;
    if (seat.counting) {
        // With notes at 3, 5 and 9 sent lines and 7 received, 9 is too new and 5 is taken.
        for (auto note = seat.notes.crbegin(); note != seat.notes.crend(); ++note) {
            if (note->sent <= received) {
                at = *note;
                break;
            }
        }
    }
    seat.index = index;
    seat.counting = false;
    seat.notes.clear();
    // The count restarts at 0 because the member counts anew after the next token line.
    seat.now = seat.oldest = Position{0, at.stroke, at.board};
    m_tokens.insert(index, token);
    return seat.now;
}

void ResumeSeats::left(int index)
{
    const auto token = m_tokens.constFind(index);
    if (token == m_tokens.cend())
        return;
    Seat &seat = m_seats[*token];
    seat.index = 0;
    seat.kept.setRemainingTime(KeepMs);
    m_tokens.erase(token);
    // Held seats have an entry in m_tokens, so the difference is the number waiting; the full scan
    // runs only when that passes MaxKept.
    if (m_seats.size() > MaxKept + m_tokens.size())
        expire();
}

void ResumeSeats::lineLeft(int index, bool isTokenLine, SendQueue::Mark mark, qint64 strokeBegin, qint64 boardBegin)
{
    if (m_tokens.isEmpty()) // a meeting of plain members only
        return;
    const auto token = m_tokens.constFind(index);
    if (token == m_tokens.cend())
        return;
    Seat &seat = m_seats[*token];
    if (!seat.counting) {
        seat.counting = isTokenLine;
        return;
    }
    ++seat.now.sent;
    // History lines reach a member in order, but for strokes drawn while it caught up, which
    // overtake the catch-up and come again at its end; lines the history no longer keeps are
    // nobody's to send.
    bool moved = false;
    if (mark.stroke >= 0) {
        seat.now.stroke = std::max(seat.now.stroke, strokeBegin);
        // With now.stroke at 5 and strokeBegin 8, the position rises to 8, and a line marked 8
        // makes it 9. One marked 12 then counts as sent but leaves 9 in place, so the gap is not
        // skipped.
        if (mark.stroke == seat.now.stroke) {
            ++seat.now.stroke;
            moved = true;
        }
    }
    if (mark.board >= 0) {
        seat.now.board = std::max(seat.now.board, boardBegin);
        if (mark.board == seat.now.board) {
            ++seat.now.board;
            moved = true;
        }
    }
    if (moved)
        note(seat);
}

void ResumeSeats::boardSaid(int index, qint64 board)
{
    const auto token = m_tokens.constFind(index);
    if (token == m_tokens.cend())
        return;
    Seat &seat = m_seats[*token];
    if (seat.now.board == board) {
        // No line left, so sent stays as it is; of two notes with the same count, takeOver() meets
        // this newer one first.
        ++seat.now.board;
        note(seat);
    }
}

void ResumeSeats::note(Seat &seat)
{
    seat.notes.push_back(seat.now);
    if (int(seat.notes.size()) > MaxNotes) {
        // The dropped note becomes the fallback for a count older than the notes that remain.
        seat.oldest = seat.notes.front();
        seat.notes.pop_front();
    }
}

void ResumeSeats::clear()
{
    m_seats.clear();
    m_tokens.clear();
}

// Places nobody holds go when their time is up, and the oldest first past MaxKept.
void ResumeSeats::expire()
{
    std::vector<std::pair<qint64, QString>> waiting;
    for (auto seat = m_seats.begin(); seat != m_seats.end();) {
        if (seat->index == 0 && seat->kept.hasExpired()) {
            seat = m_seats.erase(seat);
            continue;
        }
        if (seat->index == 0)
            waiting.emplace_back(seat->kept.deadline(), seat.key());
        ++seat;
    }
    if (int(waiting.size()) <= MaxKept)
        return;
    std::sort(waiting.begin(), waiting.end());
    // The earliest deadlines come first: of 1026 waiting seats, k takes 0 and 1, and 1024 stay.
    for (size_t k = 0; k + MaxKept < waiting.size(); ++k)
        m_seats.remove(waiting[k].second);
}
