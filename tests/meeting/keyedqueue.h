#pragma once
// A SendQueue with lanes for any socket, named by their keys, and the backlogs of members
// named by their indices, as the host keeps them in its links.

#include "queueview.h"

#include <map>
#include <memory>

class KeyedQueue
{
public:
    ~KeyedQueue() { m_queue.clear(); }

    void appendToServer(const QString &data) { m_queue.append(lanes(ToHost), line(data)); }
    void appendToConnection(const QString &data, int n) { m_queue.append(lanes(n), line(data)); }
    // One line, stored once, for every connection of ns.
    void appendToConnections(const QString &data, std::initializer_list<int> ns)
    {
        const SendQueue::Line shared = line(data);
        for (int n : ns)
            m_queue.append(lanes(n), shared);
    }
    void appendCatchUpToConnection(const QString &data, int n) { m_queue.appendCatchUp(lanes(n), SendQueue::Line(data)); }
    void appendRosterToConnection(const QStringList &roster, int n)
    {
        m_queue.appendRoster(lanes(n), SendQueue::Line::roster(roster));
    }
    int catchUpWaiting(int n) { return lanes(n).catchUpWaiting(); }

    // Live lines queued from now on count to member n's backlog (0: to nobody).
    void setOrigin(int n) { m_origin = n > 0 ? n : 0; }
    int backlog(int n) { return backlogOf(n)->lines; }
    qint64 backlogBytes(int n) { return backlogOf(n)->bytes; }
    // Member n's lines count to address's backlog as well.
    void setAddress(int n, const std::shared_ptr<SendQueue::Backlog> &address) { backlogOf(n)->address = address; }
    void setBehind(int n, bool behind) { m_queue.setBehind(lanes(n), behind); }
    // Member n left: its lines still queued count to nobody.
    void forgetOrigin(int n) { m_backlogs[n] = std::make_shared<SendQueue::Backlog>(); }

    void discard(const QString &key) { m_queue.discard(lanes(socketOfKey(key))); }
    void discardConnection(int n) { m_queue.discard(lanes(n)); }
    void clear() { m_queue.clear(); }
    int size() const { return m_queue.size(); }
    bool isEmpty() const { return m_queue.isEmpty(); }
    QStringList colSendData() const { return ::colSendData(m_queue); }
    QStringList colSendTo() const { return ::colSendTo(m_queue); }
    void takeRound(const std::function<int(int socket)> &canSend, std::vector<SendQueue::Taken> &out)
    {
        m_queue.takeRound(canSend, out);
    }

private:
    SendQueue::Lanes &lanes(int socket)
    {
        auto &slot = m_lanes[socket];
        if (!slot)
            slot = std::make_unique<SendQueue::Lanes>(
                socket, socket == ToHost ? SendQueue::Lanes::Chat::WithLive : SendQueue::Lanes::Chat::OwnLane);
        return *slot;
    }
    const std::shared_ptr<SendQueue::Backlog> &backlogOf(int n)
    {
        auto &backlog = m_backlogs[n];
        if (!backlog)
            backlog = std::make_shared<SendQueue::Backlog>();
        return backlog;
    }
    SendQueue::Line line(const QString &data)
    {
        return SendQueue::Line(data, m_origin ? backlogOf(m_origin) : nullptr);
    }

    SendQueue m_queue;
    std::map<int, std::unique_ptr<SendQueue::Lanes>> m_lanes;
    std::map<int, std::shared_ptr<SendQueue::Backlog>> m_backlogs;
    int m_origin = 0;
};
