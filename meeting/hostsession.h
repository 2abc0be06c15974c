#pragma once
// The host's side of a meeting: the listener and one MemberLink per connection, in a vector
// indexed by connection (element 0 listens), and what the host does with a member as such:
// admit it, see it join, hold its reading back while its lines wait, bring it up to date, and
// close it in one call. What members' lines mean is the meeting's; this is who they are.

#include "meeting/admission.h"
#include "meeting/banlist.h"
#include "meeting/memberlink.h"
#include "meeting/sendbudget.h"
#include "meeting/sendqueue.h"

#include <QBasicTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class MeetingHistory;
class MeetingSocket;

class HostSession final : public QObject
{
    Q_OBJECT
public:
    // A member whose lines queued for the others reach PauseBacklog is read no further until
    // they are down to ResumeBacklog. Each line in a socket's lanes costs the lines behind it
    // one tick, so the bound is the lateness, in milliseconds, that one member's burst adds to
    // everybody else's lines.
    static constexpr int PauseBacklog = 32;
    static constexpr int ResumeBacklog = 8;
    // What the kernel may hold for one member, in all and not yet sent: a LAN's round trip of
    // lines many times over, yet a thousand connections that read nothing cost the host little.
    static constexpr int SendBufferBytes = 16 * 1024;
    static constexpr int NotSentBytes = 4 * 1024;
    // How often the budget is looked at while a connection's socket cannot write.
    static constexpr int BudgetCheckMs = 100;

    explicit HostSession(SendQueue &queue, QObject *parent = nullptr);
    ~HostSession() override;

    MeetingSocket *listener() const;
    int socketCount() const { return m_iSocketCount; }
    const MemberLink *link(int index) const;
    // The link of index, made when no connection has had it yet (a line may be queued for it).
    MemberLink *linkFor(int index);
    Admission &admission() { return m_admission; }
    const Admission &admission() const { return m_admission; }
    // Who is kept out: a banned or locked-out connection is closed before anything of it is read.
    BanList &bans() { return m_bans; }
    const BanList &bans() const { return m_bans; }

    // The member on index asked to join as asked and was given the name given: it no longer waits.
    void join(int index, const QString &asked, const QString &given);
    // The name connection index last asked for (the host's own is -1), empty when none.
    QString askedName(int index) const;
    void setOwnAskedName(const QString &asked) { m_ownAskedName = asked; }
    // Members that have joined and are connected.
    int joinedCount() const { return m_joinedLinks; }
    // Ends the member's connection and forgets it: see MemberLink::close.
    void closeMember(int index);
    void closeAll();

    // Queues line for every joined, connected member but except; false when nobody was one.
    bool queueForJoined(int except, const SendQueue::Line &line);

    void holdBackIfBehind(int index);
    void resumeDrainedReaders();

    // What the host may owe its members; slowReader is signalled for each connection past it.
    void setBudget(const sendbudget::Limits &limits) { m_budget = limits; }
    const sendbudget::Limits &budget() const { return m_budget; }
    void checkBudget();
    // Looks at the budget within BudgetCheckMs, on its own timer: for a send timer going to sleep,
    // which may happen every tick and so must not ask the kernel about every connection each time.
    void checkBudgetSoon();
    // What the host holds for its members now, in bytes, each shared line once (see sendbudget.h).
    qint64 heldBytes() const;

    // The catch-up of index starts at stroke strokeFrom of the host's drawing and at line
    // boardFrom of its board, up to boardEnd.
    void startCatchUp(int index, qint64 strokeFrom, qint64 boardFrom, qint64 boardEnd);
    void stopCatchUps();
    // Tops up the catch-up lane of every member catching up to window strokes, and its board
    // lane with the board's next line while it has taken all it was given.
    void feedCatchUps(const MeetingHistory &history, int window);
    // A clear for the members whose catch-up still has lines waiting, behind them.
    void clearCatchUps(const SendQueue::Line &clear);
    bool catchingUp() const { return m_catchingUpLinks > 0; }

signals:
    // A connection request from address is refused; the listener drops it unless told the
    // refusal's last text for it (MeetingSocket::refuseRequest) first.
    void refused(BanList::Refusal refusal, const QString &address, int requestId);
    void DataArrival(int index);
    void Closed(int index);
    void Connected();
    void BytesWritten();
    // Connection index is owed more than the budget allows, or takes nothing; it is not closed yet.
    void slowReader(int index);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void sckConnection_ConnectionRequest(int requestId);
    MemberLink &newLink(int index);
    void feedBoard(MemberLink &member, const MeetingHistory &history);
    void endCatchUpIfDone(MemberLink &member);

    SendQueue &m_queue;
    std::vector<std::unique_ptr<MemberLink>> m_links;
    int m_iSocketCount = 0;
    QString m_ownAskedName; // the host's own
    Admission m_admission;
    BanList m_bans;
    int m_pausedLinks = 0;     // links not read while their lines wait
    int m_catchingUpLinks = 0; // links whose catch-up is under way
    int m_joinedLinks = 0;
    sendbudget::Limits m_budget;
    QBasicTimer m_budgetTimer; // runs while a connection's socket holds bytes unsent
};
