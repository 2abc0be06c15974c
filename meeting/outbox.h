#pragma once
// The meeting's one way out: the send queue, the 1 ms send timer that paces it, the workers a
// tick's writes are spread over, the clock on which the host's send budget is looked at, and
// the members the host reads no further while their lines wait, those that pull a catch-up, and
// the sockets that hold bytes the kernel has not taken. Every line the meeting sends
// leaves through it, one line per socket and tick (why: sendqueue.h), a kicked or refused
// member's last line included; nothing else writes to a socket.
//
// The outbox knows the sockets through its Client, the meeting that owns it: which socket a
// lane's index is, what is logged as sent, and what the host does around a tick.

#include "meeting/sendqueue.h"
#include "meeting/sendtimer.h"
#include "meeting/sendworkers.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <vector>

class MeetingSocket;
class MemberLink;

class Outbox final : public QObject
{
    Q_OBJECT
public:
    // A member whose lines queued for the members that keep up reach PauseBacklog lines or
    // PauseBacklogBytes is read no further until they are down to ResumeBacklog lines and
    // ResumeBacklogBytes. Each line in a socket's lanes costs the lines behind it one tick, so
    // the bound is the lateness, in milliseconds, that one member's burst adds to everybody
    // else's lines; the bytes bound it for long lines. The lines of all connections from one
    // address count together as well, against AddressFactor times the bounds, so that the
    // connections of one machine are held back together.
    static constexpr int PauseBacklog = 32;
    static constexpr int ResumeBacklog = 8;
    static constexpr qint64 PauseBacklogBytes = 256 * 1024;
    static constexpr qint64 ResumeBacklogBytes = 64 * 1024;
    static constexpr int AddressFactor = 2;
    // Whether the lines of an address's connections (address, a Backlog::address) are at the
    // bound its connections are read no further at, and whether they are down to the bound
    // they are read again at.
    static bool holdsBackAddress(const SendQueue::Backlog &address);
    static bool addressDrained(const SendQueue::Backlog &address);
    // How often the budget is looked at, while ticking or while a connection's socket cannot write.
    static constexpr int BudgetCheckMs = 20;

    class Client
    {
    public:
        // The socket of the lanes numbered index, nullptr when none.
        virtual MeetingSocket *socketAt(int index) const = 0;
        // line left on socket index; mark says which line of the host's history it is.
        virtual void lineLeft(int index, const QString &line, SendQueue::Mark mark) = 0;
        // Whether the peer on socket index keeps every line of an arrival, so that it may be
        // written several lines at once.
        virtual bool takesBatches(int index) const = 0;
        // Looks at what the members are owed (sendbudget.h), given the writers: the sockets
        // that hold bytes the kernel has not taken. True to be asked again while they do.
        virtual bool checkBudget(const std::vector<int> &writers) = 0;

    protected:
        ~Client() = default;
    };

    explicit Outbox(Client &client, QObject *parent = nullptr);
    ~Outbox() override;

    SendQueue &queue() { return m_queue; }
    const SendQueue &queue() const { return m_queue; }

    // A line was queued, a socket connected or wrote what it held: something may be sendable now.
    void wake();
    // One tick: sends at most one queued line on each socket; passes > 1 makes up ticks the timer
    // missed (see Meeting::tmrSendData_Timer).
    void tick(int passes = 1);
    // line (without CR LF) leaves on socket index now, ahead of whatever waits for it: the last
    // line of a connection about to close, whose close gives the kernel what it still holds.
    void sendLast(int index, const QString &line);

    quint64 ticks() const { return m_timer.ticks(); }
    bool isAwake() const { return m_timer.isAwake(); }
    int threads() const { return m_workers.threads(); }
    void setShareTime(std::chrono::microseconds shareTime) { m_workers.setShareTime(shareTime); }

    // Looks at the budget within BudgetCheckMs, on a timer of its own: for a send timer going to
    // sleep, which may happen every tick and so must not ask the kernel about every connection.
    void checkBudgetSoon();

    // Reads link no further while its backlog, or its address's, is at its pause bound; it is
    // read again once drained (after a tick that sent, or resumeDrained).
    void holdBackIfBehind(MemberLink &link);
    void resumeDrained();
    // Whether some member is read no further.
    bool holdsBack() const { return !m_heldBack.empty(); }
    // link pulls its catch-up (MemberLink::pullCatchUp) now and before every pass until it is
    // over, so that no live line overtakes the board's next line.
    void catchUp(MemberLink &link);
    // Every catch-up ends where it stands (the host keeps no history any more).
    void stopCatchUps();
    // The drawing was cleared: behind the strokes every catch-up still has waiting.
    void clearDuringCatchUps(const SendQueue::Line &clear);
    // link is closing or going away: the outbox no longer knows it.
    void forget(const MemberLink &link);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    static bool canSendOn(const MeetingSocket *target);
    bool sendPass(bool first);
    // Lists socket index among the writers when it holds bytes the kernel has not taken.
    void noteUnsent(int index, const MeetingSocket &socket);
    void pullCatchUps();
    void checkBudget();

    Client &m_client;
    SendQueue m_queue;
    std::vector<SendQueue::Taken> m_round; // the lines of the tick being sent
    struct Target
    {
        MeetingSocket *socket;
        int descriptor; // its directDescriptor() when the line was taken
    };
    std::vector<Target> m_targets; // the socket of each line of m_round
    std::vector<QByteArray> m_wires; // each socket's lines of the round, as one write
    std::vector<int> m_wireSockets;  // and whose they are
    std::vector<SendWorkers::Write> m_writes; // those written straight to their descriptors
    SendWorkers m_workers;
    SendTimer m_timer;
    QElapsedTimer m_budgetClock; // since the tick last looked at the send budget
    QBasicTimer m_budgetTimer;   // runs while a connection's socket holds bytes unsent
    std::vector<MemberLink *> m_heldBack; // read no further while their lines wait
    std::vector<MemberLink *> m_catchingUp; // pulling their catch-ups, in the order begun
    std::vector<int> m_writers;   // sockets holding bytes the kernel has not taken, by number
    std::vector<char> m_isWriter; // by number: whether listed in m_writers
};
