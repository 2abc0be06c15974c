/*
 * Runs the member's one connection to its host and turns a failed connect into a cause and advice
 * for the user. Socket events are passed on as signals, except a failure, which is first
 * translated by its error code. After a failure the meeting calls abandon, which closes the socket
 * and names the place that was tried.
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

// The lanes are part of this object, so the queue must let go of them before they are destroyed.
// The queue is held by reference and must outlive the session.
MemberSession::~MemberSession()
{
    m_queue.discard(m_serverLanes);
}

bool MemberSession::connectTo(const QString &address, int port)
{
    // Any earlier connection is ended before the socket is given a new port and address.
    m_sckConnect->Close();
    m_sckConnect->setRemotePort(port);
    m_connectAddress = address.trimmed();
    return m_sckConnect->Connect(address);
}

void MemberSession::close()
{
    m_sckConnect->Close();
}

QString MemberSession::abandon()
{
    // Taken before Close, so that the message names the port that was tried.
    const int port = m_sckConnect->RemotePort();
    m_sckConnect->Close();
    m_queue.discard(m_serverLanes);
    return tr("%1 端口 %2").arg(m_connectAddress).arg(port);
}

void MemberSession::sckConnect_ConnectFailed()
{
    // A refused connect most often means that the host uses another port.
    switch (m_sckConnect->connectError()) {
    case QAbstractSocket::ConnectionRefusedError: {
        // Without a hint function the port is 0, which counts as unknown.
        const int hostPort = m_hostPortHint ? m_hostPortHint(m_connectAddress) : 0;
        const int tried = m_sckConnect->RemotePort();
        // If 5000 was tried and the hint says 6000, the advice names 6000. A hint of 0, or of 5000
        // itself, tells nothing new and gives the general advice.
        const QString advice = hostPort > 0 && hostPort != tried
            ? tr("这台主机在端口 %1 上主持会议: 请在\"服务器IP\"的列表中选它, 或用\"设置端口\"改为 %1 后再连接.")
                  .arg(hostPort)
            : tr("该地址上没有在这个端口主持的会议. 请向主持人问清主机的端口, 用\"设置端口\"改好后再连接.");
        emit connectFailed(tr("对方拒绝连接"), advice);
        return;
    }
    case QAbstractSocket::HostNotFoundError:
        emit connectFailed(tr("找不到这台主机"), tr("请检查\"服务器IP\"中的地址或名字."));
        return;
    case QAbstractSocket::SocketTimeoutError:
        emit connectFailed(tr("连接超时"), tr("主机没有应答: 请确认它已开机并在同一网络中, 防火墙没有挡住这个端口."));
        return;
    case QAbstractSocket::NetworkError:
        emit connectFailed(tr("网络不可达"), tr("请检查本机的网络连接和\"服务器IP\"中的地址."));
        return;
    default:
        // Other errors show the socket's own text; with empty advice, Meeting::failConnect leaves
        // that line out.
        emit connectFailed(m_sckConnect->errorString(), QString());
        return;
    }
}
