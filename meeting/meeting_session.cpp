// Hosting, joining and leaving: the meeting's sockets and what happens when either end closes.
#include "meeting/meeting.h"

#include "meeting/messageprompter.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

void Meeting::becomeHost(const QString &name, int port)
{
    ClearStuff();
    m_sckConnect->Close();
    MeetingSocket *listener = m_host.listener();
    listener->Close();
    listener->setLocalPort(port);
    if (!listener->Listen()) {
        UpdateStatus(QStringLiteral("断开连接."));
        setRole(Role::Idle);
        ask(tr("无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。"
               "请用\"设置端口\"换一个端口后再试。")
                .arg(port)
                .arg(listener->errorString()),
            messagebox::FlagExclamation, ApplicationTitle);
        return;
    }
    setRole(Role::Host);
    UpdateStatus(QStringLiteral("成为主机."));
    m_roster.AddName(-1, m_names.admit({}, -1, name, MaxNameLength));
}

void Meeting::connectToHost(const QString &address, const QString &name, int port)
{
    if (IsBlank(address)) {
        ask(QStringLiteral("请先设置主机IP地址"), messagebox::FlagOkOnly, QString());
        return;
    }
    setRole(Role::Connecting);
    ClearStuff();
    UpdateStatus(QStringLiteral("正在连接..."));
    m_sckConnect->Close();
    m_sckConnect->setRemotePort(port);
    m_connectAddress = address.trimmed();
    if (!m_sckConnect->Connect(address)) {
        failConnect(tr("这个地址或端口不能使用"), QString());
        return;
    }
    SendToServer(protocol::joinedLine(name));
}

// The box and the status box say where the connect went and why it failed; a refused connect
// most often means that the host uses another port.
void Meeting::failConnect(const QString &cause, const QString &advice)
{
    const int port = m_sckConnect->RemotePort();
    m_sckConnect->Close();
    m_queue.discard(m_serverLanes);
    const QString where = tr("%1 端口 %2").arg(m_connectAddress).arg(port);
    UpdateStatus(tr("连接 %1 不成功: %2.").arg(where, cause));
    UpdateStatus(QStringLiteral("断开连接."));
    setRole(Role::Idle);
    QString text = QStringLiteral("连接服务器不成功.") + u'\n' + tr("%1: %2.").arg(where, cause);
    if (!advice.isEmpty())
        text += u'\n' + advice;
    ask(text, messagebox::FlagExclamation, ApplicationTitle);
}

void Meeting::addressEntered(const QString &address, const QString &name, int port)
{
    // While a meeting is open the connect button is hidden, and so is this way to it.
    if (m_role == Role::Idle)
        connectToHost(address, name, port);
}

void Meeting::sckConnect_ConnectFailed()
{
    // Reported later by the socket (refused, unknown host, unreachable): ends like a failed start.
    switch (m_sckConnect->connectError()) {
    case QAbstractSocket::ConnectionRefusedError: {
        const int hostPort = m_hostPortHint ? m_hostPortHint(m_connectAddress) : 0;
        const int tried = m_sckConnect->RemotePort();
        const QString advice = hostPort > 0 && hostPort != tried
            ? tr("这台主机在端口 %1 上主持会议: 请在\"服务器IP\"的列表中选它, 或用\"设置端口\"改为 %1 后再连接.")
                  .arg(hostPort)
            : tr("该地址上没有在这个端口主持的会议. 请向主持人问清主机的端口, 用\"设置端口\"改好后再连接.");
        failConnect(tr("对方拒绝连接"), advice);
        return;
    }
    case QAbstractSocket::HostNotFoundError:
        failConnect(tr("找不到这台主机"), tr("请检查\"服务器IP\"中的地址或名字."));
        return;
    case QAbstractSocket::SocketTimeoutError:
        failConnect(tr("连接超时"), tr("主机没有应答: 请确认它已开机并在同一网络中, 防火墙没有挡住这个端口."));
        return;
    case QAbstractSocket::NetworkError:
        failConnect(tr("网络不可达"), tr("请检查本机的网络连接和\"服务器IP\"中的地址."));
        return;
    default:
        failConnect(m_sckConnect->errorString(), QString());
        return;
    }
}

void Meeting::leave()
{
    closeSockets();
    setRole(Role::Idle);
    UpdateStatus(QStringLiteral("断开连接."));
    endMeeting();
}

void Meeting::closeSockets()
{
    m_sckConnect->Close();
    m_host.closeAll();
}

void Meeting::sckConnect_DataArrival()
{
    QString text = m_sckConnect->GetData();
    ProcessData(text, -1);
}

void Meeting::sckConnection_DataArrival(int index)
{
    MemberLink &from = member(index);
    QString text = from.socket()->GetData();
    // What the member's lines make the host queue counts to the member's backlog.
    m_origin = from.backlog();
    ProcessData(text, index);
    m_origin.reset();
    m_host.holdBackIfBehind(index);
}

void Meeting::sckConnect_Close()
{
    UpdateStatus(QStringLiteral("Disconnected."));
    m_sckConnect->Close();
    endMeeting();
    setRole(Role::Idle);
}

void Meeting::closeMemberConnection(int index)
{
    m_host.closeMember(index);
    m_names.forget(index);
}

void Meeting::sckConnection_Close(int index)
{
    closeMemberConnection(index);
    // Every member that joined has a name (a blank one is given a stand-in); one that never
    // joined leaves silently.
    const QString name = m_roster.sConnectionName(index);
    if (name.isEmpty())
        return;
    UpdateStatus(name + QLatin1String(" disconnected."));
    m_roster.removeAll(index);
    SendToAll(protocol::disconnectedLine(index));
}
