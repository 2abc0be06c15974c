#pragma once
// The outgoing queue: protocol lines (without CR LF) in the order they were queued, each with
// its destination key, "sckConnect" for the member's connection to the host and
// "sckConnection(n)" for the host's connection n. The send timer takes at most one line per tick:
// the front-most line whose destination can take it.
//
// Lines are kept per destination, each stamped with its place in the queue, and the
// destinations are ordered by their oldest line. Finding the front-most sendable line therefore
// looks at destinations, never at the lines waiting for one that is not connected. A text queued
// for many destinations (a broadcast, a roster line) is stored once.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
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

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The queue as two parallel lists, front first; built when asked for after a change.
    const QStringList &colSendData() const;
    const QStringList &colSendTo() const;

    struct Taken
    {
        QString data;
        QString to;     // the destination key
        int socket = NoSocket;
    };
    // Removes and returns the front-most line whose socket canSend accepts; nothing if none does.
    std::optional<Taken> takeFirstSendable(const std::function<bool(int socket)> &canSend);

    // Drops every line still waiting for the destination.
    void discard(const QString &to);
    void discardConnection(int n);
    void clear();

private:
    struct Entry
    {
        quint32 seq;  // place in the queue
        quint32 line; // index into m_lines
    };
    struct Destination
    {
        QString key;
        int socket = NoSocket;
        std::deque<Entry> entries;
    };
    struct PooledLine
    {
        QString text;
        quint32 uses = 0;
    };

    int slotOfKey(const QString &to);
    int slotOfConnection(int n);
    int newSlot(const QString &key, int socket);
    void push(int slot, const QString &data);
    quint32 internLine(const QString &data);
    void releaseLine(quint32 line);
    void dropEntries(int slot);
    void renumber();
    void changed() { m_viewValid = false; }
    void buildView() const;

    std::vector<Destination> m_destinations;      // slot 0 is sckConnect
    std::vector<int> m_connectionSlots;           // connection n -> slot, -1 while unused
    QHash<QString, int> m_otherSlots;             // keys in any other spelling
    std::set<std::pair<quint32, int>> m_heads;    // (place of the oldest line, slot), non-empty slots
    std::vector<PooledLine> m_lines;
    std::vector<quint32> m_freeLines;
    std::array<quint32, 1024> m_recentLines{};    // storage address -> a line pooled lately
    quint32 m_nextSeq = 0;
    quint32 m_sequenceLimit;
    int m_size = 0;

    mutable bool m_viewValid = true;
    mutable QStringList m_colSendData;
    mutable QStringList m_colSendTo;
};
