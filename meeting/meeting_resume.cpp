// A member of this program coming back, on the host: it says before its "[Joined]" that it
// takes several lines a write ("[Batch]") and can take a token ("[Resume]", with the token it
// had). At join it is given a token; a rejoin presenting it takes over the member's place and
// name, and is sent what it missed instead of the whole catch-up.
#include "meeting/hostmeeting.h"

#include "meeting/outbox.h"

#include "meeting/protocol.h"

using namespace protocol;

void HostMeeting::on(const Batch &, QStringView, int index)
{
    linkFor(index).setTakesBatches();
}

void HostMeeting::on(const ResumeRequest &request, QStringView, int index)
{
    linkFor(index).present(request.received, request.token);
}

// A rejoin whose old connection the host still holds: the new one takes its place and name, the
// old one is closed without a word, and the others see nothing but the entry's new index.
bool HostMeeting::takeOverSeat(int index)
{
    MemberLink &joining = linkFor(index);
    const QString token = joining.presentedToken();
    if (!joining.canResume() || token.isEmpty())
        return false;
    const ResumeSeats::Seat *seat = m_links.seats().find(token);
    if (!seat || seat->index <= 0 || seat->index == index)
        return false;
    // The name it has now, renamed since it joined or not.
    const int old = seat->index;
    const QString asked = m_links.askedName(old);
    const QString given = m_roster.sConnectionName(old);
    endMember(old);
    const ResumeSeats::Position missed = m_links.seats().takeOver(token, index, joining.presentedReceived());
    m_links.join(index, asked, given);
    m_roster.AddName(index, given);
    queueFor(index, lineOf(resumeLine(token)));
    for (int i = 1; i <= m_links.socketCount(); ++i) {
        if (isJoined(i) && isConnected(i))
            m_queue.appendRoster(linkFor(i).lanes(), SendQueue::Line::roster(m_rosterLines));
    }
    sendMissed(index, missed);
    return true;
}

// At join, a member of this program gets its token, after its own "[Joined]". One that comes
// back after the host let its old connection go keeps its token and is sent what it missed:
// its position then, which is returned.
std::optional<ResumeSeats::Position> HostMeeting::giveSeat(int index)
{
    const MemberLink &joining = linkFor(index);
    if (!joining.canResume())
        return std::nullopt;
    ResumeSeats &seats = m_links.seats();
    const QString presented = joining.presentedToken();
    if (const ResumeSeats::Seat *seat = presented.isEmpty() ? nullptr : seats.find(presented); seat && seat->index == 0) {
        const ResumeSeats::Position missed = seats.takeOver(presented, index, joining.presentedReceived());
        queueFor(index, lineOf(resumeLine(presented)));
        return missed;
    }
    const QString token = seats.issue(index, m_history.strokeBegin(), m_history.messageBegin());
    queueFor(index, lineOf(resumeLine(token)));
    return std::nullopt;
}

void HostMeeting::sendMissed(int index, const ResumeSeats::Position &from)
{
    if (!m_catchUp)
        return;
    startCatchUp(index, from.stroke, from.board);
}

// A kicked or refused member of this program is told not to come back by itself.
void HostMeeting::tellNotToComeBack(int index)
{
    if (const MemberLink *leaving = link(index); leaving && leaving->canResume())
        m_outbox.sendLast(index, resumeLine(QString()));
}
