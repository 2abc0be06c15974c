#pragma once
// The host's side of a meeting: the listener and one MemberLink per connection, in a vector
// indexed by connection (numbered from 1; element 0 is nobody's), and what the host does with a
// member as such: admit it, see it join, hold its reading back while its lines wait, and close
// it in one call. What members' lines mean is the meeting's; this is who they are.

#include "meeting/admission.h"
#include "meeting/banlist.h"
#include "meeting/meetingcode.h"
#include "meeting/memberlink.h"
#include "meeting/resumeseats.h"
#include "meeting/sendbudget.h"
#include "meeting/sendqueue.h"

#include <QBasicTimer>
#include <QHash>
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class MeetingListener;
class MeetingSocket;
class Outbox;
class TlsContext;

class MemberLinks final : public QObject
{
    Q_OBJECT
public:
    // What the kernel may hold for one member, in all and not yet sent. Linux doubles the send
    // buffer asked for, so it holds two of the largest segments (64 KiB on loopback) in flight:
    // with less, a fast reader of long lines waits for a delayed acknowledgement after each
    // one. What waits unsent stays at NotSentBytes, so connections that read nothing still
    // cost the host little.
    static constexpr int SendBufferBytes = 64 * 1024;
    static constexpr int NotSentBytes = 4 * 1024;
    // A member whose oldest waiting line has waited BehindMs while a sender is held back, and
    // whose socket pushes back, reads slower than the host sends: its lanes are marked behind (SendQueue::setBehind) until they
    // hold no more than CaughtUpEntries, so that a slow reader lags on its own and holds no
    // sender back. A connection whose end is known is behind at once.
    static constexpr qint64 BehindMs = 50;
    static constexpr int CaughtUpEntries = 8;

    explicit MemberLinks(Outbox &outbox, QObject *parent = nullptr);
    ~MemberLinks() override;

    MeetingListener *listener() const;
    // Connections that begin with a TLS handshake are answered in TLS with context (nullptr: plain only).
    void offerTls(std::shared_ptr<TlsContext> context) { m_tls = std::move(context); }
    int socketCount() const { return m_iSocketCount; }
    const MemberLink *link(int index) const;
    // The link of index, made when no connection has had it yet (a line may be queued for it).
    MemberLink *linkFor(int index);
    Admission &admission() { return m_admission; }
    const Admission &admission() const { return m_admission; }
    // Who is kept out: a banned or locked-out connection is closed before anything of it is read.
    BanList &bans() { return m_bans; }
    const BanList &bans() const { return m_bans; }
    // The code members must give to join, and who gave wrong ones.
    MeetingCode &code() { return m_code; }
    const MeetingCode &code() const { return m_code; }

    // The member on index asked to join as asked and was given the name given: it no longer waits.
    void join(int index, const QString &asked, const QString &given);
    // The name the member on index last asked for, empty when none.
    QString askedName(int index) const;
    // The places kept for members that may come back, by token.
    ResumeSeats &seats() { return m_seats; }
    // Members that have joined and are connected, in all and from address.
    int joinedCount() const { return int(m_joined.size()); }
    int joinedFrom(const QString &address) const { return int(m_joinedByAddress.count(BanList::canonical(address))); }
    // The same, without the members whose connection's end is known but not yet handled: a place
    // they hold is free. (Walks the joined links: for a join the bound would refuse.)
    int joinedStaying(const QString &address = QString()) const;
    // Ends the member's connection and forgets it: see MemberLink::close.
    void closeMember(int index);
    void closeAll();

    // Queues line for every joined, connected member but except; false when nobody was one.
    bool queueForJoined(int except, const SendQueue::Line &line);

    // Queues a departure (gone) for every joined, connected member, but for those that still wait
    // for the departed member's "[Joined]" (announced: MemberLink::rosterPlaces): its roster lines
    // are taken back from their lanes instead, as they never heard of it. False when queued for nobody.
    bool queueDeparture(const SendQueue::Line &gone, const std::vector<quint64> &announced);

    // Reads the member on index no further while its lines wait (Outbox::holdBackIfBehind).
    void holdBackIfBehind(int index);

    // What the host may owe its members; checkBudget signals slowReader for each connection past
    // it, and is true while some connection's socket holds bytes unsent. It looks at the
    // connections that can be owed anything: those with lines waiting and the writers (the
    // sockets the outbox lists as holding bytes the kernel has not taken).
    void setBudget(const sendbudget::Limits &limits) { m_budget = limits; }
    const sendbudget::Limits &budget() const { return m_budget; }
    bool checkBudget(const std::vector<int> &writers);
    // What the host holds for its members now, in bytes, each shared line once (see sendbudget.h).
    qint64 heldBytes() const;

signals:
    // A connection request from address is refused; the listener drops it unless told the
    // refusal's last text for it (MeetingListener::refuseRequest) first.
    void refused(BanList::Refusal refusal, const QString &address, int requestId);
    void DataArrival(int index);
    void Closed(int index);
    void Connected();
    void BytesWritten();
    // Connection index is owed more than the budget allows, or takes nothing; it is not closed yet.
    void slowReader(int index);
    // The wrong code connection index gave is to be answered now (MemberLink::answerCodeAfter).
    void codeAnswerDue(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // A connection from an address whose connections' lines are at their bound (or from which
    // others already wait) waits, unread, until they have drained as a held-back connection's
    // must (Outbox::addressDrained), so that a sender that opens a new connection for every line
    // is held back as one; one such connection of an address is taken every HeldRetryMs. At most as many wait per address as may wait to join.
    static constexpr int HeldRetryMs = 1;
    struct HeldRequest
    {
        int requestId;
        QString address;
    };
    void sckConnection_ConnectionRequest(int requestId);
    void takeRequest(int requestId, bool held);
    bool mustWait(const QString &address) const;
    void takeHeldRequests();
    MemberLink &newLink(int index);
    // The backlog the lines of every connection from address count to.
    std::shared_ptr<SendQueue::Backlog> addressBacklog(const QString &address);
    void markBehind(MemberLink &member);
    static bool pushesBack(const MeetingSocket &socket);
    // The same, of the connections numbered in indices alone (the others hold nothing unsent).
    qint64 heldBytes(const std::vector<int> &indices) const;

    MeetingListener *m_listener; // a child
    Outbox &m_outbox;
    SendQueue &m_queue; // the outbox's
    std::vector<std::unique_ptr<MemberLink>> m_links;
    int m_iSocketCount = 0;
    Admission m_admission;
    BanList m_bans;
    MeetingCode m_code;
    ResumeSeats m_seats;
    // Held by the links of an address and by their lines still waiting; gone with the last.
    QHash<QString, std::weak_ptr<SendQueue::Backlog>> m_addressBacklogs;
    std::vector<MemberLink *> m_joined; // the links that joined, in the order they did
    QMultiHash<QString, MemberLink *> m_joinedByAddress; // the same, by canonical address
    std::deque<HeldRequest> m_held;          // in the order they came
    QHash<QString, int> m_heldPerAddress;    // canonical address -> requests of it in m_held
    QBasicTimer m_heldTimer;
    sendbudget::Limits m_budget;
    std::shared_ptr<TlsContext> m_tls;
};
