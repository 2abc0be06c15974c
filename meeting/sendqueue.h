#pragma once
// The outgoing queue: protocol lines (without CR LF) in the order they were queued, each with
// its destination key, "sckConnect" for the member's connection to the host and
// "sckConnection(n)" for the host's connection n. Each round of the send timer takes at most one
// line for every destination that can take one: the front-most line waiting for it.
//
// Lines are kept per destination, each stamped with its place in the queue, and the
// destinations are ordered by their front-most line. A round therefore looks at destinations,
// never at the lines waiting behind their front. A text queued for many destinations (a
// broadcast, a roster) is stored once.
//
// Besides its live lines a destination has a catch-up lane: lines that leave only in a round
// where no live line waits for that destination, in their own order.
//
// A full roster ("[NEW NAME LIST]" and its "[People]" lines) is one entry that leaves line by
// line. Queuing a newer roster for a destination removes an earlier one of which no line has
// left yet: the newer one makes it meaningless, and a roster is never cut short once begun.
//
// Lines queued while the lines of a member connection are being handled count to that
// member's backlog until they have left for every destination; the host reads a member whose
// backlog is too large no further until it has drained.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

class SendQueue
{
public:
    // The sockets a destination can name: sckConnect, sckConnection(n) for n >= 0, or none.
    static constexpr int ServerSocket = -1;
    static constexpr int NoSocket = std::numeric_limits<int>::min();

    static QString serverKey() { return QStringLiteral("sckConnect"); }
    static QString connectionKey(int n) { return QStringLiteral("sckConnection(%1)").arg(n); }
    // The connection index a key names, or -1 for "sckConnect" and keys naming no connection.
    static int connectionIndex(const QString &key);

    // sequenceLimit bounds the internal place stamps; places are renumbered when it is reached.
    explicit SendQueue(quint32 sequenceLimit = std::numeric_limits<quint32>::max());

    void append(const QString &data, const QString &to);
    void appendToServer(const QString &data);
    void appendToConnection(const QString &data, int n);
    // A full roster for connection n, lines in order; supersedes an untouched earlier one.
    void appendRosterToConnection(const QStringList &lines, int n);
    // A line of connection n's catch-up lane.
    void appendCatchUpToConnection(const QString &data, int n);
    // Lines still waiting in connection n's catch-up lane.
    int catchUpWaiting(int n) const;

    // Live lines queued from now on count to the backlog of member connection n (0: to nobody).
    void setOrigin(int n) { m_origin = n > 0 ? n : 0; }
    int origin() const { return m_origin; }
    // How many lines queued on behalf of connection n have not yet left for every destination.
    int backlog(int n) const;
    // Connection n has closed: its lines still queued for others no longer count to n.
    void forgetOrigin(int n);

    // Lines waiting, both lanes.
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The queue as two parallel lists in the order queued; built when asked for after a change.
    const QStringList &colSendData() const;
    const QStringList &colSendTo() const;

    struct Taken
    {
        QString data;
        QString to;     // the destination key
        int socket = NoSocket;
    };
    // One round: replaces out with the front-most line of every destination whose socket canSend
    // accepts, front-most first, and removes them from the queue. No socket is served twice, even
    // where two spellings of a key name it.
    void takeRound(const std::function<bool(int socket)> &canSend, std::vector<Taken> &out);

    // Drops every line still waiting for the destination, in both lanes.
    void discard(const QString &to);
    void discardConnection(int n);
    void clear();

private:
    static constexpr quint32 NoPlace = std::numeric_limits<quint32>::max();

    struct Entry
    {
        quint32 seq;      // place in the queue
        quint32 item;     // index into m_items
        quint32 sent = 0; // lines of a roster already taken
    };
    using Lane = std::deque<Entry>;
    struct Destination
    {
        QString key;
        int socket = NoSocket;
        Lane live;
        Lane catchUp;
        quint32 rosterSeq = NoPlace; // place of the newest roster in live, if still queued
    };
    struct Item
    {
        QString text;       // a single line
        QStringList roster; // or a whole roster
        quint32 uses = 0;
        int origin = 0;
        quint32 epoch = 0;
        qsizetype lineCount() const { return roster.isEmpty() ? 1 : roster.size(); }
    };
    struct Origin
    {
        int backlog = 0;
        quint32 epoch = 0;
    };

    int slotOfKey(const QString &to);
    int slotOfConnection(int n);
    int newSlot(const QString &key, int socket);
    void push(int slot, Lane Destination::*lane, quint32 item);
    quint32 internText(const QString &data, int origin);
    quint32 internRoster(const QStringList &lines);
    quint32 newItem(Item item, const void *storage);
    void releaseItem(quint32 item);
    static quint32 headSeq(const Destination &destination);
    bool servedThisRound(int socket);
    void removeRoster(Destination &destination, int slot);
    void dropEntries(int slot);
    void renumber();
    void changed() { m_viewValid = false; }
    void buildView() const;

    std::vector<Destination> m_destinations;      // slot 0 is sckConnect
    std::vector<int> m_connectionSlots;           // connection n -> slot, -1 while unused
    QHash<QString, int> m_otherSlots;             // keys in any other spelling
    std::set<std::pair<quint32, int>> m_heads;    // (place of the front-most line, slot), non-empty slots
    std::vector<std::set<std::pair<quint32, int>>::node_type> m_served; // scratch of takeRound
    std::vector<quint64> m_socketRounds;          // socket + 1 -> the last round that served it
    quint64 m_round = 0;
    std::vector<Item> m_items;
    std::vector<quint32> m_freeItems;
    std::array<quint32, 1024> m_recentItems{};    // storage address -> an item pooled lately
    std::vector<Origin> m_origins;                // by connection index
    int m_origin = 0;
    quint32 m_nextSeq = 0;
    quint32 m_sequenceLimit;
    int m_size = 0;

    mutable bool m_viewValid = true;
    mutable QStringList m_colSendData;
    mutable QStringList m_colSendTo;
};
