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
    m_destinations.push_back(Destination{key, socket, {}});
    return int(m_destinations.size()) - 1;
}

int SendQueue::slotOfConnection(int n)
{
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
    push(slotOfKey(to), data);
}

void SendQueue::appendToServer(const QString &data)
{
    push(0, data);
}

void SendQueue::appendToConnection(const QString &data, int n)
{
    push(n >= 0 ? slotOfConnection(n) : slotOfKey(connectionKey(n)), data);
}

void SendQueue::push(int slot, const QString &data)
{
    if (m_nextSeq == m_sequenceLimit)
        renumber();
    Destination &destination = m_destinations[size_t(slot)];
    const Entry entry{m_nextSeq++, internLine(data)};
    if (destination.entries.empty())
        m_heads.emplace(entry.seq, slot);
    destination.entries.push_back(entry);
    ++m_size;
    changed();
}

quint32 SendQueue::internLine(const QString &data)
{
    // Texts that share storage (one QString handed to many destinations, as a broadcast or a
    // roster line is) share one pooled line. Recently pooled lines are found through a small
    // table indexed by the storage address; a miss only costs a second copy of the text.
    quint32 &recent = m_recentLines[(quintptr(data.constData()) >> 4) % m_recentLines.size()];
    if (recent < m_lines.size()) {
        PooledLine &pooled = m_lines[recent];
        if (pooled.uses != 0 && pooled.text.constData() == data.constData() && pooled.text.size() == data.size()) {
            ++pooled.uses;
            return recent;
        }
    }
    quint32 line;
    if (!m_freeLines.empty()) {
        line = m_freeLines.back();
        m_freeLines.pop_back();
    } else {
        line = quint32(m_lines.size());
        m_lines.emplace_back();
    }
    m_lines[line] = PooledLine{data, 1};
    recent = line;
    return line;
}

void SendQueue::releaseLine(quint32 line)
{
    PooledLine &pooled = m_lines[line];
    if (--pooled.uses != 0)
        return;
    pooled.text = QString();
    m_freeLines.push_back(line);
}

std::optional<SendQueue::Taken> SendQueue::takeFirstSendable(const std::function<bool(int)> &canSend)
{
    for (auto head = m_heads.begin(); head != m_heads.end(); ++head) {
        const int slot = head->second;
        Destination &destination = m_destinations[size_t(slot)];
        if (destination.socket == NoSocket || !canSend(destination.socket))
            continue;
        const quint32 line = destination.entries.front().line;
        Taken taken{m_lines[line].text, destination.key, destination.socket};
        releaseLine(line);
        destination.entries.pop_front();
        auto node = m_heads.extract(head);
        if (!destination.entries.empty()) {
            node.value().first = destination.entries.front().seq;
            m_heads.insert(std::move(node));
        }
        if (--m_size == 0)
            m_nextSeq = 0;
        changed();
        return taken;
    }
    return std::nullopt;
}

void SendQueue::dropEntries(int slot)
{
    Destination &destination = m_destinations[size_t(slot)];
    if (destination.entries.empty())
        return;
    m_heads.erase({destination.entries.front().seq, slot});
    for (const Entry &entry : destination.entries)
        releaseLine(entry.line);
    m_size -= int(destination.entries.size());
    destination.entries.clear();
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
    for (Destination &destination : m_destinations)
        destination.entries = {};
    m_heads.clear();
    m_lines.clear();
    m_freeLines.clear();
    m_size = 0;
    m_nextSeq = 0;
    changed();
}

void SendQueue::renumber()
{
    // Gives the waiting lines the places 0, 1, 2, ... in their present order.
    std::vector<Entry *> all;
    all.reserve(size_t(m_size));
    for (Destination &destination : m_destinations) {
        for (Entry &entry : destination.entries)
            all.push_back(&entry);
    }
    std::sort(all.begin(), all.end(), [](const Entry *a, const Entry *b) { return a->seq < b->seq; });
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->seq = quint32(i);
    m_nextSeq = quint32(all.size());
    m_heads.clear();
    for (size_t slot = 0; slot < m_destinations.size(); ++slot) {
        if (!m_destinations[slot].entries.empty())
            m_heads.emplace(m_destinations[slot].entries.front().seq, int(slot));
    }
}

void SendQueue::buildView() const
{
    if (m_viewValid)
        return;
    std::vector<std::pair<quint32, std::pair<int, quint32>>> all;
    all.reserve(size_t(m_size));
    for (size_t slot = 0; slot < m_destinations.size(); ++slot) {
        for (const Entry &entry : m_destinations[slot].entries)
            all.push_back({entry.seq, {int(slot), entry.line}});
    }
    std::sort(all.begin(), all.end());
    m_colSendData.clear();
    m_colSendTo.clear();
    m_colSendData.reserve(qsizetype(all.size()));
    m_colSendTo.reserve(qsizetype(all.size()));
    for (const auto &[seq, where] : all) {
        m_colSendData.append(m_lines[where.second].text);
        m_colSendTo.append(m_destinations[size_t(where.first)].key);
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
