// Hosting, joining and leaving: the meeting's sockets and what happens when either end closes.
#include "meeting/meeting.h"

#include "meeting/messageprompter.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

void Meeting::becomeHost(const QString &name, int port)
{
    OpenConnection();
    m_bHost = true;
    ClearStuff();
    m_sckConnect->Close();
    MeetingSocket *listener = m_sckConnection[0];
    listener->Close();
    listener->setLocalPort(port);
    if (!listener->Listen()) {
        m_bHost = false;
        UpdateStatus(QStringLiteral("断开连接."));
        CloseConnection();
        ask(tr("无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。"
               "请用\"设置端口\"换一个端口后再试。")
                .arg(port)
                .arg(listener->errorString()),
            messagebox::FlagExclamation, ApplicationTitle);
        return;
    }
    UpdateStatus(QStringLiteral("成为主机."));
    m_roster.AddName(-1, m_names.admit({}, -1, name, MaxNameLength));
    emit rosterChanged();
    setKickVisible(true);
}

void Meeting::sckConnection_ConnectionRequest(int index, int requestId)
{
    if (index != 0)
        return;
    MeetingSocket *listener = m_sckConnection[0];
    const QString address = listener->requestAddress(requestId);
    // Banned or locked out: closed before anything of it is read.
    if (const BanList::Refusal refusal = m_bans.refusalFor(address); refusal != BanList::Refusal::None) {
        refuseConnection(refusal, address);
        return;
    }
    if (!m_admission.hasRoomFor(address))
        return; // refused: the listener drops a request nobody accepts
    int n = 0;
    for (int i = 1; i <= m_iSocketCount && n == 0; ++i) {
        if (m_sckConnection[i]->State() == MeetingSocket::sckClosed)
            n = i;
    }
    if (n == 0) {
        if (m_iSocketCount == std::numeric_limits<qint16>::max())
            return;
        n = ++m_iSocketCount;
        m_sckConnection.push_back(newSocket(n));
    }
    MeetingSocket *element = m_sckConnection[n];
    element->setLocalPort(0);
    // A reused index starts with nothing waiting for it.
    m_queue.discardConnection(n);
    if (element->Accept(*listener, requestId))
        m_admission.add(n, address);
}

void Meeting::connectToHost(const QString &address, const QString &name, int port)
{
    if (IsBlank(address)) {
        ask(QStringLiteral("请先设置主机IP地址"), messagebox::FlagOkOnly, QString());
        return;
    }
    OpenConnection();
    m_bHost = false;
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
    m_queue.discard(SendQueue::serverKey());
    const QString where = tr("%1 端口 %2").arg(m_connectAddress).arg(port);
    UpdateStatus(tr("连接 %1 不成功: %2.").arg(where, cause));
    UpdateStatus(QStringLiteral("断开连接."));
    CloseConnection();
    QString text = QStringLiteral("连接服务器不成功.") + u'\n' + tr("%1: %2.").arg(where, cause);
    if (!advice.isEmpty())
        text += u'\n' + advice;
    ask(text, messagebox::FlagExclamation, ApplicationTitle);
}

void Meeting::addressEntered(const QString &address, const QString &name, int port)
{
    // While a meeting is open the connect button is hidden, and so is this way to it.
    if (m_connectionButtonsVisible)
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
    m_bHost = false;
    UpdateStatus(QStringLiteral("断开连接."));
    endMeeting();
    CloseConnection();
}

void Meeting::closeSockets()
{
    m_sckConnect->Close();
    for (MeetingSocket *socket : m_sckConnection)
        socket->Close();
    m_joined.clear();
    m_admission.clear();
}

void Meeting::sckConnect_DataArrival()
{
    QString text = m_sckConnect->GetData();
    ProcessData(text, -1);
}

void Meeting::sckConnection_DataArrival(int index)
{
    QString text = m_sckConnection[index]->GetData();
    // What the member's lines make the host queue counts to the member's backlog.
    m_queue.setOrigin(index);
    ProcessData(text, index);
    m_queue.setOrigin(0);
    holdBackIfBehind(index);
}

void Meeting::sckConnect_Close()
{
    UpdateStatus(QStringLiteral("Disconnected."));
    m_sckConnect->Close();
    endMeeting();
    CloseConnection();
}

void Meeting::closeMemberConnection(int index)
{
    if (index < 1 || index >= int(m_sckConnection.size()))
        return;
    m_sckConnection[index]->Close();
    m_joined.erase(index);
    m_admission.remove(index);
    // Nothing meant for a departed member may reach the next one accepted on its index, and
    // what it sent no longer holds the next one back.
    m_queue.discardConnection(index);
    m_catchingUp.erase(index);
    m_names.forget(index);
    m_queue.forgetOrigin(index);
    resumeDrainedReaders();
    // The descriptor just freed lets a listener that ran out of them accept again.
    m_sckConnection[0]->resumeAccepting();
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
    emit rosterChanged();
    SendToAll(protocol::disconnectedLine(index));
}
