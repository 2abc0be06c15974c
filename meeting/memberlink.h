#pragma once
// One connection of the host, and everything about it: its socket and what it reads from it
// (each line read into its event), whether it has joined and by when it must, whether it is
// read, its lanes of the outgoing queue and the backlog its own lines caused, its catch-up,
// its address, and the name it joined with and has.
// The host keeps its links in a vector indexed by connection, from 1.

#include "meeting/catchup.h"
#include "meeting/protocol.h"
#include "meeting/sendqueue.h"

#include <QBasicTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class MeetingHistory;
class MeetingSocket;

class MemberLink final : public QObject
{
    Q_OBJECT
public:
    enum class Phase { Closed, Joining, Joined };

    MemberLink(int index, QObject *parent);
    ~MemberLink() override;

    int index() const { return m_index; }
    MeetingSocket *socket() const { return m_socket; }
    bool isConnected() const;
    // Its link is TLS (its handshake is done).
    bool isEncrypted() const;
    // The socket's name in the traffic log.
    const QString &key() const { return m_key; }

    // One line from the member, as received and as the event it reads as.
    using Received = protocol::Received<protocol::FromMember>;
    // The complete lines received since the last call, each read into its event.
    QList<Received> takeReceived();

    bool isJoining() const { return m_phase == Phase::Joining; }
    bool isJoined() const { return m_phase == Phase::Joined; }
    // Accepted from address: it has joinTimeoutMs to join, or joinExpired is signalled. What its
    // lines make the host queue counts to its own backlog and to addressBacklog.
    void admit(const QString &address, const std::shared_ptr<SendQueue::Backlog> &addressBacklog,
               int joinTimeoutMs);
    // It asked for the name asked and was given the name given; a rename asks again.
    void join(const QString &asked, const QString &given);
    void rename(const QString &asked, const QString &given);
    const QString &address() const { return m_address; }
    const QString &askedName() const { return m_askedName; }
    const QString &name() const { return m_name; }

    // What a member of this program says before its "[Joined]": that it keeps every line of an
    // arrival (it is then written several at once), and that it can take a token, with the
    // token it had and the lines it received on its last connection (an empty token: none).
    bool takesBatches() const { return m_takesBatches; }
    void setTakesBatches() { m_takesBatches = true; }
    bool canResume() const { return m_canResume; }
    const QString &presentedToken() const { return m_presentedToken; }
    qint64 presentedReceived() const { return m_presentedReceived; }
    void present(qint64 received, const QString &token)
    {
        m_canResume = true;
        m_presentedReceived = received;
        m_presentedToken = token;
    }

    // Where the roster lines about this member (its "[Joined]" first, then its "[People]" lines)
    // were queued, so that a member that still waits for its "[Joined]" when it leaves can be
    // spared all of them; empty when there were more than a few (a renaming member is announced).
    const std::vector<quint64> &rosterPlaces() const { return m_rosterPlaces; }
    void noteRosterLine(quint64 place);
    // A meeting that needs a code holds the member's "[Joined]" line while it is asked for the
    // code; the link then has timeoutMs to give it (a person types it).
    void holdJoin(const QString &joinedLine, int timeoutMs);
    const QString &heldJoin() const { return m_heldJoin; }
    // The code given was right: the held join goes on, and this connection is not asked again.
    QString releaseJoin();
    bool codeGiven() const { return m_codeGiven; }
    // A wrong code is answered after delayMs (codeAnswerDue); until then the link gives none.
    void answerCodeAfter(int delayMs);
    bool codeAnswerPending() const { return m_codeAnswer.isActive(); }

    // Whether the sender (0: the host) has been warned that its private lines reach this member
    // over a plain link; the first time marks it.
    bool warnOfPlainPrivate(int sender) { return !std::exchange(m_warnedPrivate[sender], true); }

    SendQueue::Lanes &lanes() { return m_lanes; }
    const SendQueue::Lanes &lanes() const { return m_lanes; }
    // What the host queues in answer to this member's lines counts here.
    const std::shared_ptr<SendQueue::Backlog> &backlog() const { return m_backlog; }
    int backlogLines() const { return m_backlog->lines; }
    qint64 backlogBytes() const { return m_backlog->bytes; }
    // Whether the host holds this member back: it reads it no further while its lines wait.
    bool readingPaused() const;
    void pauseReading();
    void resumeReading();

    // Its catch-up (catchup.h): from stroke strokeFrom of history and line boardFrom of its
    // board up to boardEnd, after the live lines now queued for it (its roster).
    void startCatchUp(SendQueue &queue, const MeetingHistory &history, qint64 strokeFrom, qint64 boardFrom,
                      qint64 boardEnd);
    // Pulls its catch-up's next lines into its lanes where they drained; false once the
    // catch-up is over or the connection has ended.
    bool pullCatchUp(SendQueue &queue);
    void stopCatchUp(SendQueue &queue);
    // The drawing was cleared: behind the catch-up's strokes still waiting, if any.
    void clearDuringCatchUp(SendQueue &queue, const SendQueue::Line &clear);
    bool catchingUp() const { return m_catchUp.has_value(); }

    // What the host owes this connection, in bytes: what waits in its lanes, what its socket
    // holds unsent, and what the kernel holds unacknowledged.
    qint64 owedBytes() const;

    // Closes the socket and forgets the member: nothing queued for it is sent, what it sent
    // no longer counts to its backlog, and the index may be taken by the next connection.
    void close(SendQueue &queue);

signals:
    void joinExpired(int index);
    void codeAnswerDue(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_index;
    MeetingSocket *m_socket;
    QString m_key;
    Phase m_phase = Phase::Closed;
    QBasicTimer m_deadline; // a timer id, not an object: a meeting of hundreds keeps one per link
    QBasicTimer m_codeAnswer;
    QString m_heldJoin;
    bool m_codeGiven = false;
    QHash<int, bool> m_warnedPrivate;
    QString m_address;
    QString m_askedName;
    QString m_name;
    SendQueue::Lanes m_lanes;
    std::shared_ptr<SendQueue::Backlog> m_backlog = std::make_shared<SendQueue::Backlog>();
    std::optional<CatchUp> m_catchUp;
    std::vector<quint64> m_rosterPlaces;
    bool m_rosterPlacesKept = true;
    bool m_takesBatches = false;
    bool m_canResume = false;
    QString m_presentedToken;
    qint64 m_presentedReceived = 0;
};
