/*
 * Queues lines with how much of each has left and writes them from the front, keeping m_size equal
 * to the sum of the unsent rests.
 */
#include "meeting/unsentbytes.h"

#include <cerrno>
#include <sys/socket.h>

void UnsentBytes::append(const QByteArray &line, qsizetype sent)
{
    // An empty rest would leave a piece queued while isEmpty says there is none.
    if (sent >= line.size())
        return;
    m_pieces.push_back(Piece{line, sent});
    m_size += line.size() - sent;
}

void UnsentBytes::clear()
{
    m_pieces.clear();
    m_size = 0;
}

UnsentBytes::Written UnsentBytes::writeTo(int descriptor)
{
    Written written;
    while (!m_pieces.empty()) {
        Piece &piece = m_pieces.front();
        const qsizetype rest = piece.bytes.size() - piece.sent;
        const ssize_t sent = ::send(descriptor, piece.bytes.constData() + piece.sent, size_t(rest),
                                    MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                written.error = errno;
            return written;
        }
        written.bytes += sent;
        m_size -= sent;
        // The kernel is full for now: with 600 of 1000 bytes taken, the piece stays in front and
        // the next call starts at byte 600.
        if (sent < rest) {
            piece.sent += sent;
            return written;
        }
        m_pieces.pop_front();
    }
    return written;
}
