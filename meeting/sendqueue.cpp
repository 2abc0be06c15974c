#include "meeting/sendqueue.h"

#include "meeting/protocol.h"

#include <algorithm>
#include <chrono>

struct SendQueue::Item
{
    Item(const QString &line, const QStringList &lines, std::shared_ptr<Backlog> from, const QByteArray &encoded = {},
         const RosterSource *rosterSource = nullptr)
        : text(line), roster(lines), source(rosterSource), origin(std::move(from)), wire(encoded),
          counted(encoded.isEmpty())
    {
        if (source)
            next = source->next(cursor);
    }
    ~Item()
    {
        if (held)
            *held -= heldBytes();
    }
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;

    bool isRoster() const { return source || !roster.isEmpty(); }
    // One more (or one fewer) socket that keeps up waits for it: the first counts it to its
    // sender's backlog, the last takes it off.
    void waitedForByOneMore() const
    {
        if (origin && keepingUp++ == 0)
            count(1);
    }
    void waitedForByOneFewer() const
    {
        if (origin && --keepingUp == 0)
            count(-1);
    }
    void count(int sign) const
    {
        const qint64 bytes = sign * (text.size() + 2);
        for (Backlog *backlog = origin.get(); backlog; backlog = backlog->address.get()) {
            backlog->lines += sign;
            backlog->bytes += bytes;
        }
    }
    // A roster made as it leaves counts the lines it has given and the one it will give next.
    int lineCount() const
    {
        if (source)
            return taken + (next ? 1 : 0);
        return roster.isEmpty() ? 1 : int(roster.size());
    }
    QString lineAt(int k) const
    {
        if (source)
            return *next;
        return roster.isEmpty() ? text : roster.at(k);
    }
    // A roster made as it leaves reads its next line; false when it has given its last.
    bool advance() const
    {
        ++taken;
        next = source->next(cursor);
        return next.has_value();
    }
    // Line k as the socket sends it. A single line is encoded when a socket first takes it and
    // kept for the others; a roster's lines are made and encoded as they leave, since the
    // rosters under way at once may be many, each with a line per member.
    QByteArray wireAt(int k) const
    {
        if (isRoster())
            return protocol::wireForm(lineAt(k));
        if (wire.isEmpty()) {
            wire = protocol::wireForm(text);
            if (held && counted)
                *held += wire.size();
        }
        return wire;
    }
    // About what it is on the wire: a character a byte, with CR LF.
    qint64 wireSize() const
    {
        if (!isRoster())
            return text.size() + 2;
        if (source)
            return next ? next->size() + 2 : 0;
        qint64 bytes = 0;
        for (const QString &line : roster)
            bytes += line.size() + 2;
        return bytes;
    }
    // The memory it takes: its text (UTF-16) or a roster's strings, and its wire form once the
    // queue has made it.
    qint64 heldBytes() const
    {
        if (!counted)
            return 0;
        return 2 * wireSize() + roster.size() * qint64(sizeof(QString)) + wire.size();
    }

    QString text;       // a single line
    QStringList roster; // or a whole roster's lines
    const RosterSource *source = nullptr; // or a roster made as it leaves, with its place
    mutable RosterSource::Cursor cursor;
    mutable std::optional<QString> next;
    mutable int taken = 0;
    std::shared_ptr<Backlog> origin;
    mutable QByteArray wire;
    bool counted; // false: text and wire form were handed in shared, and their holder counts them
    mutable qint64 *held = nullptr; // the queue's count of held bytes, from when first queued
    mutable int uses = 0;
    mutable quint64 seq = NoPlace; // place in the queue, from when it is first queued
    mutable qint64 queuedAt = 0;   // when it was first queued, on the steady clock, in ms
    mutable int keepingUp = 0;     // sockets that keep up it waits for
    mutable Mark mark; // given before it is first queued
};

namespace {

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

SendQueue::ItemRef::ItemRef(Item *item) : m_item(item)
{
    ++m_item->uses;
}

SendQueue::ItemRef::ItemRef(const ItemRef &other) : m_item(other.m_item)
{
    if (m_item)
        ++m_item->uses;
}

SendQueue::ItemRef::~ItemRef()
{
    if (m_item && --m_item->uses == 0)
        delete m_item;
}

SendQueue::Line::Line(const QString &text, std::shared_ptr<Backlog> origin)
    : m_item(new Item(text, QStringList(), std::move(origin)))
{
}

SendQueue::Line &SendQueue::Line::marked(Mark mark)
{
    m_item->mark = mark;
    return *this;
}

quint64 SendQueue::Line::place() const
{
    return m_item->seq;
}

SendQueue::Line SendQueue::Line::encoded(const QString &text, const QByteArray &wire)
{
    Line line;
    line.m_item = ItemRef(new Item(text, QStringList(), nullptr, wire));
    return line;
}

SendQueue::Line SendQueue::Line::roster(const RosterSource &source)
{
    Line line;
    line.m_item = ItemRef(new Item(QString(), QStringList(), nullptr, QByteArray(), &source));
    return line;
}

SendQueue::Line SendQueue::Line::roster(const QStringList &lines)
{
    Line line;
    line.m_item = ItemRef(new Item(QString(), lines, nullptr));
    return line;
}

quint64 SendQueue::placeOf(const Lanes::Entry &entry)
{
    return entry.item->seq;
}

qint64 SendQueue::bytesOf(const Lanes::Entry &entry)
{
    return entry.item->wireSize() + qint64(sizeof(Lanes::Entry));
}

bool SendQueue::liveWaitingBefore(const Lanes &lanes, quint64 place)
{
    return !lanes.m_live.empty() && placeOf(lanes.m_live.front()) < place;
}

// The lanes in the order they are served: the chat lane waits behind the live lane while a late
// member's copy of the board has still to come.
template<typename LanesT>
auto SendQueue::inOrder(LanesT &lanes) -> std::array<decltype(&lanes.m_live), 5>
{
    if (lanes.m_chatHeld)
        return {&lanes.m_board, &lanes.m_live, &lanes.m_chat, &lanes.m_drawing, &lanes.m_catchUp};
    return {&lanes.m_board, &lanes.m_chat, &lanes.m_live, &lanes.m_drawing, &lanes.m_catchUp};
}

quint64 SendQueue::headSeq(const Lanes &lanes)
{
    for (const auto *lane : inOrder(lanes)) {
        if (!lane->empty())
            return placeOf(lane->front());
    }
    return NoPlace;
}

// The lane whose front leaves next, or none.
std::deque<SendQueue::Lanes::Entry> *SendQueue::nextLane(Lanes &lanes)
{
    for (auto *lane : inOrder(lanes)) {
        if (!lane->empty())
            return lane;
    }
    return nullptr;
}

void SendQueue::holdChat(Lanes &lanes, bool held)
{
    const quint64 before = headSeq(lanes);
    lanes.m_chatHeld = held;
    moveHead(lanes, before);
}

void SendQueue::moveHead(Lanes &lanes, quint64 before)
{
    const quint64 after = headSeq(lanes);
    if (after == before)
        return;
    if (before != NoPlace)
        m_heads.erase(Head{before, lanes.m_socket, &lanes});
    if (after != NoPlace)
        m_heads.insert(Head{after, lanes.m_socket, &lanes});
    else
        lanes.m_behind = false;
}

void SendQueue::push(Lanes &lanes, std::deque<Lanes::Entry> &lane, const Line &line)
{
    const quint64 before = headSeq(lanes);
    const Item &item = *line.m_item.operator->();
    if (item.seq == NoPlace) {
        item.seq = m_nextSeq++;
        item.queuedAt = nowMs();
        item.held = &m_heldBytes;
        m_heldBytes += item.heldBytes();
    }
    Q_ASSERT(lane.empty() || placeOf(lane.back()) < item.seq);
    lane.push_back(Lanes::Entry{line.m_item});
    if (!lanes.m_behind)
        item.waitedForByOneMore();
    lanes.m_bytes += bytesOf(lane.back());
    m_heldBytes += qint64(sizeof(Lanes::Entry));
    m_size += item.lineCount();
    moveHead(lanes, before);
}

void SendQueue::append(Lanes &lanes, const Line &line)
{
    const QString &text = line.m_item->text;
    if (text.startsWith(protocol::TagLine) || text.startsWith(protocol::TagClearDraw))
        push(lanes, lanes.m_drawing, line);
    else if (lanes.m_chatLane && text.startsWith(protocol::TagMessage))
        push(lanes, lanes.m_chat, line);
    else
        push(lanes, lanes.m_live, line);
}

void SendQueue::appendCatchUp(Lanes &lanes, const Line &line)
{
    push(lanes, lanes.m_catchUp, line);
}

void SendQueue::appendBoard(Lanes &lanes, const Line &line)
{
    push(lanes, lanes.m_board, line);
}

void SendQueue::appendRoster(Lanes &lanes, const Line &roster)
{
    if (!roster.m_item->isRoster() || roster.m_item->lineCount() == 0)
        return;
    removeRoster(lanes);
    push(lanes, lanes.m_live, roster);
    lanes.m_rosterSeq = placeOf(lanes.m_live.back());
}

void SendQueue::removeRoster(Lanes &lanes)
{
    const quint64 seq = lanes.m_rosterSeq;
    if (seq == NoPlace)
        return;
    lanes.m_rosterSeq = NoPlace;
    auto &live = lanes.m_live;
    const auto at = std::lower_bound(live.begin(), live.end(), seq,
                                     [](const Lanes::Entry &entry, quint64 place) { return placeOf(entry) < place; });
    // Once its first line has left, a roster is sent to its end.
    if (at == live.end() || placeOf(*at) != seq || (at == live.begin() && lanes.m_liveSent != 0))
        return;
    const quint64 before = headSeq(lanes);
    m_size -= at->item->lineCount();
    lanes.m_bytes -= bytesOf(*at);
    m_heldBytes -= qint64(sizeof(Lanes::Entry));
    release(lanes, *at);
    live.erase(at);
    moveHead(lanes, before);
}

bool SendQueue::withdraw(Lanes &lanes, quint64 place)
{
    auto &live = lanes.m_live;
    const auto at = std::lower_bound(live.begin(), live.end(), place,
                                     [](const Lanes::Entry &entry, quint64 seq) { return placeOf(entry) < seq; });
    if (place == NoPlace || at == live.end() || placeOf(*at) != place || at->item->isRoster())
        return false;
    const quint64 before = headSeq(lanes);
    --m_size;
    lanes.m_bytes -= bytesOf(*at);
    m_heldBytes -= qint64(sizeof(Lanes::Entry));
    release(lanes, *at);
    live.erase(at);
    moveHead(lanes, before);
    return true;
}

void SendQueue::takeRound(const std::function<int(int)> &canSend, std::vector<Taken> &out)
{
    out.clear();
    m_served.clear();
    for (auto head = m_heads.begin(); head != m_heads.end();) {
        Lanes &lanes = *head->lanes;
        const int lines = canSend(lanes.m_socket);
        if (lines <= 0) {
            ++head;
            continue;
        }
        qint64 bytes = 0;
        // A batch goes on with a catch-up's lines only: live lines still go one a round, first.
        for (int taken = 0; taken < lines && bytes < BatchBytes; ++taken) {
            const auto *lane = nextLane(lanes);
            if (!lane || (taken > 0 && lane != &lanes.m_catchUp && lane != &lanes.m_board))
                break;
            bytes += takeLine(lanes, out);
        }
        const auto next = std::next(head);
        auto node = m_heads.extract(head);
        head = next;
        const quint64 seq = headSeq(lanes);
        if (seq != NoPlace) {
            node.value().seq = seq;
            m_served.push_back(std::move(node));
        } else
            lanes.m_behind = false;
    }
    // Put back after the walk, so that no socket is offered a second line this round.
    for (auto &node : m_served)
        m_heads.insert(std::move(node));
}

qint64 SendQueue::takeLine(Lanes &lanes, std::vector<Taken> &out)
{
    auto &lane = *nextLane(lanes);
    const bool live = &lane == &lanes.m_live;
    Lanes::Entry &entry = lane.front();
    // Only the live lane holds rosters, the one kind of entry that leaves in several lines.
    const int k = live ? lanes.m_liveSent++ : 0;
    const qint64 bytes = bytesOf(entry); // a roster made as it leaves counts its next line
    out.push_back(Taken{entry.item->lineAt(k), entry.item->wireAt(k), lanes.m_socket, entry.item->mark});
    if (entry.item->source && entry.item->advance())
        ++m_size; // its next line waits now
    lanes.m_bytes += bytesOf(entry) - bytes;
    if (k + 1 == entry.item->lineCount()) {
        if (live) {
            lanes.m_liveSent = 0;
            if (placeOf(entry) == lanes.m_rosterSeq)
                lanes.m_rosterSeq = NoPlace;
        }
        lanes.m_bytes -= bytesOf(entry);
        m_heldBytes -= qint64(sizeof(Lanes::Entry));
        release(lanes, entry);
        lane.pop_front();
    }
    --m_size;
    return out.back().wire.size();
}

void SendQueue::discard(Lanes &lanes)
{
    const quint64 head = headSeq(lanes);
    if (head == NoPlace) {
        lanes.m_behind = false;
        return;
    }
    m_heads.erase(Head{head, lanes.m_socket, &lanes});
    for (auto *lane : inOrder(lanes)) {
        for (const Lanes::Entry &entry : *lane) {
            m_size -= entry.item->lineCount();
            release(lanes, entry);
        }
        m_heldBytes -= qint64(lane->size() * sizeof(Lanes::Entry));
        lane->clear();
    }
    m_size += lanes.m_liveSent;
    lanes.m_liveSent = 0;
    lanes.m_rosterSeq = NoPlace;
    lanes.m_bytes = 0;
    lanes.m_chatHeld = false;
    lanes.m_behind = false;
}

void SendQueue::release(const Lanes &lanes, const Lanes::Entry &entry)
{
    if (!lanes.m_behind)
        entry.item->waitedForByOneFewer();
}

int SendQueue::Lanes::entries() const
{
    return int(m_board.size() + m_chat.size() + m_live.size() + m_drawing.size() + m_catchUp.size());
}

void SendQueue::setBehind(Lanes &lanes, bool behind)
{
    if (lanes.m_behind == behind)
        return;
    lanes.m_behind = behind;
    for (const auto *lane : inOrder(lanes)) {
        for (const Lanes::Entry &entry : *lane) {
            if (behind)
                entry.item->waitedForByOneFewer();
            else
                entry.item->waitedForByOneMore();
        }
    }
}

qint64 SendQueue::oldestWaitingMs(const Lanes &lanes)
{
    qint64 oldest = -1;
    for (const auto *lane : inOrder(lanes)) {
        if (!lane->empty() && (oldest < 0 || lane->front().item->queuedAt < oldest))
            oldest = lane->front().item->queuedAt;
    }
    return oldest < 0 ? 0 : nowMs() - oldest;
}

void SendQueue::clear()
{
    while (!m_heads.empty())
        discard(*m_heads.begin()->lanes);
}

void SendQueue::forEachSocketWaiting(const std::function<void(int)> &visit) const
{
    for (const Head &head : m_heads)
        visit(head.socket);
}

void SendQueue::forEachWaiting(const std::function<void(int, const QString &)> &visit) const
{
    struct Waiting
    {
        quint64 seq;
        int socket;
        int sent;
        const Lanes::Entry *entry;
    };
    std::vector<Waiting> all;
    for (const Head &head : m_heads) {
        const Lanes &lanes = *head.lanes;
        for (const auto *lane : inOrder(lanes)) {
            for (const Lanes::Entry &entry : *lane) {
                const bool front = lane == &lanes.m_live && &entry == &lane->front();
                all.push_back({placeOf(entry), lanes.m_socket, front ? lanes.m_liveSent : 0, &entry});
            }
        }
    }
    std::sort(all.begin(), all.end(), [](const Waiting &a, const Waiting &b) {
        return a.seq != b.seq ? a.seq < b.seq : a.socket < b.socket;
    });
    for (const Waiting &waiting : all) {
        for (int k = waiting.sent; k < waiting.entry->item->lineCount(); ++k)
            visit(waiting.socket, waiting.entry->item->lineAt(k));
    }
}
