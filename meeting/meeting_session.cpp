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
    if (!m_sckConnect->Connect(address)) {
        ask(QStringLiteral("连接服务器不成功."), messagebox::FlagExclamation, ApplicationTitle);
        m_sckConnect->Close();
        UpdateStatus(QStringLiteral("断开连接."));
        setRole(Role::Idle);
        return;
    }
    SendToServer(protocol::joinedLine(name));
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
    m_sckConnect->Close();
    m_queue.discard(m_serverLanes);
    UpdateStatus(QStringLiteral("断开连接."));
    setRole(Role::Idle);
    ask(QStringLiteral("连接服务器不成功."), messagebox::FlagExclamation, ApplicationTitle);
}

void Meeting::leave()
{
    closeSockets();
    setRole(Role::Idle);
    UpdateStatus(QStringLiteral("断开连接."));
    ClearStuff();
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
    m_roster.clear();
    ClearStuff();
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
