#include "meeting/sendqueue.h"

#include <algorithm>

int SendQueue::connectionIndex(const QString &key)
{
    static const QString prefix = QStringLiteral("sckConnection");
    if (!key.startsWith(prefix) || key.size() < 16 || key.at(13) != u'(' || !key.endsWith(u')'))
        return -1;
    bool ok = false;
    const int n = QStringView(key).sliced(14, key.size() - 15).toInt(&ok);
    return ok ? n : -1;
}

SendQueue::SendQueue(quint32 sequenceLimit) : m_sequenceLimit(sequenceLimit)
{
    newSlot(serverKey(), ServerSocket);
}

int SendQueue::newSlot(const QString &key, int socket)
{
    Destination destination;
    destination.key = key;
    destination.socket = socket;
    m_destinations.push_back(std::move(destination));
    return int(m_destinations.size()) - 1;
}

int SendQueue::slotOfConnection(int n)
{
    if (n < 0)
        return slotOfKey(connectionKey(n));
    if (n >= int(m_connectionSlots.size()))
        m_connectionSlots.resize(size_t(n) + 1, -1);
    int &slot = m_connectionSlots[size_t(n)];
    if (slot < 0)
        slot = newSlot(connectionKey(n), n);
    return slot;
}

int SendQueue::slotOfKey(const QString &to)
{
    if (to == serverKey())
        return 0;
    const int n = connectionIndex(to);
    if (n >= 0 && to == connectionKey(n))
        return slotOfConnection(n);
    // Any other spelling keeps its own text; one that still names a connection ("sckConnection(07)")
    // is sent on it, and a key that names no socket waits like an unconnected destination.
    const auto found = m_otherSlots.constFind(to);
    if (found != m_otherSlots.cend())
        return *found;
    const int slot = newSlot(to, n >= 0 ? n : NoSocket);
    m_otherSlots.insert(to, slot);
    return slot;
}

void SendQueue::append(const QString &data, const QString &to)
{
    push(slotOfKey(to), &Destination::live, internText(data, m_origin));
}

void SendQueue::appendToServer(const QString &data)
{
    push(0, &Destination::live, internText(data, m_origin));
}

void SendQueue::appendToConnection(const QString &data, int n)
{
    push(slotOfConnection(n), &Destination::live, internText(data, m_origin));
}

void SendQueue::appendCatchUpToConnection(const QString &data, int n)
{
    push(slotOfConnection(n), &Destination::catchUp, internText(data, 0));
}

int SendQueue::catchUpWaiting(int n) const
{
    if (n < 0 || n >= int(m_connectionSlots.size()) || m_connectionSlots[size_t(n)] < 0)
        return 0;
    return int(m_destinations[size_t(m_connectionSlots[size_t(n)])].catchUp.size());
}

void SendQueue::appendRosterToConnection(const QStringList &lines, int n)
{
    if (lines.isEmpty())
        return;
    const int slot = slotOfConnection(n);
    removeRoster(m_destinations[size_t(slot)], slot);
    push(slot, &Destination::live, internRoster(lines));
    Destination &destination = m_destinations[size_t(slot)];
    destination.rosterSeq = destination.live.back().seq;
}

quint32 SendQueue::headSeq(const Destination &destination)
{
    if (!destination.live.empty())
        return destination.live.front().seq;
    return destination.catchUp.empty() ? NoPlace : destination.catchUp.front().seq;
}

void SendQueue::push(int slot, Lane Destination::*lane, quint32 item)
{
    if (m_nextSeq == m_sequenceLimit)
        renumber();
    Destination &destination = m_destinations[size_t(slot)];
    const quint32 before = headSeq(destination);
    (destination.*lane).push_back(Entry{m_nextSeq++, item});
    m_size += int(m_items[item].lineCount());
    const quint32 after = headSeq(destination);
    if (after != before) {
        if (before != NoPlace)
            m_heads.erase({before, slot});
        m_heads.emplace(after, slot);
    }
    changed();
}

// Texts that share storage (one QString handed to many destinations, as a broadcast or a roster
// is) share one item. Recently pooled items are found through a small table indexed by the
// storage address; a miss only costs a second copy.
quint32 SendQueue::internText(const QString &data, int origin)
{
    const quint32 recent = m_recentItems[(quintptr(data.constData()) >> 4) % m_recentItems.size()];
    if (recent < m_items.size()) {
        Item &item = m_items[recent];
        if (item.uses != 0 && item.roster.isEmpty() && item.text.constData() == data.constData()
            && item.text.size() == data.size() && item.origin == origin
            && (origin == 0 || item.epoch == m_origins[size_t(origin)].epoch)) {
            ++item.uses;
            return recent;
        }
    }
    Item item;
    item.text = data;
    item.origin = origin;
    return newItem(std::move(item), data.constData());
}

quint32 SendQueue::internRoster(const QStringList &lines)
{
    const quint32 recent = m_recentItems[(quintptr(lines.constData()) >> 4) % m_recentItems.size()];
    if (recent < m_items.size()) {
        Item &item = m_items[recent];
        if (item.uses != 0 && item.roster.constData() == lines.constData() && item.roster.size() == lines.size()) {
            ++item.uses;
            return recent;
        }
    }
    Item item;
    item.roster = lines;
    return newItem(std::move(item), lines.constData());
}

quint32 SendQueue::newItem(Item item, const void *storage)
{
    item.uses = 1;
    if (item.origin > 0) {
        if (item.origin >= int(m_origins.size()))
            m_origins.resize(size_t(item.origin) + 1);
        Origin &origin = m_origins[size_t(item.origin)];
        item.epoch = origin.epoch;
        ++origin.backlog;
    }
    quint32 index;
    if (!m_freeItems.empty()) {
        index = m_freeItems.back();
        m_freeItems.pop_back();
        m_items[index] = std::move(item);
    } else {
        index = quint32(m_items.size());
        m_items.push_back(std::move(item));
    }
    m_recentItems[(quintptr(storage) >> 4) % m_recentItems.size()] = index;
    return index;
}

void SendQueue::releaseItem(quint32 index)
{
    Item &item = m_items[index];
    if (--item.uses != 0)
        return;
    if (item.origin > 0) {
        Origin &origin = m_origins[size_t(item.origin)];
        if (origin.epoch == item.epoch)
            --origin.backlog;
    }
    item = Item();
    m_freeItems.push_back(index);
}

int SendQueue::backlog(int n) const
{
    return n > 0 && n < int(m_origins.size()) ? m_origins[size_t(n)].backlog : 0;
}

void SendQueue::forgetOrigin(int n)
{
    if (n <= 0 || n >= int(m_origins.size()))
        return;
    m_origins[size_t(n)].backlog = 0;
    ++m_origins[size_t(n)].epoch;
}

void SendQueue::removeRoster(Destination &destination, int slot)
{
    const quint32 seq = destination.rosterSeq;
    if (seq == NoPlace)
        return;
    destination.rosterSeq = NoPlace;
    Lane &live = destination.live;
    const auto at = std::lower_bound(live.begin(), live.end(), seq,
                                     [](const Entry &entry, quint32 place) { return entry.seq < place; });
    // Once its first line has left, a roster is sent to its end.
    if (at == live.end() || at->seq != seq || at->sent != 0)
        return;
    const quint32 before = headSeq(destination);
    m_size -= int(m_items[at->item].lineCount());
    releaseItem(at->item);
    live.erase(at);
    const quint32 after = headSeq(destination);
    if (after != before) {
        m_heads.erase({before, slot});
        if (after != NoPlace)
            m_heads.emplace(after, slot);
    }
    changed();
}

bool SendQueue::servedThisRound(int socket)
{
    const size_t at = size_t(socket) + 1;
    if (at >= m_socketRounds.size())
        m_socketRounds.resize(at + 1, 0);
    if (m_socketRounds[at] == m_round)
        return true;
    m_socketRounds[at] = m_round;
    return false;
}

void SendQueue::takeRound(const std::function<bool(int)> &canSend, std::vector<Taken> &out)
{
    out.clear();
    m_served.clear();
    ++m_round;
    for (auto head = m_heads.begin(); head != m_heads.end();) {
        const int slot = head->second;
        Destination &destination = m_destinations[size_t(slot)];
        if (destination.socket == NoSocket || servedThisRound(destination.socket) || !canSend(destination.socket)) {
            ++head;
            continue;
        }
        const bool live = !destination.live.empty();
        Lane &lane = live ? destination.live : destination.catchUp;
        Entry &entry = lane.front();
        const Item &item = m_items[entry.item];
        bool finished = true;
        if (item.roster.isEmpty()) {
            out.push_back(Taken{item.text, destination.key, destination.socket});
        } else {
            out.push_back(Taken{item.roster.at(entry.sent++), destination.key, destination.socket});
            finished = entry.sent == quint32(item.roster.size());
        }
        if (finished) {
            if (live && entry.seq == destination.rosterSeq)
                destination.rosterSeq = NoPlace;
            releaseItem(entry.item);
            lane.pop_front();
        }
        --m_size;
        const auto next = std::next(head);
        auto node = m_heads.extract(head);
        head = next;
        const quint32 seq = headSeq(destination);
        if (seq != NoPlace) {
            node.value().first = seq;
            m_served.push_back(std::move(node));
        }
    }
    for (auto &node : m_served)
        m_heads.insert(std::move(node));
    if (out.empty())
        return;
    if (m_size == 0)
        m_nextSeq = 0;
    changed();
}

void SendQueue::dropEntries(int slot)
{
    Destination &destination = m_destinations[size_t(slot)];
    const quint32 head = headSeq(destination);
    if (head == NoPlace)
        return;
    m_heads.erase({head, slot});
    for (Lane *lane : {&destination.live, &destination.catchUp}) {
        for (const Entry &entry : *lane) {
            m_size -= int(m_items[entry.item].lineCount() - entry.sent);
            releaseItem(entry.item);
        }
        lane->clear();
    }
    destination.rosterSeq = NoPlace;
    if (m_size == 0)
        m_nextSeq = 0;
    changed();
}

void SendQueue::discard(const QString &to)
{
    dropEntries(slotOfKey(to));
}

void SendQueue::discardConnection(int n)
{
    if (n >= 0 && n < int(m_connectionSlots.size()) && m_connectionSlots[size_t(n)] >= 0)
        dropEntries(m_connectionSlots[size_t(n)]);
}

void SendQueue::clear()
{
    for (Destination &destination : m_destinations) {
        destination.live = {};
        destination.catchUp = {};
        destination.rosterSeq = NoPlace;
    }
    m_heads.clear();
    m_items.clear();
    m_freeItems.clear();
    for (Origin &origin : m_origins)
        origin.backlog = 0;
    m_size = 0;
    m_nextSeq = 0;
    changed();
}

void SendQueue::renumber()
{
    // Gives the waiting entries the places 0, 1, 2, ... in their present order.
    std::vector<Entry *> all;
    std::vector<Entry *> rosters(m_destinations.size(), nullptr);
    for (size_t slot = 0; slot < m_destinations.size(); ++slot) {
        Destination &destination = m_destinations[slot];
        for (Lane *lane : {&destination.live, &destination.catchUp}) {
            for (Entry &entry : *lane) {
                all.push_back(&entry);
                if (lane == &destination.live && entry.seq == destination.rosterSeq)
                    rosters[slot] = &entry;
            }
        }
    }
    std::sort(all.begin(), all.end(), [](const Entry *a, const Entry *b) { return a->seq < b->seq; });
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->seq = quint32(i);
    m_nextSeq = quint32(all.size());
    m_heads.clear();
    for (size_t slot = 0; slot < m_destinations.size(); ++slot) {
        Destination &destination = m_destinations[slot];
        destination.rosterSeq = rosters[slot] ? rosters[slot]->seq : NoPlace;
        const quint32 head = headSeq(destination);
        if (head != NoPlace)
            m_heads.emplace(head, int(slot));
    }
}

void SendQueue::buildView() const
{
    if (m_viewValid)
        return;
    std::vector<std::pair<quint32, std::pair<int, const Entry *>>> all;
    for (size_t slot = 0; slot < m_destinations.size(); ++slot) {
        const Destination &destination = m_destinations[slot];
        for (const Lane *lane : {&destination.live, &destination.catchUp}) {
            for (const Entry &entry : *lane)
                all.push_back({entry.seq, {int(slot), &entry}});
        }
    }
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_colSendData.clear();
    m_colSendTo.clear();
    m_colSendData.reserve(m_size);
    m_colSendTo.reserve(m_size);
    for (const auto &[seq, where] : all) {
        const Item &item = m_items[where.second->item];
        const QString &key = m_destinations[size_t(where.first)].key;
        if (item.roster.isEmpty()) {
            m_colSendData.append(item.text);
            m_colSendTo.append(key);
            continue;
        }
        for (qsizetype line = where.second->sent; line < item.roster.size(); ++line) {
            m_colSendData.append(item.roster.at(line));
            m_colSendTo.append(key);
        }
    }
    m_viewValid = true;
}

const QStringList &SendQueue::colSendData() const
{
    buildView();
    return m_colSendData;
}

const QStringList &SendQueue::colSendTo() const
{
    buildView();
    return m_colSendTo;
}
