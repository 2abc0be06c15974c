#pragma once
// The outgoing queue. Every socket has its lanes (SendQueue::Lanes, held by whoever holds the
// socket) of protocol lines without CR LF: the board lane, the chat lane, the live lane, the
// drawing lane and the catch-up lane. Each round of the send timer takes at most one line for
// every socket that can take one: the front-most line of the first of those lanes that has one;
// sockets front-most first. The board lane carries a late member's copy of the message board,
// which reads before anything said after it joined.
//
// Board lines ("[Message]") go to the chat lane of lanes that keep one (a host's, to its
// members; a member's own lines to its host keep their order, its "[Joined]" first), strokes and clears ("[Line]", "[Clear Draw]")
// to the drawing lane, every other line (status and roster) to the live lane: what is said
// never waits behind a join storm's roster lines, and nothing the board, the status box and the
// roster show waits behind the drawing, which is what a lecture hall's many drawers fill a
// socket's queue with. Each lane keeps its own order, so the board reads as said, the drawing
// is drawn as drawn, and a roster, a kick and a departure reach a member in the order they
// happened. A peer handles every line by itself, and its board, its roster and its drawing do
// not refer to each other, so it ends with the same of each.
//
// Why one line per socket and round: a copy of the program keeps only the complete lines of
// each arrival and drops the text after the last CR LF, so two lines written to a socket in one
// go may reach the peer as one arrival and lose the second. Pacing per socket, never batching,
// is what keeps every line whole at the peer.
//
// A line queued for many sockets (a broadcast, a roster) is one Line, built once and shared by
// the lanes; a newcomer's full roster is made line by line as it leaves, from the roster as it
// is then, so that a member that reads slowly holds a place in the roster, not a copy of it (it
// counts as one line waiting); a single line is encoded for the wire (GBK, with its CR LF) once, when it first
// leaves. A Line takes its place in the queue when it is first queued, and is queued for all
// its sockets then; where it is front-most for several sockets, they take it in socket order. A full roster ("[NEW NAME LIST]" and its "[People]" lines) is one
// Line that leaves line by line; queuing a newer roster for a socket removes an earlier one of
// which no line has left yet: the newer one makes it meaningless, and a roster is never cut
// short once begun.
//
// A Line may count to the backlog of the member whose line it answers, in lines and bytes, and
// to the backlog of that member's address alike: the backlog counts such a line while it waits
// for a socket whose lanes keep up. Lanes marked behind (a member that reads slower than the
// host sends) hold their lines for themselves: what waits only for them is their own bill,
// never a brake on the sender. The host reads a member whose backlog, or whose address's, is
// too large no further until it has drained.
//
// What the queue holds is counted in bytes: per socket, what its lanes hold for it (a shared
// line counted for every socket it waits for, as it is on the wire), and in all, what the
// queue's lines take in memory, each once.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class SendQueue
{
    struct Item;

    // A counted reference to an Item. The queue lives on one thread, so a plain count does, and
    // a queued entry stays 16 bytes.
    class ItemRef
    {
    public:
        ItemRef() = default;
        explicit ItemRef(Item *item);
        ItemRef(const ItemRef &other);
        ItemRef(ItemRef &&other) noexcept : m_item(std::exchange(other.m_item, nullptr)) {}
        ItemRef &operator=(ItemRef other) noexcept
        {
            std::swap(m_item, other.m_item);
            return *this;
        }
        ~ItemRef();
        const Item *operator->() const { return m_item; }

    private:
        Item *m_item = nullptr;
    };

public:
    static constexpr quint64 NoPlace = ~quint64(0);

    // Lines queued on one member's behalf that still wait for a socket that keeps up, and their
    // bytes on the wire; counted alike to the backlog of the member's address, when it has one.
    struct Backlog
    {
        int lines = 0;
        qint64 bytes = 0;
        std::shared_ptr<Backlog> address;
    };

    // Where a roster made as it leaves reads its lines: the line after the one it last gave for
    // a cursor (a fresh cursor: the first), or nothing at the end.
    class RosterSource
    {
    public:
        struct Cursor
        {
            bool started = false;
            QString last;
        };
        virtual std::optional<QString> next(Cursor &cursor) const = 0;

    protected:
        ~RosterSource() = default;
    };

    // Which line of the host's history a line is (MeetingHistory's numbers), -1: none. A
    // member's rejoin is sent what it missed from where its last history lines were.
    struct Mark
    {
        qint64 stroke = -1;
        qint64 board = -1;
    };

    // One line or one whole roster, queued for any number of sockets.
    class Line
    {
    public:
        explicit Line(const QString &text, std::shared_ptr<Backlog> origin = {});
        // The same line, marked as the history's line mark is.
        Line &marked(Mark mark);
        static Line roster(const QStringList &lines);
        // A full roster made as it leaves, each line read from source when the one before has
        // left (source must outlive the queue's lines).
        static Line roster(const class RosterSource &source);
        // A line whose wire form (GBK, with CR LF) someone already holds: it is shared, not copied.
        static Line encoded(const QString &text, const QByteArray &wire);
        // Its place in the queue (SendQueue::withdraw), NoPlace before it is first queued.
        quint64 place() const;

    private:
        friend class SendQueue;
        Line() = default;
        ItemRef m_item;
    };

    // One socket's share of the queue; socket is its number, which its holder knows it by.
    class Lanes
    {
    public:
        // Where board lines go: to a chat lane of their own, which a late member's roster can
        // hold back (SendQueue::holdChat), or among the live lines, in the order queued.
        enum class Chat { OwnLane, WithLive };
        explicit Lanes(int socket, Chat chat = Chat::OwnLane) : m_socket(socket), m_chatLane(chat == Chat::OwnLane) {}
        Lanes(const Lanes &) = delete;
        Lanes &operator=(const Lanes &) = delete;
        int socket() const { return m_socket; }
        int boardWaiting() const { return int(m_board.size()); }
        int drawingWaiting() const { return int(m_drawing.size()); }
        int catchUpWaiting() const { return int(m_catchUp.size()); }
        // What the lanes hold for this socket, about as many bytes as it is on the wire.
        qint64 bytes() const { return m_bytes; }
        // Entries waiting, a roster counting as one.
        int entries() const;
        // Whether its lines no longer count to their senders' backlogs (SendQueue::setBehind).
        bool isBehind() const { return m_behind; }

    private:
        friend class SendQueue;
        struct Entry
        {
            ItemRef item; // its place in the queue is the Line's
        };
        int m_socket;
        bool m_chatLane;
        qint64 m_bytes = 0;
        std::deque<Entry> m_board;
        std::deque<Entry> m_chat;
        std::deque<Entry> m_live;
        std::deque<Entry> m_drawing;
        std::deque<Entry> m_catchUp;
        int m_liveSent = 0; // lines of the live lane's front (a roster) already taken
        quint64 m_rosterSeq = NoPlace; // place of the newest roster in the live lane, if still queued
        bool m_chatHeld = false;
        bool m_behind = false;
    };

    SendQueue() = default;
    SendQueue(const SendQueue &) = delete;
    SendQueue &operator=(const SendQueue &) = delete;

    // A stroke or clear to the drawing lane, any other line to the live lane.
    void append(Lanes &lanes, const Line &line);
    // A full roster (Line::roster); supersedes an untouched earlier one.
    void appendRoster(Lanes &lanes, const Line &roster);
    // A line that leaves only in a round where no live or drawing line waits for the socket.
    void appendCatchUp(Lanes &lanes, const Line &line);
    // A line that leaves before anything else waiting for the socket.
    void appendBoard(Lanes &lanes, const Line &line);
    // While held, the socket's chat waits behind its live lane (a late member's roster), as the
    // board's copy that is to come after the roster must go before it.
    void holdChat(Lanes &lanes, bool held);
    // Lanes that fall behind stop counting their lines to the senders' backlogs; lanes that
    // keep up again count what they still hold. Lanes that empty are no longer behind.
    void setBehind(Lanes &lanes, bool behind);
    // How long, in milliseconds, the oldest line waiting in lanes has waited; 0 when none.
    static qint64 oldestWaitingMs(const Lanes &lanes);

    // Lines waiting, all lanes, a roster counting each of its lines.
    int size() const { return m_size; }
    // The place the next line queued takes, and whether a live line queued before place still
    // waits in lanes.
    quint64 nextPlace() const { return m_nextSeq; }
    static bool liveWaitingBefore(const Lanes &lanes, quint64 place);
    // The memory the waiting lines take, each counted once however many sockets it waits for.
    qint64 heldBytes() const { return m_heldBytes; }
    bool isEmpty() const { return m_size == 0; }

    struct Taken
    {
        QString data;     // the line, for the log
        QByteArray wire;  // the line and CR LF as sent
        int socket;
        Mark mark;
    };
    // What one socket takes in a round of several lines: it stops at either bound.
    static constexpr int BatchLines = 64;
    static constexpr qint64 BatchBytes = 16 * 1024;
    // One round: replaces out with the front-most line of every socket that canSend accepts,
    // front-most first, and removes them from the queue. canSend says how many lines the socket
    // takes this round: 0, 1, or BatchLines for a peer that keeps every line of an arrival (up
    // to BatchBytes; past the first line, only a catch-up's board and stroke lines); a socket's
    // lines are next to each other in out, in the order they leave.
    void takeRound(const std::function<int(int socket)> &canSend, std::vector<Taken> &out);

    // Takes the single line queued at place out of the live lane of lanes, if it still waits
    // there; false when it has left (or was never queued for them).
    bool withdraw(Lanes &lanes, quint64 place);
    // Drops every line still waiting in the lanes.
    void discard(Lanes &lanes);
    void clear();

    // The number of every socket with a line waiting, front-most first.
    void forEachSocketWaiting(const std::function<void(int socket)> &visit) const;
    // Every waiting line in the order queued, with its socket.
    void forEachWaiting(const std::function<void(int socket, const QString &line)> &visit) const;

private:
    struct Head
    {
        quint64 seq; // place of the front-most line
        int socket;
        Lanes *lanes;
        bool operator<(const Head &other) const
        {
            return seq != other.seq ? seq < other.seq : socket < other.socket;
        }
    };
    static quint64 placeOf(const Lanes::Entry &entry);
    static qint64 bytesOf(const Lanes::Entry &entry);

    void push(Lanes &lanes, std::deque<Lanes::Entry> &lane, const Line &line);
    // An entry of lanes leaves or goes: it no longer waits for them.
    static void release(const Lanes &lanes, const Lanes::Entry &entry);
    // Takes the socket's front-most line into out; returns its bytes on the wire.
    qint64 takeLine(Lanes &lanes, std::vector<Taken> &out);
    void removeRoster(Lanes &lanes);
    static std::deque<Lanes::Entry> *nextLane(Lanes &lanes);
    template<typename LanesT>
    static auto inOrder(LanesT &lanes) -> std::array<decltype(&lanes.m_live), 5>;
    static quint64 headSeq(const Lanes &lanes);
    void moveHead(Lanes &lanes, quint64 before);

    std::set<Head> m_heads; // every socket with a line waiting, front-most first
    std::vector<std::set<Head>::node_type> m_served; // scratch of takeRound
    quint64 m_nextSeq = 0;
    int m_size = 0;
    qint64 m_heldBytes = 0; // a queued line takes its bytes off when it goes
};
