/*
 * Runs one socket to the host and passes its signals on, except that a failed connect first goes
 * through a slot that turns the socket's error into a cause, a kind and a port hint. Incoming
 * lines wait in the socket until takeReceived() is called. The queue is shared by reference, so
 * the lanes kept here must be emptied when a connect is abandoned or the session ends.
 */
#include "meeting/membersession.h"

#include "meeting/socket.h"

MemberSession::MemberSession(SendQueue &queue, QObject *parent)
    : QObject(parent), m_queue(queue), m_sckConnect(new MeetingSocket(-1, this))
{
    connect(m_sckConnect, &MeetingSocket::DataArrival, this, &MemberSession::DataArrival);
    connect(m_sckConnect, &MeetingSocket::Closed, this, &MemberSession::Closed);
    connect(m_sckConnect, &MeetingSocket::ConnectFailed, this, &MemberSession::sckConnect_ConnectFailed);
    connect(m_sckConnect, &MeetingSocket::Connected, this, &MemberSession::Connected);
    connect(m_sckConnect, &MeetingSocket::BytesWritten, this, &MemberSession::BytesWritten);
}

MemberSession::~MemberSession()
{
    m_queue.discard(m_serverLanes);
}

bool MemberSession::connectTo(const QString &address, int port)
{
    m_sckConnect->Close();
    m_sckConnect->setRemotePort(port);
    m_connectAddress = address.trimmed();
    return m_sckConnect->Connect(address);
}

QList<MemberSession::Received> MemberSession::takeReceived()
{
    QList<Received> received;
    for (QString &line : m_sckConnect->takeLines()) {
        // Parsed before the append, which moves line away and would leave nothing reliable to
        // read.
        protocol::FromHost event = protocol::readFromHost(line);
        received.append({std::move(line), std::move(event)});
    }
    return received;
}

// Leaves lines waiting in m_serverLanes; abandon() also discards them.
void MemberSession::close()
{
    m_sckConnect->Close();
}

QString MemberSession::abandon()
{
    const int port = m_sckConnect->RemotePort();
    m_sckConnect->Close();
    m_queue.discard(m_serverLanes);
    return tr("%1 端口 %2").arg(m_connectAddress).arg(port);
}

void MemberSession::sckConnect_ConnectFailed()
{
    using Failure = MeetingNotice::Failure;
    // Only a refusal consults the port hint, and without a hint function it reports 0. Errors not
    // listed keep the socket's own text, as Failure::Other.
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
