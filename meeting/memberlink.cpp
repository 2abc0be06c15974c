/*
 * Carries one connection from admit() through join() to close(), after which the same object can
 * serve the next connection on its index. Reading and pausing are passed on to the socket, while
 * the two timers become signals for the owner to act on. Lines for the member wait in its lanes,
 * which the catch-up also feeds and close() empties.
 */
#include "meeting/memberlink.h"

#include "meeting/socket.h"

#include <QTimerEvent>
#include <utility>

MemberLink::MemberLink(int index, QObject *parent)
    : QObject(parent), m_index(index), m_socket(new MeetingSocket(index, this)), m_key(MeetingSocket::connectionKey(index)),
      m_lanes(index)
{
}

MemberLink::~MemberLink() = default;

qint64 MemberLink::owedBytes() const
{
    return m_lanes.bytes() + m_socket->bytesToWrite() + m_socket->kernelUnsent();
}

QList<MemberLink::Received> MemberLink::takeReceived()
{
    return protocol::readEach(m_socket->takeLines(), &protocol::readFromMember);
}

bool MemberLink::isConnected() const
{
    return m_socket->State() == MeetingSocket::sckConnected;
}

void MemberLink::admit(const QString &address, const std::shared_ptr<SendQueue::Backlog> &addressBacklog,
                       int joinTimeoutMs)
{
    // A new object, not the old one set to zero: queued lines of the index's previous connection
    // may still share that one, and must not count against this member.
    m_backlog = std::make_shared<SendQueue::Backlog>();
    m_backlog->address = addressBacklog;
    m_phase = Phase::Joining;
    m_address = address;
    m_deadline.start(joinTimeoutMs, this);
}

void MemberLink::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_codeAnswer.timerId()) {
        // A QBasicTimer repeats until it is stopped. Stopping it before the signal also means
        // codeAnswerPending() is already false when the slot runs.
        m_codeAnswer.stop();
        emit codeAnswerDue(m_index);
        return;
    }
    if (event->timerId() != m_deadline.timerId())
        return QObject::timerEvent(event);
    m_deadline.stop();
    emit joinExpired(m_index);
}

void MemberLink::holdJoin(const QString &joinedLine, int timeoutMs)
{
    m_heldJoin = joinedLine;
    // Restarting the same timer replaces the time left to join, so a code not given in time also
    // ends in joinExpired.
    m_deadline.start(timeoutMs, this);
}

QString MemberLink::releaseJoin()
{
    // The deadline keeps running here; join() stops it.
    m_codeGiven = true;
    return std::exchange(m_heldJoin, QString());
}

void MemberLink::answerCodeAfter(int delayMs)
{
    m_codeAnswer.start(delayMs, this);
}

void MemberLink::join(const QString &asked, const QString &given)
{
    m_phase = Phase::Joined;
    m_deadline.stop();
    rename(asked, given);
}

void MemberLink::rename(const QString &asked, const QString &given)
{
    m_askedName = asked;
    m_name = given;
}

bool MemberLink::readingPaused() const
{
    return m_socket->readingPaused();
}

void MemberLink::pauseReading()
{
    m_socket->pauseReading();
}

void MemberLink::resumeReading()
{
    m_socket->resumeReading();
}

void MemberLink::noteRosterLine(quint64 place)
{
    constexpr size_t Kept = 8;
    if (!m_rosterPlacesKept)
        return;
    // The ninth line drops the eight places noted, and no more are noted until close(). With a
    // partial list, a departure would withdraw some of the roster lines and leave the others
    // queued.
    if (m_rosterPlaces.size() == Kept) {
        m_rosterPlaces.clear();
        m_rosterPlacesKept = false;
        return;
    }
    m_rosterPlaces.push_back(place);
}

void MemberLink::close(SendQueue &queue)
{
    m_socket->Close();
    m_phase = Phase::Closed;
    m_deadline.stop();
    m_codeAnswer.stop();
    m_heldJoin.clear();
    // The next connection on this index has to give the code itself.
    m_codeGiven = false;
    m_warnedPrivate.clear();
    m_address.clear();
    m_askedName.clear();
    m_name.clear();
    queue.discard(m_lanes);
    // Lines of this member still queued for others count to a backlog nobody reads any more,
    // and to its address's while they wait: the address's other connections are held back by them.
    m_backlog = std::make_shared<SendQueue::Backlog>();
    m_rosterPlaces.clear();
    m_rosterPlacesKept = true;
    m_catchUp.reset();
    m_takesBatches = false;
    m_canResume = false;
    m_presentedToken.clear();
    m_presentedReceived = 0;
}

bool MemberLink::isEncrypted() const
{
    return m_socket->isEncrypted();
}

void MemberLink::startCatchUp(SendQueue &queue, const MeetingHistory &history, qint64 strokeFrom, qint64 boardFrom,
                              qint64 boardEnd)
{
    stopCatchUp(queue);
    m_catchUp.emplace(queue, m_lanes, history, strokeFrom, boardFrom, boardEnd, queue.nextPlace());
}

bool MemberLink::pullCatchUp(SendQueue &queue)
{
    if (!m_catchUp)
        return false;
    // The last argument tells the catch-up whether the socket has passed on everything written to
    // it. A lost connection ends the catch-up too, so catchingUp() is false after either case.
    if (!isConnected() || !m_catchUp->pull(queue, m_lanes, m_socket->bytesToWrite() == 0)) {
        stopCatchUp(queue);
        return false;
    }
    return true;
}

void MemberLink::stopCatchUp(SendQueue &queue)
{
    if (m_catchUp)
        m_catchUp->stop(queue, m_lanes);
    m_catchUp.reset();
}

void MemberLink::clearDuringCatchUp(SendQueue &queue, const SendQueue::Line &clear)
{
    if (m_catchUp)
        m_catchUp->clearBehind(queue, m_lanes, clear);
}
