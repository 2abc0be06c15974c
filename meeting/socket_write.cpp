// Writing: lines go straight to the kernel while nothing waits unsent; what it does not take
// waits as the lines' own shared bytes and leaves as the kernel takes more.
#include "meeting/socket.h"

#include "meeting/sendworkers.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTcpSocket>

#include <cerrno>
#include <linux/sockios.h>
#include <sys/ioctl.h>

int MeetingSocket::rawDescriptor() const
{
    if (!m_socket || m_ending || !m_unsent.isEmpty() || m_socket->state() != QAbstractSocket::ConnectedState)
        return -1;
    return int(m_socket->socketDescriptor());
}

int MeetingSocket::directDescriptor() const
{
    if ((m_link != Link::Plain && m_link != Link::Established) || m_sendingHeld)
        return -1;
    return rawDescriptor();
}

void MeetingSocket::SendEncoded(const QByteArray &bytes)
{
    switch (m_link) {
    case Link::Plain:
        writeRaw(bytes);
        return;
    case Link::Established:
        writeRaw(m_tls->seal(bytes.constData(), bytes.size()));
        return;
    case Link::Undecided:
        // The host speaks before the connection did: unless a handshake is waiting to be
        // read, the peer is a copy that knows no TLS.
        if (!handshakeWaiting()) {
            m_link = Link::Plain;
            writeRaw(std::exchange(m_clearWaiting, QByteArray()) + bytes);
            return;
        }
        Q_FALLTHROUGH();
    case Link::Handshaking:
        if (m_socket && !m_ending && m_socket->state() == QAbstractSocket::ConnectedState)
            m_clearWaiting.append(bytes);
        return;
    }
}

// Bytes as they go on the wire: plain lines or TLS records.
void MeetingSocket::writeRaw(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Straight to the kernel while nothing waits: a buffer and a write notifier cost more than
    // the write itself.
    if (const int descriptor = rawDescriptor(); descriptor >= 0) {
        SendWorkers::Write write{descriptor, m_index, bytes.constData(), bytes.size()};
        SendWorkers::make(write);
        directWriteDone(bytes, write.sent, write.error);
        return;
    }
    if (m_socket && !m_ending && m_socket->state() == QAbstractSocket::ConnectedState)
        keepUnsent(bytes, 0);
}

void MeetingSocket::directWriteDone(const QByteArray &bytes, qsizetype sent, int error)
{
    if (sent == bytes.size() || !m_socket || m_ending)
        return;
    if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) {
        endConnection();
        return;
    }
    keepUnsent(bytes, sent);
}

void MeetingSocket::keepUnsent(const QByteArray &bytes, qsizetype from)
{
    if (m_unsent.isEmpty())
        m_blockedSinceMs = QDeadlineTimer::current().deadline();
    m_unsent.append(bytes, from);
    if (m_unsent.size() > MaxUnsentBytes) {
        // Give the kernel what it takes now; what it leaves is the peer's backlog.
        writeUnsent();
        if (m_unsent.size() > MaxUnsentBytes)
            endConnection();
    }
    if (m_unsent.isEmpty() || m_ending)
        return;
    if (!m_writeNotifier) {
        m_writeNotifier = new QSocketNotifier(m_socket->socketDescriptor(), QSocketNotifier::Write, this);
        connect(m_writeNotifier, &QSocketNotifier::activated, this, &MeetingSocket::writeUnsent);
    }
    m_writeNotifier->setEnabled(true);
}

// The kernel takes more: what waits goes on, and whoever paces the lines hears of it.
void MeetingSocket::writeUnsent()
{
    if (!m_socket || m_ending)
        return;
    const UnsentBytes::Written written = m_unsent.writeTo(int(m_socket->socketDescriptor()));
    if (written.error != 0) {
        endConnection();
        return;
    }
    if (m_unsent.isEmpty()) {
        m_blockedSinceMs = -1;
        if (m_writeNotifier)
            m_writeNotifier->setEnabled(false);
    } else if (written.bytes > 0) {
        m_blockedSinceMs = QDeadlineTimer::current().deadline();
    }
    if (written.bytes > 0)
        emit BytesWritten();
}

// The descriptor may be closed by Qt at the end of the connection: nothing may watch it then.
void MeetingSocket::stopWriteNotifier()
{
    if (!m_writeNotifier)
        return;
    // This may run inside the notifier's own signal.
    m_writeNotifier->setEnabled(false);
    m_writeNotifier->deleteLater();
    m_writeNotifier = nullptr;
}

qint64 MeetingSocket::kernelUnsent() const
{
    int queued = 0;
    if (!m_socket || m_socket->socketDescriptor() < 0 || ::ioctl(int(m_socket->socketDescriptor()), SIOCOUTQ, &queued) != 0)
        return 0;
    return queued;
}
