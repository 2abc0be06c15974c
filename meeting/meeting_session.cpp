// Hosting, joining and leaving: the meeting's sockets and what happens when either end closes.
#include "meeting/meeting.h"

#include "meeting/listener.h"
#include "meeting/messageprompter.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

void Meeting::becomeHost(const QString &name, int port)
{
    ClearStuff();
    m_rejoin.stop();
    m_member.close();
    MeetingListener *listener = m_host.listener();
    if (!listener->listen(port)) {
        UpdateStatus(tr("断开连接."));
        setRole(Role::Idle);
        ask(tr("无法在端口 %1 上主持会议: 该端口已被占用, 或低于 1024 而需要管理员权限 (%2)。"
               "请用\"设置端口\"换一个端口后再试。")
                .arg(port)
                .arg(listener->errorString()),
            messagebox::FlagExclamation, ApplicationTitle);
        return;
    }
    setRole(Role::Host);
    UpdateStatus(tr("成为主机."));
    offerTls();
    m_roster.AddName(-1, admitName(-1, name));
}

void Meeting::connectToHost(const QString &address, const QString &name, int port)
{
    if (IsBlank(address)) {
        ask(tr("请先设置主机IP地址"), messagebox::FlagOkOnly, QString());
        return;
    }
    setRole(Role::Connecting);
    ClearStuff();
    UpdateStatus(tr("正在连接..."));
    if (!m_member.connectTo(address, port)) {
        failConnect(tr("这个地址或端口不能使用"), QString());
        return;
    }
    m_rejoin.start(address, port, name);
    queueJoin(name);
}

// The box and the status box say where the connect went and why it failed.
void Meeting::failConnect(const QString &cause, const QString &advice)
{
    // Trying to get back: the next try comes after the back-off, without a box.
    if (m_rejoin.retrying()) {
        if (!rejoinAfterLoss())
            giveUpRejoin();
        return;
    }
    m_rejoin.stop();
    const QString where = m_member.abandon();
    UpdateStatus(tr("连接 %1 不成功: %2.").arg(where, cause));
    UpdateStatus(tr("断开连接."));
    setRole(Role::Idle);
    QString text = tr("连接服务器不成功.") + u'\n' + tr("%1: %2.").arg(where, cause);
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

void Meeting::leave()
{
    const Role was = m_role;
    closeSockets();
    setRole(Role::Idle);
    UpdateStatus(tr("断开连接."));
    switch (was) {
    case Role::Idle:
        UpdateStatus(tr("没有进行中的会议."));
        return;
    case Role::Connecting:
        resetMeeting();
        UpdateStatus(tr("连接已取消, 没有加入会议."));
        return;
    case Role::Host:
    case Role::Member:
        endMeeting();
        return;
    }
}

void Meeting::closeSockets()
{
    m_rejoin.stop();
    // A host that ends its meeting tells its members of this program not to come back.
    for (int i = 1; i <= m_host.socketCount(); ++i) {
        if (isJoined(i) && isConnected(i))
            tellNotToComeBack(i);
    }
    m_member.close();
    m_host.closeAll();
}

void Meeting::sckConnect_DataArrival()
{
    receiveLines(m_member.socket()->takeLines(), -1);
}

void Meeting::sckConnection_DataArrival(int index)
{
    MemberLink &from = linkFor(index);
    receiveLines(from.socket()->takeLines(), index);
    m_host.holdBackIfBehind(index);
}

void Meeting::sckConnect_Close()
{
    if (rejoinAfterLoss())
        return;
    m_rejoin.stop();
    UpdateStatus(tr("Disconnected."));
    m_member.close();
    // A host closes before it sends the roster only to turn the member away (full, locked,
    // banned): it was never in a meeting, so none ended. The host's reason is on the board.
    if (m_roster.count() == 0) {
        resetMeeting();
        UpdateStatus(refusedStatus());
    } else {
        endMeeting();
    }
    setRole(Role::Idle);
}

void Meeting::sckConnection_Close(int index)
{
    memberGone(index, tr("%1 disconnected."));
}

void Meeting::dropSlowReader(int index)
{
    // Told as a kicked member is, ahead of what waits for it; a member that reads nothing at
    // all may never see it.
    if (!m_roster.sConnectionName(index).isEmpty())
        m_outbox.sendLast(index, hostsWord(tr("您接收得太慢, 主机已断开与您的连接.")));
    memberGone(index, tr("%1 disconnected: too far behind."));
}

void Meeting::memberGone(int index, const QString &status)
{
    m_host.closeMember(index);
    // Every member that joined has a name (a blank one is given a stand-in); one that never
    // joined leaves silently.
    const QString name = m_roster.sConnectionName(index);
    if (name.isEmpty())
        return;
    UpdateStatus(status.arg(name));
    m_roster.removeAll(index);
    SendToAll(protocol::disconnectedLine(index));
}
