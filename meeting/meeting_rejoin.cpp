// A member of this program that loses its meeting without having left (a reset, a time-out,
// dropped as too far behind, the host's restart) says so and connects again by itself, with a
// back-off (Rejoin), under the name it had and with its board and drawing kept. It presents its
// token and the lines it received, so that a host that still knows it gives it back its place
// and sends what it missed; a host that does not (restarted, or one that knows no tokens) takes
// it as it takes any join.
#include "meeting/meeting.h"

#include "meeting/protocol.h"
#include "meeting/socket.h"

using namespace protocol;

// The member's first lines on a connection: "[Batch]" and "[Resume]" go before "[Joined]", so
// that the host knows them when it takes the join; a host that knows neither ignores them.
void Meeting::queueJoin(const QString &name)
{
    m_rejoin.connecting();
    m_givenName.joining(name);
    SendToServer(batchLine());
    const QString &token = m_rejoin.token();
    SendToServer(resumeRequestLine(token.isEmpty() ? 0 : m_rejoin.received(), token));
    SendToServer(joinedLine(name));
}

void Meeting::onResume(QStringView, QStringView payload, int)
{
    // An empty token: the host put this member out; it does not come back by itself.
    if (payload.isEmpty())
        m_rejoin.stop();
    else if (m_rejoin.tokenGiven(payload.toString()))
        UpdateStatus(tr("已重新连接."));
}

// The connection to the host ended or a try failed: true while it is tried again.
bool Meeting::rejoinAfterLoss()
{
    if (!m_rejoin.isActive() || !m_rejoin.hasJoined())
        return false;
    const bool first = !m_rejoin.retrying();
    m_member.abandon();
    if (!m_rejoin.lost())
        return false;
    if (first) {
        UpdateStatus(tr("正在重新连接…"));
        setRole(Role::Connecting);
    }
    return true;
}

void Meeting::retryJoin()
{
    if (!m_rejoin.isActive())
        return;
    if (!m_member.connectTo(m_rejoin.address(), m_rejoin.port())) {
        if (!rejoinAfterLoss())
            giveUpRejoin();
        return;
    }
    // What was typed while away is not sent: the join goes first on the new connection.
    m_queue.discard(m_member.lanes());
    // Under the name it has now, renamed since it joined or not.
    const QString name = m_givenName.name();
    queueJoin(name.isEmpty() ? m_rejoin.name() : name);
}

void Meeting::giveUpRejoin()
{
    m_rejoin.stop();
    m_member.abandon();
    UpdateStatus(tr("Disconnected."));
    endMeeting();
    setRole(Role::Idle);
}
