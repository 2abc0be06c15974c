#include "meeting/outbox.h"

#include "meeting/memberlink.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QTimerEvent>
#include <algorithm>

Outbox::Outbox(Client &client, QObject *parent) : QObject(parent), m_client(client)
{
    connect(&m_timer, &SendTimer::timeout, this, &Outbox::tick);
}

Outbox::~Outbox() = default;

void Outbox::wake()
{
    if (!m_timer.isAwake() && (!m_queue.isEmpty() || !m_catchingUp.empty()))
        m_timer.wake();
}

// A socket that cannot take more holds its lines back in the queue rather than let them pile up
// unsent on the socket, where they would end the connection (MeetingSocket::canTakeMore).
bool Outbox::canSendOn(const MeetingSocket *target)
{
    return target && target->State() == MeetingSocket::sckConnected && target->canTakeMore();
}

void Outbox::tick(int passes)
{
    if (!m_budgetClock.isValid() || m_budgetClock.hasExpired(BudgetCheckMs)) {
        m_budgetClock.start();
        checkBudget();
    }
    pullCatchUps();
    if (!sendPass(true)) {
        m_timer.sleep();
        // Asleep, the send timer no longer looks at the budget: the budget's own timer does, for
        // as long as a socket is left holding bytes unsent. (A member dropped then wakes the
        // timer for the line that tells the others.)
        checkBudgetSoon();
        return;
    }
    for (int pass = 1; pass < passes; ++pass) {
        pullCatchUps();
        if (!sendPass(false))
            break;
    }
    resumeDrained();
}

// Every socket is handed at most one line a pass, in a write of its own, so that each line
// arrives whole at a peer that keeps only the complete lines of every arrival; a peer that said
// it keeps every line of an arrival takes a batch of lines in one write instead. A pass that
// makes up a missed tick serves only sockets with nothing left unsent, so that no two writes can
// meet. The writes are spread over the send workers; false when nothing was sendable.
bool Outbox::sendPass(bool first)
{
    // What the round's check found of each socket it let through, in the order of the round.
    m_targets.clear();
    m_queue.takeRound(
        [this, first](int index) {
            MeetingSocket *target = m_client.socketAt(index);
            if (!canSendOn(target))
                return 0;
            const int descriptor = target->directDescriptor();
            if (!first && descriptor < 0)
                return 0;
            m_targets.push_back({target, descriptor});
            return m_client.takesBatches(index) ? SendQueue::BatchLines : 1;
        },
        m_round);
    if (m_round.empty())
        return false;
    // A socket's lines lie next to each other in the round: each run is one write.
    m_wires.clear();
    m_wireSockets.clear();
    for (size_t k = 0; k < m_round.size(); ++k) {
        const SendQueue::Taken &taken = m_round[k];
        if (k == 0 || m_round[k - 1].socket != taken.socket) {
            m_wires.push_back(taken.wire);
            m_wireSockets.push_back(taken.socket);
        } else
            m_wires.back().append(taken.wire);
        m_client.lineLeft(taken.socket, taken.data, taken.mark);
    }
    m_writes.clear();
    for (size_t k = 0; k < m_wires.size(); ++k) {
        if (const int descriptor = m_targets[k].descriptor; descriptor >= 0)
            m_writes.push_back({descriptor, m_wireSockets[k], m_wires[k].constData(), m_wires[k].size(), 0, 0,
                                m_targets[k].socket->directTls(), {}});
        else
            m_targets[k].socket->SendEncoded(m_wires[k]);
    }
    m_workers.write(m_writes);
    // The direct writes are those of the round's sockets with a descriptor, in the same order.
    auto write = m_writes.cbegin();
    for (size_t k = 0; k < m_wires.size(); ++k) {
        if (m_targets[k].descriptor < 0)
            continue;
        m_targets[k].socket->directWriteDone(write->tls ? write->sealed : m_wires[k], write->sent, write->error);
        ++write;
    }
    for (size_t k = 0; k < m_wires.size(); ++k)
        noteUnsent(m_wireSockets[k], *m_targets[k].socket);
    return true;
}

void Outbox::sendLast(int index, const QString &line)
{
    MeetingSocket *target = m_client.socketAt(index);
    if (!target || target->State() != MeetingSocket::sckConnected)
        return;
    target->SendEncoded(protocol::wireForm(line));
    m_client.lineLeft(index, line, {});
    noteUnsent(index, *target);
}

void Outbox::checkBudget()
{
    // While a member is held back the budget is looked at, so that lines waiting only for
    // members that fell behind or ended release it even when nothing else is sent.
    // Writers whose sockets have since written all they held, or gone, are no longer listed.
    m_writers.erase(std::remove_if(m_writers.begin(), m_writers.end(),
                                   [this](int index) {
                                       const MeetingSocket *socket = m_client.socketAt(index);
                                       if (socket && socket->bytesToWrite() > 0)
                                           return false;
                                       m_isWriter[size_t(index)] = 0;
                                       return true;
                                   }),
                    m_writers.end());
    if (m_client.checkBudget(m_writers) || holdsBack())
        checkBudgetSoon();
    else
        m_budgetTimer.stop();
}

void Outbox::noteUnsent(int index, const MeetingSocket &socket)
{
    if (socket.bytesToWrite() == 0)
        return;
    if (size_t(index) >= m_isWriter.size())
        m_isWriter.resize(size_t(index) + 1);
    if (!std::exchange(m_isWriter[size_t(index)], 1))
        m_writers.push_back(index);
}

void Outbox::checkBudgetSoon()
{
    if (!m_budgetTimer.isActive())
        m_budgetTimer.start(BudgetCheckMs, this);
}

void Outbox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_budgetTimer.timerId())
        return QObject::timerEvent(event);
    checkBudget();
}

namespace {

// Whether backlog, or its address's, is at the bounds lines and bytes (or over them).
bool atBound(const SendQueue::Backlog &backlog, int lines, qint64 bytes)
{
    if (backlog.lines >= lines || backlog.bytes >= bytes)
        return true;
    const SendQueue::Backlog *address = backlog.address.get();
    return address
        && (address->lines >= Outbox::AddressFactor * lines || address->bytes >= Outbox::AddressFactor * bytes);
}

} // namespace

bool Outbox::holdsBackAddress(const SendQueue::Backlog &address)
{
    return address.lines >= AddressFactor * PauseBacklog || address.bytes >= AddressFactor * PauseBacklogBytes;
}

bool Outbox::addressDrained(const SendQueue::Backlog &address)
{
    return address.lines <= AddressFactor * ResumeBacklog && address.bytes <= AddressFactor * ResumeBacklogBytes;
}

void Outbox::holdBackIfBehind(MemberLink &link)
{
    if (!atBound(*link.backlog(), PauseBacklog, PauseBacklogBytes) || link.readingPaused() || !link.isConnected())
        return;
    link.pauseReading();
    // A connection already ending is read to its end.
    if (!link.readingPaused())
        return;
    m_heldBack.push_back(&link);
    checkBudgetSoon();
}

void Outbox::resumeDrained()
{
    const auto drained = [](MemberLink *link) {
        if (atBound(*link->backlog(), ResumeBacklog + 1, ResumeBacklogBytes + 1))
            return false;
        link->resumeReading();
        return true;
    };
    m_heldBack.erase(std::remove_if(m_heldBack.begin(), m_heldBack.end(), drained), m_heldBack.end());
}

void Outbox::forget(const MemberLink &link)
{
    m_heldBack.erase(std::remove(m_heldBack.begin(), m_heldBack.end(), &link), m_heldBack.end());
    m_catchingUp.erase(std::remove(m_catchingUp.begin(), m_catchingUp.end(), &link), m_catchingUp.end());
}

void Outbox::catchUp(MemberLink &link)
{
    if (link.pullCatchUp(m_queue) && std::find(m_catchingUp.begin(), m_catchingUp.end(), &link) == m_catchingUp.end())
        m_catchingUp.push_back(&link);
    wake();
}

void Outbox::pullCatchUps()
{
    m_catchingUp.erase(std::remove_if(m_catchingUp.begin(), m_catchingUp.end(),
                                      [this](MemberLink *link) { return !link->pullCatchUp(m_queue); }),
                       m_catchingUp.end());
}

void Outbox::stopCatchUps()
{
    for (MemberLink *link : m_catchingUp)
        link->stopCatchUp(m_queue);
    m_catchingUp.clear();
}

void Outbox::clearDuringCatchUps(const SendQueue::Line &clear)
{
    for (MemberLink *link : m_catchingUp)
        link->clearDuringCatchUp(m_queue, clear);
    wake();
}
