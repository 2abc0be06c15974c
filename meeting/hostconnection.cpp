/*
 * Drives one socket through connecting and decides, before the meeting hears of it, whether the
 * host that answered may be joined. An encrypted connection is judged by its certificate's
 * fingerprint, a plain one by asking the pins about an empty fingerprint. That plain check is
 * shared by two paths: a host that offers no TLS, and one that answered in plain text and did not
 * close before the timer ran out. Lines received are only cut and parsed here.
 */
#include "meeting/hostconnection.h"

#include "meeting/hostidentity.h"
#include "meeting/socket.h"

HostConnection::HostConnection(SendQueue &queue, QObject *parent)
    : QObject(parent), m_queue(queue), m_sckConnect(new MeetingSocket(Number, this)), m_key(MeetingSocket::connectKey())
{
    m_downgradeCheck.setSingleShot(true);
    m_downgradeCheck.setInterval(MeetingSocket::TlsAnswerMilliseconds);
    connect(&m_downgradeCheck, &QTimer::timeout, this, &HostConnection::refuseDowngrade);
    connect(m_sckConnect, &MeetingSocket::DataArrival, this, &HostConnection::DataArrival);
    connect(m_sckConnect, &MeetingSocket::Closed, this, &HostConnection::Closed);
    connect(m_sckConnect, &MeetingSocket::ConnectFailed, this, &HostConnection::sckConnect_ConnectFailed);
    connect(m_sckConnect, &MeetingSocket::Connected, this, &HostConnection::sckConnect_Connected);
    connect(m_sckConnect, &MeetingSocket::PlainOnly, this, &HostConnection::sckConnect_PlainOnly);
    connect(m_sckConnect, &MeetingSocket::BytesWritten, this, &HostConnection::BytesWritten);
}

HostConnection::~HostConnection()
{
    // The lanes die with this object but the queue is only borrowed, so what waits in them is
    // dropped first.
    m_queue.discard(m_lanes);
}

bool HostConnection::connectTo(const QString &address, int port)
{
    // A timer left running from the previous connect would otherwise judge the new connection.
    m_downgradeCheck.stop();
    m_sckConnect->Close();
    m_sckConnect->setRemotePort(port);
    m_connectAddress = address.trimmed();
    m_sckConnect->setTlsClient(true);
    return m_sckConnect->Connect(address);
}

QString HostConnection::announcedFor(const QString &address, int port) const
{
    // Calling an empty std::function throws, so an unset hint reads as nothing announced.
    return m_announcedHint ? m_announcedHint(address, port) : QString();
}

// The handshake is done, or a plain connect made: the host's identity is checked before the
// meeting hears of the connection, and so before any line can leave.
void HostConnection::sckConnect_Connected()
{
    // The host answered the handshake in plain text. A host that must not be joined in the
    // clear is listened to without a word sent: it may be turning this member away (banned,
    // locked, full), and closes then; one that does not close is refused.
    if (!m_sckConnect->isEncrypted() && m_sckConnect->isTlsClient()) {
        // From here on the socket counts as a plain one, so this branch is not taken for it again.
        m_sckConnect->setTlsClient(false);
        const int port = m_sckConnect->RemotePort();
        // No refusal is asked for, since none is reported yet: refuseDowngrade repeats the check
        // when the timer fires and fills one in then. Connected is still emitted below, with
        // sending held.
        if (!m_pins.check(m_connectAddress, port, QByteArray(), announcedFor(m_connectAddress, port), nullptr)) {
            m_sckConnect->holdSending(true);
            m_downgradeCheck.start();
        } else {
            emit plainFallback();
        }
    }
    if (m_sckConnect->isEncrypted()) {
        const int port = m_sckConnect->RemotePort();
        const QByteArray presented = HostIdentity::fingerprintOf(m_sckConnect->peerCertificate());
        PinRefusal refusal;
        if (!m_pins.check(m_connectAddress, port, presented, announcedFor(m_connectAddress, port), &refusal)) {
            // Returning here keeps Connected from being emitted, so the meeting never starts on a
            // refused host.
            m_sckConnect->Close();
            emit identityRefused(refusal);
            return;
        }
    }
    emit Connected();
}

bool HostConnection::refuseDowngrade()
{
    const int port = m_sckConnect->RemotePort();
    PinRefusal refusal;
    // True from the pins means plain text is acceptable for this host, and the connection is left
    // as it is.
    if (m_pins.check(m_connectAddress, port, QByteArray(), announcedFor(m_connectAddress, port), &refusal))
        return false;
    m_sckConnect->Close();
    emit identityRefused(refusal);
    return true;
}

void HostConnection::sckConnect_PlainOnly()
{
    if (refuseDowngrade())
        return;
    // Cleared before the second connect, so that sckConnect_Connected skips its plain-answer
    // branch and plainFallback is emitted once, below. The remote port is still the one connectTo
    // set.
    m_sckConnect->setTlsClient(false);
    if (!m_sckConnect->Connect(m_connectAddress)) {
        emit connectFailed(m_sckConnect->errorString(), MeetingNotice::Failure::Other, 0);
        return;
    }
    emit plainFallback();
}

QList<HostConnection::Received> HostConnection::takeReceived()
{
    return protocol::readEach(m_sckConnect->takeLines(), &protocol::readFromHost);
}

void HostConnection::close()
{
    // Stopped with the socket, or the timer could report a refusal for a connection already given
    // up.
    m_downgradeCheck.stop();
    m_sckConnect->Close();
}

QString HostConnection::abandon()
{
    const int port = m_sckConnect->RemotePort();
    m_downgradeCheck.stop();
    m_sckConnect->Close();
    // Unlike close, this also empties the lanes, so lines meant for the failed connect cannot go
    // out on a later one.
    m_queue.discard(m_lanes);
    return tr("%1 端口 %2").arg(m_connectAddress).arg(port);
}

void HostConnection::sckConnect_ConnectFailed()
{
    using Failure = MeetingNotice::Failure;
    // Only a refused connect looks up another port; the other causes pass 0, and unlisted ones
    // carry the socket's own text.
    switch (m_sckConnect->connectError()) {
    case QAbstractSocket::ConnectionRefusedError:
        // A refused connect most often means that the host uses another port.
        emit connectFailed(tr("对方拒绝连接"), Failure::Refused, m_hostPortHint ? m_hostPortHint(m_connectAddress) : 0);
        return;
    case QAbstractSocket::HostNotFoundError:
        emit connectFailed(tr("找不到这台主机"), Failure::HostNotFound, 0);
        return;
    case QAbstractSocket::SocketTimeoutError:
        emit connectFailed(tr("连接超时"), Failure::TimedOut, 0);
        return;
    case QAbstractSocket::NetworkError:
        emit connectFailed(tr("网络不可达"), Failure::NetworkUnreachable, 0);
        return;
    default:
        emit connectFailed(m_sckConnect->errorString(), Failure::Other, 0);
        return;
    }
}
