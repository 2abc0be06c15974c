// A member of this program that loses its meeting without having left (a reset, a time-out,
// dropped as too far behind, the host's restart) says so and connects again by itself, with a
// back-off (Rejoin), under the name it had and with its board and drawing kept. It presents its
// token and the lines it received, so that a host that still knows it gives it back its place
// and sends what it missed; a host that does not (restarted, or one that knows no tokens) takes
// it as it takes any join.
#include "meeting/membermeeting.h"

#include "meeting/givenname.h"

#include "meeting/meeting.h"

#include "meeting/protocol.h"
#include "meeting/socket.h"

using namespace protocol;

// The member's first lines on a connection: "[Batch]" and "[Resume]" go before "[Joined]", so
// that the host knows them when it takes the join; a host that knows neither ignores them.
void MemberMeeting::queueJoin(const QString &name)
{
    m_rejoin.connecting();
    m_givenName.joining(name);
    sendToHost(batchLine());
    const QString &token = m_rejoin.token();
    sendToHost(resumeRequestLine(token.isEmpty() ? 0 : m_rejoin.received(), token));
    sendToHost(joinedLine(name));
}

void MemberMeeting::on(const ResumeToken &resume)
{
    // An empty token: the host put this member out; it does not come back by itself.
    if (resume.token.isEmpty())
        m_rejoin.stop();
    else if (m_rejoin.tokenGiven(resume.token))
        m_meeting.UpdateStatus(Meeting::tr("已重新连接."));
}

// The connection to the host ended or a try failed: true while it is tried again.
bool MemberMeeting::rejoinAfterLoss()
{
    if (!m_rejoin.isActive() || !m_rejoin.hasJoined())
        return false;
    const bool first = !m_rejoin.retrying();
    m_connection.abandon();
    if (!m_rejoin.lost())
        return false;
    if (first) {
        m_meeting.UpdateStatus(Meeting::tr("正在重新连接…"));
        m_meeting.setRole(Meeting::Role::Connecting);
    }
    return true;
}

void MemberMeeting::retryJoin()
{
    if (!m_rejoin.isActive())
        return;
    if (!m_connection.connectTo(m_rejoin.address(), m_rejoin.port())) {
        if (!rejoinAfterLoss())
            giveUpRejoin();
        return;
    }
    // What was typed while away is not sent: the join goes first on the new connection.
    m_queue.discard(m_connection.lanes());
    // Under the name it has now, renamed since it joined or not.
    const QString name = m_givenName.name();
    queueJoin(name.isEmpty() ? m_rejoin.name() : name);
}

void MemberMeeting::giveUpRejoin()
{
    m_rejoin.stop();
    m_connection.abandon();
    m_meeting.UpdateStatus(Meeting::tr("Disconnected."));
    m_meeting.closeFromWithin(Meeting::endedStatus());
    m_meeting.setRole(Meeting::Role::Idle);
}
