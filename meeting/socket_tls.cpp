// The TLS side of a socket: a host tells a handshake from a plain line by the first byte, a
// member begins with its handshake and learns when its host offers none. Records leave through
// the socket's own write, as plain lines do.
#include "meeting/socket.h"

#include <QTcpSocket>

#include <sys/socket.h>

namespace {

const std::shared_ptr<TlsContext> &clientContext()
{
    static const std::shared_ptr<TlsContext> context = TlsContext::client();
    return context;
}

} // namespace

QByteArray MeetingSocket::peerCertificate() const
{
    return isEncrypted() ? m_tls->peerCertificate() : QByteArray();
}

bool MeetingSocket::handshakeWaiting() const
{
    char first = 0;
    if (m_socket->peek(&first, 1) == 1)
        return first == TlsLink::HandshakeRecord;
    return ::recv(int(m_socket->socketDescriptor()), &first, 1, MSG_PEEK | MSG_DONTWAIT) == 1
        && first == TlsLink::HandshakeRecord;
}

void MeetingSocket::startTlsClient()
{
    m_tls = std::make_unique<TlsLink>(clientContext());
    m_tls->start();
    flushTls();
    m_tlsAnswer.start();
}

bool MeetingSocket::readTls(QByteArray &bytes)
{
    if (m_link == Link::Undecided) {
        // A copy that knows no TLS begins with a line; only a handshake begins with 0x16.
        if (bytes.front() != TlsLink::HandshakeRecord) {
            m_link = Link::Plain;
            writeRaw(std::exchange(m_clearWaiting, QByteArray()));
            return true;
        }
        m_tls = std::make_unique<TlsLink>(m_tlsOffer);
        m_link = Link::Handshaking;
    }
    if (m_tlsClient && !m_tlsHeard) {
        m_tlsAnswer.stop();
        if (!TlsLink::startsRecord(bytes.front()))
            return answeredPlain();
        m_tlsHeard = true;
    }
    QByteArray plain;
    const bool ok = m_tls->receive(bytes, plain);
    flushTls();
    if (!ok) {
        m_errorString = m_tls->errorString();
        endConnection();
        return false;
    }
    bytes = plain;
    if (m_link == Link::Handshaking && m_tls->isEstablished()) {
        const quint64 generation = m_generation;
        establish();
        return generation == m_generation && !m_ending;
    }
    return true;
}

void MeetingSocket::establish()
{
    m_link = Link::Established;
    if (!m_clearWaiting.isEmpty()) {
        const QByteArray waiting = std::exchange(m_clearWaiting, QByteArray());
        writeRaw(m_tls->seal(waiting.constData(), waiting.size()));
    }
    if (m_connectedOnce)
        return;
    m_connectTimeout.stop();
    m_connectedOnce = true;
    emit Connected();
}

void MeetingSocket::flushTls()
{
    writeRaw(m_tls->takeOutgoing());
}

// The host answered the handshake with a line: it knows no TLS, and what it says is read as
// plain text. (What it got of the handshake has no line end; a copy that knows no TLS takes
// it and the next line for one line it does not know, and the next is the member's "[Batch]".)
bool MeetingSocket::answeredPlain()
{
    m_link = Link::Plain;
    m_tls.reset();
    m_connectTimeout.stop();
    m_connectedOnce = true;
    const quint64 generation = m_generation;
    emit Connected();
    return generation == m_generation && !m_ending;
}

// The host said nothing to the handshake in time: an old copy. The member is told from the
// event loop, as of any other end, and may connect again in plain text.
void MeetingSocket::noTlsOffered()
{
    if (!m_socket || m_ending || m_link != Link::Handshaking || m_tlsHeard)
        return;
    m_ending = true;
    m_tlsAnswer.stop();
    stopWriteNotifier();
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation] {
        if (m_socket && generation == m_generation)
            emit PlainOnly();
    }, Qt::QueuedConnection);
}
