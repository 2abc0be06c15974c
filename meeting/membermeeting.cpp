// A member's meeting: its connection to the host, what arrives on it, and how it ends.
#include "meeting/membermeeting.h"

#include "meeting/givenname.h"
#include "meeting/hostidentity.h"

#include "meeting/meeting.h"
#include "meeting/outbox.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

MemberMeeting::MemberMeeting(Meeting &meeting, Outbox &outbox)
    : OpenMeeting(&meeting),
      m_meeting(meeting),
      m_roster(meeting.m_roster),
      m_queue(outbox.queue()),
      m_outbox(outbox),
      m_connection(outbox.queue(), this),
      m_givenName(meeting.m_givenName)
{
    m_connection.setHostPortHint([&meeting](const QString &address) {
        return meeting.m_hostPortHint ? meeting.m_hostPortHint(address) : 0;
    });
    connect(&m_connection, &HostConnection::DataArrival, this, &MemberMeeting::linesArrived);
    connect(&m_connection, &HostConnection::Closed, this, &MemberMeeting::closed);
    connect(&m_connection, &HostConnection::connectFailed, this, &MemberMeeting::failConnect);
    m_connection.setPinDirectory(meeting.m_configDirectory);
    m_connection.setAnnouncedHint([&meeting](const QString &address, int port) {
        return meeting.m_announced.value(Meeting::announcedKey(address, port));
    });
    connect(&m_connection, &HostConnection::identityRefused, this, &MemberMeeting::refuseHostIdentity);
    connect(&m_connection, &HostConnection::plainFallback, this, [&meeting] {
        meeting.UpdateStatus(Meeting::plainTextStatus());
        emit meeting.plainTextFallback();
    });
    connect(&m_connection, &HostConnection::Connected, this, &MemberMeeting::connected);
    connect(&m_connection, &HostConnection::BytesWritten, &m_outbox, &Outbox::wake);
    connect(&m_rejoin, &Rejoin::retry, this, &MemberMeeting::retryJoin);
}

MemberMeeting::~MemberMeeting()
{
    disconnect(&m_connection, nullptr, this, nullptr);
    m_connection.close();
}

bool MemberMeeting::connectTo(const QString &address, const QString &name, int port)
{
    if (!m_connection.connectTo(address, port)) {
        failConnect(Meeting::tr("这个地址或端口不能使用"), MeetingNotice::Failure::Other, 0);
        return false;
    }
    m_rejoin.start(address, port, name);
    queueJoin(name);
    return true;
}

QString MemberMeeting::keyOf(int) const
{
    return m_connection.key();
}

QString MemberMeeting::fingerprint() const
{
    const QByteArray certificate = isEncrypted() ? m_connection.socket()->peerCertificate() : QByteArray();
    return certificate.isEmpty() ? QString() : HostIdentity::shortForm(HostIdentity::fingerprintOf(certificate));
}

bool MemberMeeting::isEncrypted() const
{
    return m_connection.socket()->isEncrypted();
}

MeetingSocket *MemberMeeting::socketAt(int index) const
{
    return index == HostConnection::Number ? m_connection.socket() : nullptr;
}

void MemberMeeting::lineLeft(int, const QString &line, SendQueue::Mark)
{
    m_meeting.ShowSentData(m_connection.key(), line);
}

bool MemberMeeting::isConnected() const
{
    return m_connection.socket()->State() != MeetingSocket::sckClosed;
}

OpenMeeting::Stage MemberMeeting::stage() const
{
    if (m_connection.socket()->State() == MeetingSocket::sckConnected)
        return Stage::UnderWay;
    return m_rejoin.isActive() ? Stage::Connecting : Stage::NotStarted;
}

void MemberMeeting::connected()
{
    m_meeting.setRole(Meeting::Role::Member);
    m_outbox.wake();
}

void MemberMeeting::linesArrived()
{
    const QList<HostConnection::Received> received = m_connection.takeReceived();
    // The roster lines of one arrival reach the roster's views as one change.
    m_roster.beginBatch();
    for (const HostConnection::Received &one : received) {
        m_meeting.showReceived(m_connection.key(), one.line);
        handle(one.event);
    }
    m_roster.endBatch();
}

void MemberMeeting::closed()
{
    if (rejoinAfterLoss())
        return;
    m_rejoin.stop();
    m_meeting.UpdateStatus(Meeting::tr("Disconnected."));
    m_connection.abandon();
    // A host closes before it sends the roster only to turn the member away (full, locked,
    // banned): it was never in a meeting, so none ended. The host's reason is on the board.
    m_meeting.closeFromWithin(m_roster.count() == 0 ? Meeting::refusedStatus() : Meeting::endedStatus());
    m_meeting.setRole(Meeting::Role::Idle);
}

// The host is not the one pinned or announced: nothing was sent, and no try follows.
void MemberMeeting::refuseHostIdentity(const PinRefusal &refusal)
{
    m_rejoin.stop();
    m_connection.abandon();
    Meeting &meeting = m_meeting;
    meeting.UpdateStatus(Meeting::tr("主机 %1 端口 %2 的身份没有得到确认, 没有连接.").arg(refusal.address).arg(refusal.port));
    meeting.UpdateStatus(Meeting::tr("断开连接."));
    meeting.setRole(Meeting::Role::Idle);
    meeting.closeFromWithin(QString());
    emit meeting.hostIdentityRefused(refusal);
}

// The box and the status box say where the connect went and why it failed.
void MemberMeeting::failConnect(const QString &cause, MeetingNotice::Failure failure, int hostPort)
{
    // Trying to get back: the next try comes after the back-off, without a box.
    if (m_rejoin.retrying()) {
        if (!rejoinAfterLoss())
            giveUpRejoin();
        return;
    }
    m_rejoin.stop();
    const int port = m_connection.socket()->RemotePort();
    const QString where = m_connection.abandon();
    Meeting &meeting = m_meeting;
    meeting.UpdateStatus(Meeting::tr("连接 %1 不成功: %2.").arg(where, cause));
    meeting.UpdateStatus(Meeting::tr("断开连接."));
    meeting.setRole(Meeting::Role::Idle);
    meeting.closeFromWithin(QString());
    MeetingNotice notice{MeetingNotice::Kind::ConnectFailed};
    notice.where = where;
    notice.port = port;
    notice.cause = cause;
    notice.failure = failure;
    notice.hostPort = hostPort;
    meeting.tell(notice);
}
