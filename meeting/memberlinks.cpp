#include "meeting/memberlinks.h"

#include "meeting/listener.h"
#include "meeting/outbox.h"
#include "meeting/socket.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <numeric>

MemberLinks::MemberLinks(Outbox &outbox, QObject *parent)
    : QObject(parent), m_listener(new MeetingListener(this)), m_outbox(outbox), m_queue(outbox.queue())
{
    newLink(0); // nobody's: connections are numbered from 1
    connect(m_listener, &MeetingListener::ConnectionRequest, this, &MemberLinks::sckConnection_ConnectionRequest);
}

MemberLinks::~MemberLinks()
{
    for (const auto &member : m_links) {
        m_outbox.forget(*member);
        m_queue.discard(member->lanes());
    }
}

MemberLink &MemberLinks::newLink(int index)
{
    m_links.push_back(std::make_unique<MemberLink>(index, this));
    MemberLink &member = *m_links.back();
    if (index > 0) {
        MeetingSocket *socket = member.socket();
        connect(socket, &MeetingSocket::DataArrival, this, [this, index] { emit DataArrival(index); });
        connect(socket, &MeetingSocket::Closed, this, [this, index] { emit Closed(index); });
        connect(socket, &MeetingSocket::Connected, this, &MemberLinks::Connected);
        connect(socket, &MeetingSocket::BytesWritten, this, &MemberLinks::BytesWritten);
        socket->boundKernelQueue(SendBufferBytes, NotSentBytes);
        socket->paceByLine();
        // A connection that has not joined in time is closed silently, as one that left before joining.
        connect(&member, &MemberLink::joinExpired, this, &MemberLinks::closeMember);
        connect(&member, &MemberLink::codeAnswerDue, this, &MemberLinks::codeAnswerDue);
    }
    return member;
}

MeetingListener *MemberLinks::listener() const
{
    return m_listener;
}

const MemberLink *MemberLinks::link(int index) const
{
    return index >= 0 && index < int(m_links.size()) ? m_links[size_t(index)].get() : nullptr;
}

MemberLink *MemberLinks::linkFor(int index)
{
    // A line may be queued for an index no connection holds yet; it waits there, holding up
    // nobody, until the index is taken, and is then dropped.
    if (index < 0 || index > std::numeric_limits<qint16>::max())
        return nullptr;
    while (int(m_links.size()) <= index)
        newLink(int(m_links.size()));
    return m_links[size_t(index)].get();
}

void MemberLinks::sckConnection_ConnectionRequest(int requestId)
{
    takeRequest(requestId, false);
}

bool MemberLinks::mustWait(const QString &address) const
{
    const QString canonical = BanList::canonical(address);
    if (m_heldPerAddress.contains(canonical))
        return true;
    const std::shared_ptr<SendQueue::Backlog> backlog = m_addressBacklogs.value(canonical).lock();
    return backlog && Outbox::holdsBackAddress(*backlog);
}

void MemberLinks::takeRequest(int requestId, bool held)
{
    const QString address = m_listener->requestAddress(requestId);
    if (address.isEmpty())
        return; // gone while it waited
    if (const BanList::Refusal refusal = m_bans.refusalFor(address); refusal != BanList::Refusal::None) {
        emit refused(refusal, address, requestId);
        return;
    }
    if (!held && mustWait(address)) {
        int &waiting = m_heldPerAddress[BanList::canonical(address)];
        if (waiting >= m_admission.limits().perAddress) {
            if (waiting == 0)
                m_heldPerAddress.remove(BanList::canonical(address));
            return; // dropped, as a request past the bound of those waiting to join is
        }
        ++waiting;
        m_listener->holdRequest(requestId);
        m_held.push_back({requestId, address});
        if (!m_heldTimer.isActive())
            m_heldTimer.start(HeldRetryMs, this);
        return;
    }
    const Admission::Place place = m_admission.placeFor(address);
    if (!place.admitted)
        return; // refused: the listener drops a request nobody accepts
    if (place.displaced != 0)
        closeMember(place.displaced); // given up as if its time to join had run out
    int n = 0;
    for (int i = 1; i <= m_iSocketCount && n == 0; ++i) {
        if (m_links[size_t(i)]->socket()->State() == MeetingSocket::sckClosed)
            n = i;
    }
    if (n == 0) {
        if (m_iSocketCount == std::numeric_limits<qint16>::max())
            return;
        n = ++m_iSocketCount;
    }
    MemberLink &member = *linkFor(n);
    member.socket()->setLocalPort(0);
    // A reused index starts with nothing waiting for it.
    m_queue.discard(member.lanes());
    member.socket()->offerTls(m_tls);
    if (member.socket()->Accept(*m_listener, requestId)) {
        member.admit(address, addressBacklog(address), m_admission.limits().joinTimeoutMs);
        m_admission.enter(n, address);
    }
}

void MemberLinks::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_heldTimer.timerId())
        return QObject::timerEvent(event);
    takeHeldRequests();
}

// The first waiting request of every address whose lines have drained to the bound its
// connections are read again at is taken.
void MemberLinks::takeHeldRequests()
{
    QSet<QString> served;
    for (auto it = m_held.begin(); it != m_held.end();) {
        const QString canonical = BanList::canonical(it->address);
        if (served.contains(canonical)) {
            ++it;
            continue;
        }
        served.insert(canonical);
        const std::shared_ptr<SendQueue::Backlog> backlog = m_addressBacklogs.value(canonical).lock();
        if (backlog && !Outbox::addressDrained(*backlog)) {
            ++it;
            continue;
        }
        const int requestId = it->requestId;
        it = m_held.erase(it);
        if (--m_heldPerAddress[canonical] <= 0)
            m_heldPerAddress.remove(canonical);
        takeRequest(requestId, true);
        m_listener->dropRequest(requestId); // not taken: refused or turned away
    }
    if (m_held.empty())
        m_heldTimer.stop();
}

std::shared_ptr<SendQueue::Backlog> MemberLinks::addressBacklog(const QString &address)
{
    std::weak_ptr<SendQueue::Backlog> &slot = m_addressBacklogs[BanList::canonical(address)];
    std::shared_ptr<SendQueue::Backlog> backlog = slot.lock();
    if (!backlog) {
        backlog = std::make_shared<SendQueue::Backlog>();
        slot = backlog;
    }
    // The addresses whose connections and lines are all gone are forgotten now and then.
    if (m_addressBacklogs.size() > 2 * m_iSocketCount + 64)
        m_addressBacklogs.removeIf([](const auto &entry) { return entry.value().expired(); });
    return backlog;
}

void MemberLinks::join(int index, const QString &asked, const QString &given)
{
    // ProcessData is public, so a join may name an index that no connection holds yet.
    MemberLink *member = linkFor(index);
    if (!member)
        return;
    m_admission.leave(index, member->address());
    if (!member->isJoined()) {
        m_joined.push_back(member);
        m_joinedByAddress.insert(BanList::canonical(member->address()), member);
    }
    member->join(asked, given);
}

int MemberLinks::joinedStaying(const QString &address) const
{
    const QString from = address.isEmpty() ? QString() : BanList::canonical(address);
    int staying = 0;
    for (const MemberLink *member : m_joined) {
        if (!member->socket()->isEnding() && (from.isEmpty() || BanList::canonical(member->address()) == from))
            ++staying;
    }
    return staying;
}

QString MemberLinks::askedName(int index) const
{
    const MemberLink *member = link(index);
    return member ? member->askedName() : QString();
}

void MemberLinks::closeMember(int index)
{
    if (index < 1 || index >= int(m_links.size()))
        return;
    MemberLink &member = *m_links[size_t(index)];
    if (member.isJoining())
        m_admission.leave(index, member.address());
    if (member.isJoined()) {
        m_joined.erase(std::remove(m_joined.begin(), m_joined.end(), &member), m_joined.end());
        m_joinedByAddress.remove(BanList::canonical(member.address()), &member);
    }
    // Nothing meant for a departed member may reach the next one accepted on its index, and
    // what it sent no longer holds anybody back.
    m_outbox.forget(member);
    m_seats.left(index);
    member.close(m_queue);
    m_outbox.resumeDrained();
    // The descriptor just freed lets a listener that ran out of them accept again.
    m_listener->resumeAccepting();
}

void MemberLinks::closeAll()
{
    m_listener->close();
    m_held.clear();
    m_heldPerAddress.clear();
    m_heldTimer.stop();
    for (int i = 1; i <= m_iSocketCount; ++i)
        closeMember(i);
    m_admission.clear();
    m_seats.clear();
}

bool MemberLinks::queueForJoined(int except, const SendQueue::Line &line)
{
    bool queued = false;
    for (int i = 1; i <= m_iSocketCount; ++i) {
        MemberLink &member = *m_links[size_t(i)];
        if (i != except && member.isJoined() && member.isConnected()) {
            m_queue.append(member.lanes(), line);
            queued = true;
        }
    }
    return queued;
}

bool MemberLinks::queueDeparture(const SendQueue::Line &gone, const std::vector<quint64> &announced)
{
    bool queued = false;
    for (MemberLink *joined : m_joined) {
        MemberLink &member = *joined;
        if (!member.isConnected())
            continue;
        // The lines about a member follow its "[Joined]" in the live lane: all of them still wait.
        if (!announced.empty() && m_queue.withdraw(member.lanes(), announced.front())) {
            for (size_t k = 1; k < announced.size(); ++k)
                m_queue.withdraw(member.lanes(), announced[k]);
            continue;
        }
        m_queue.append(member.lanes(), gone);
        queued = true;
    }
    return queued;
}

void MemberLinks::holdBackIfBehind(int index)
{
    m_outbox.holdBackIfBehind(*m_links[size_t(index)]);
}

bool MemberLinks::checkBudget(const std::vector<int> &writers)
{
    // A connection with no line waiting and nothing unsent holds at most its kernel buffer, and
    // lanes that empty are no longer behind: only the others are looked at, in index order.
    std::vector<int> owing;
    m_queue.forEachSocketWaiting([&owing](int socket) { owing.push_back(socket); });
    owing.insert(owing.end(), writers.begin(), writers.end());
    std::sort(owing.begin(), owing.end());
    owing.erase(std::unique(owing.begin(), owing.end()), owing.end());
    owing.erase(std::remove_if(owing.begin(), owing.end(), [this](int i) { return i < 1 || i > m_iSocketCount; }),
                owing.end());

    std::vector<sendbudget::Connection> connections;
    const qint64 now = QDeadlineTimer::current().deadline();
    bool blocked = false;
    for (const int i : owing) {
        MemberLink &member = *m_links[size_t(i)];
        const MeetingSocket &socket = *member.socket();
        markBehind(member);
        if (!member.isConnected())
            continue;
        const qint64 unsent = socket.bytesToWrite();
        const qint64 lanes = member.lanes().bytes();
        blocked = blocked || unsent > 0;
        // A connection with nothing waiting holds at most its kernel buffer; asking the kernel
        // for every idle member would cost more than it tells.
        if (unsent == 0 && lanes == 0)
            continue;
        const qint64 since = socket.blockedSinceMs();
        connections.push_back(
            {i, lanes, unsent, socket.kernelUnsent(), since < 0 ? -1 : now - since, member.lanes().isBehind()});
    }
    for (const int index : sendbudget::slowReaders(m_budget, std::move(connections), heldBytes(owing)))
        emit slowReader(index);
    // A sender that waited only for members now marked behind is read again.
    m_outbox.resumeDrained();
    return blocked;
}

void MemberLinks::markBehind(MemberLink &member)
{
    SendQueue::Lanes &lanes = member.lanes();
    // A connection whose end is known takes nothing more: what waits for it holds nobody back.
    if (!member.isConnected() || member.socket()->isEnding()) {
        if (!lanes.isBehind() && lanes.entries() > 0)
            m_queue.setBehind(lanes, true);
        return;
    }
    if (lanes.isBehind())
        m_queue.setBehind(lanes, lanes.entries() > CaughtUpEntries);
    else if (m_outbox.holdsBack() && lanes.entries() > CaughtUpEntries && SendQueue::oldestWaitingMs(lanes) >= BehindMs
             && pushesBack(*member.socket()))
        m_queue.setBehind(lanes, true);
}

// Whether the peer takes less than the host writes: the kernel did not take what was written,
// or holds more than it lets wait unsent. A member that takes every line as it leaves is not behind,
// however long lines wait in its lanes for the host's pace.
bool MemberLinks::pushesBack(const MeetingSocket &socket)
{
    return socket.bytesToWrite() > 0 || socket.kernelUnsent() >= 2 * NotSentBytes;
}

qint64 MemberLinks::heldBytes() const
{
    std::vector<int> all(static_cast<size_t>(m_iSocketCount));
    std::iota(all.begin(), all.end(), 1);
    return heldBytes(all);
}

qint64 MemberLinks::heldBytes(const std::vector<int> &indices) const
{
    // A line's bytes unsent on several sockets are one buffer.
    QSet<const char *> buffers;
    qint64 held = m_queue.heldBytes();
    for (const int i : indices) {
        m_links[size_t(i)]->socket()->unsent().forEachBuffer([&](const QByteArray &bytes) {
            if (!buffers.contains(bytes.constData())) {
                buffers.insert(bytes.constData());
                held += bytes.size();
            }
        });
    }
    return held;
}
