#pragma once
// What a connection was given to send and the kernel has not taken yet: whole lines or the rest
// of one. Each piece is the line's own bytes (an implicitly shared QByteArray) and how much of it
// has left, so that a line queued for many connections is held once however many of them still
// owe its rest.

#include <QByteArray>
#include <deque>

class UnsentBytes
{
public:
    // The bytes of line from offset sent on.
    void append(const QByteArray &line, qsizetype sent = 0);
    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void clear();

    struct Written
    {
        qint64 bytes = 0; // what the kernel took
        int error = 0;    // errno of a write that failed; 0 also when the kernel is full
    };
    // Writes what the kernel takes without blocking, piece by piece, each its own write.
    Written writeTo(int descriptor);

    // Calls visit(bytes) for every piece's whole buffer: lines shared by several connections can
    // then be counted once.
    template<typename Visit>
    void forEachBuffer(Visit visit) const
    {
        for (const Piece &piece : m_pieces)
            visit(piece.bytes);
    }

private:
    struct Piece
    {
        QByteArray bytes;
        qsizetype sent;
    };
    std::deque<Piece> m_pieces;
    qint64 m_size = 0;
};
