// Hosting, joining and leaving: the meeting opened, and what happens when it ends.
#include "meeting/meeting.h"

#include "meeting/hostmeeting.h"
#include "meeting/membermeeting.h"
#include "meeting/protocol.h"

void Meeting::becomeHost(const QString &name, int port)
{
    // The former meeting goes first, so that it no longer holds the port when the new one tries to
    // listen.
    m_open.reset();
    ClearStuff();
    auto hosting = std::make_unique<HostMeeting>(*this, m_outbox);
    QString error;
    // Listening is tried before the meeting is opened, so on failure no meeting is left open and
    // the new object is destroyed on return.
    if (!hosting->listen(port, &error)) {
        UpdateStatus(tr("断开连接."));
        setRole(Role::Idle);
        MeetingNotice notice{MeetingNotice::Kind::PortUnavailable};
        notice.port = port;
        notice.detail = error;
        tell(notice);
        return;
    }
    // The reference is taken before the move, which empties the pointer but leaves the object
    // where it is.
    HostMeeting &host = *hosting;
    open(std::move(hosting));
    setRole(Role::Host);
    UpdateStatus(tr("成为主机."));
    offerTls(host);
    host.enter(name);
}

void Meeting::connectToHost(const QString &address, const QString &name, int port)
{
    // Checked before anything is reset, so a blank address leaves a running meeting untouched.
    if (IsBlank(address)) {
        tell({MeetingNotice::Kind::NoHostAddress});
        return;
    }
    setRole(Role::Connecting);
    m_open.reset();
    ClearStuff();
    UpdateStatus(tr("正在连接..."));
    auto joining = std::make_unique<MemberMeeting>(*this, m_outbox);
    MemberMeeting &member = *joining;
    open(std::move(joining));
    member.connectTo(address, name, port);
}

void Meeting::addressEntered(const QString &address, const QString &name, int port)
{
    // While a meeting is open the connect button is hidden, and so is this way to it.
    if (!m_open || m_open->stage() == OpenMeeting::Stage::NotStarted)
        connectToHost(address, name, port);
}

void Meeting::leave()
{
    using Stage = OpenMeeting::Stage;
    // The stage is read first because closeSockets destroys the meeting, and the closing text
    // depends on how far it had got.
    const Stage was = m_open ? m_open->stage() : Stage::NotStarted;
    closeSockets();
    setRole(Role::Idle);
    UpdateStatus(tr("断开连接."));
    switch (was) {
    case Stage::NotStarted:
        UpdateStatus(tr("没有进行中的会议."));
        return;
    case Stage::Connecting:
        close(tr("连接已取消, 没有加入会议."));
        return;
    case Stage::UnderWay:
        endMeeting();
        return;
    }
}

void Meeting::closeSockets()
{
    // The meeting gets to leave while it still exists; only then is it destroyed.
    if (m_open)
        m_open->leave();
    m_open.reset();
}
