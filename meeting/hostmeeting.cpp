// The host's meeting: its connections and what reaches it on them, the lines it queues for its
// members, and how a member's connection ends.
#include "meeting/hostmeeting.h"

#include "meeting/listener.h"
#include "meeting/meeting.h"
#include "meeting/namepolicy.h"
#include "meeting/outbox.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

HostMeeting::HostMeeting(Meeting &meeting, Outbox &outbox)
    : OpenMeeting(&meeting),
      m_meeting(meeting),
      m_roster(meeting.m_roster),
      m_outbox(outbox),
      m_queue(outbox.queue()),
      m_links(outbox, this),
      m_rosterLines(meeting.m_roster),
      m_catchUp(meeting.m_catchUp)
{
    limitsChanged();
    connect(&m_links, &MemberLinks::DataArrival, this, &HostMeeting::linesArrived);
    connect(&m_links, &MemberLinks::Closed, this,
            [this](int index) { memberGone(index, Meeting::tr("%1 disconnected.")); });
    connect(&m_links, &MemberLinks::Connected, &m_outbox, &Outbox::wake);
    connect(&m_links, &MemberLinks::BytesWritten, &m_outbox, &Outbox::wake);
    connect(&m_links, &MemberLinks::slowReader, this, &HostMeeting::dropSlowReader);
    connect(&m_links, &MemberLinks::codeAnswerDue, this, &HostMeeting::answerWrongCode);
    // Banned or locked out: closed before anything of it is read.
    connect(&m_links, &MemberLinks::refused, this, &HostMeeting::refuseConnection);
}

HostMeeting::~HostMeeting()
{
    disconnect(&m_links, nullptr, this, nullptr);
    m_links.closeAll();
}

void HostMeeting::leave()
{
    // A host that ends its meeting tells its members of this program not to come back.
    for (int i = 1; i <= m_links.socketCount(); ++i) {
        if (isJoined(i) && isConnected(i))
            tellNotToComeBack(i);
    }
}

bool HostMeeting::listen(int port, QString *error)
{
    MeetingListener *listener = m_links.listener();
    if (listener->listen(port))
        return true;
    *error = listener->errorString();
    return false;
}

void HostMeeting::enter(const QString &name)
{
    m_roster.AddName(Roster::HostEntry, admitOwnName(name));
}

int HostMeeting::listeningPort() const
{
    return m_links.listener()->port();
}

void HostMeeting::limitsChanged()
{
    m_links.admission().setLimits(m_meeting.m_admission.limits());
    m_links.setBudget(m_meeting.m_sendBudget);
    m_links.code().setLimits(m_meeting.m_codeLimits);
}

bool HostMeeting::isConnected() const
{
    for (int i = 1; i <= m_links.socketCount(); ++i) {
        if (m_links.link(i)->socket()->State() != MeetingSocket::sckClosed)
            return true;
    }
    return false;
}

bool HostMeeting::isConnected(int index) const
{
    const MemberLink *member = m_links.link(index);
    return member && member->isConnected();
}

bool HostMeeting::isJoined(int index) const
{
    const MemberLink *member = m_links.link(index);
    return member && index > 0 && member->isJoined();
}

QString HostMeeting::memberAddress(int index) const
{
    const MemberLink *member = index > 0 ? m_links.link(index) : nullptr;
    return member ? BanList::canonical(member->address()) : QString();
}

bool HostMeeting::memberEncrypted(int index) const
{
    if (index == Roster::HostEntry)
        return true;
    const MemberLink *member = link(index);
    return member && member->isEncrypted();
}

MeetingSocket *HostMeeting::socketAt(int index) const
{
    const MemberLink *member = m_links.link(index);
    return member ? member->socket() : nullptr;
}

QString HostMeeting::keyOf(int connection) const
{
    // ProcessData is public: lines handed in for an index that no connection holds are logged
    // under that index's key all the same.
    const MemberLink *member = m_links.link(connection);
    return member ? member->key() : MeetingSocket::connectionKey(connection);
}

void HostMeeting::lineLeft(int index, const QString &line, SendQueue::Mark mark)
{
    m_meeting.ShowSentData(keyOf(index), line);
    m_links.seats().lineLeft(index, line.startsWith(protocol::TagResume), mark, m_history.strokeBegin(),
                             m_history.messageBegin());
}

bool HostMeeting::takesBatches(int index) const
{
    const MemberLink *member = m_links.link(index);
    return member && member->takesBatches();
}

SendQueue::Line HostMeeting::lineOf(const QString &data, int sender) const
{
    // What the host queues in answer to a member's line counts to that member's backlog.
    const MemberLink *from = sender > 0 ? m_links.link(sender) : nullptr;
    return SendQueue::Line(data, from ? from->backlog() : nullptr);
}

void HostMeeting::queueFor(int index, const SendQueue::Line &line)
{
    if (MemberLink *member = m_links.linkFor(index)) {
        m_queue.append(member->lanes(), line);
        m_outbox.wake();
    }
}

void HostMeeting::queueForAllBut(int index, const SendQueue::Line &line)
{
    // Only members that joined receive the meeting; the line is stored once for all of them.
    if (m_links.queueForJoined(index, line))
        m_outbox.wake();
}

void HostMeeting::sendToPerson(const QString &line, int index)
{
    queueFor(index, lineOf(line));
}

void HostMeeting::sendToAllBut(const QString &line, int index)
{
    queueForAllBut(index, lineOf(line, index));
}

void HostMeeting::sendRosterTo(const QStringList &lines, int index)
{
    if (MemberLink *member = m_links.linkFor(index)) {
        m_queue.appendRoster(member->lanes(), SendQueue::Line::roster(lines));
        m_outbox.wake();
    }
}

void HostMeeting::sendCatchUpTo(const QString &line, int index)
{
    if (MemberLink *member = m_links.linkFor(index)) {
        m_queue.appendCatchUp(member->lanes(), SendQueue::Line(line));
        m_outbox.wake();
    }
}

void HostMeeting::linesArrived(int index)
{
    MemberLink &from = linkFor(index);
    const QString source = from.key();
    const QList<MemberLink::Received> received = from.takeReceived();
    // The roster lines of one arrival reach the roster's views as one change.
    m_roster.beginBatch();
    for (const MemberLink::Received &one : received) {
        m_meeting.showReceived(source, one.line);
        handle(one.event, one.line, index);
    }
    m_roster.endBatch();
    m_links.holdBackIfBehind(index);
}

void HostMeeting::dropSlowReader(int index)
{
    // Told as a kicked member is, ahead of what waits for it; a member that reads nothing at
    // all may never see it.
    if (!m_roster.sConnectionName(index).isEmpty())
        m_outbox.sendLast(index, hostsWord(Meeting::tr("您接收得太慢, 主机已断开与您的连接.")));
    memberGone(index, Meeting::tr("%1 disconnected: too far behind."));
}

QString HostMeeting::endMember(int index)
{
    const QString name = m_roster.sConnectionName(index);
    m_links.closeMember(index);
    m_roster.removeAll(index);
    return name;
}

void HostMeeting::memberGone(int index, const QString &status)
{
    // Taken before the link forgets them: the departure counts to what its address sent.
    const SendQueue::Line gone = lineOf(protocol::disconnectedLine(index), index);
    const std::vector<quint64> announced = linkFor(index).rosterPlaces();
    // Every member that joined has a name (a blank one is given a stand-in); one that never
    // joined leaves silently.
    const QString name = endMember(index);
    if (name.isEmpty())
        return;
    m_meeting.UpdateStatus(status.arg(name));
    if (m_links.queueDeparture(gone, announced))
        m_outbox.wake();
}
