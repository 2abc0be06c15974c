#pragma once
// Test views of the outgoing queue: its lines and their destination keys as two parallel
// lists in the order queued, and the state of the socket a key names.

#include "meeting/meeting.h"
#include "meeting/sendqueue.h"
#include "meeting/socket.h"

#include <QStringList>

inline QStringList colSendData(const SendQueue &queue)
{
    QStringList data;
    queue.forEachWaiting([&](int, const QString &line) { data << line; });
    return data;
}

inline QStringList colSendTo(const SendQueue &queue)
{
    QStringList to;
    queue.forEachWaiting([&](int socket, const QString &) { to << SendQueue::keyOf(socket); });
    return to;
}

// The socket a key such as "sckConnection(3)" names; ServerSocket for "sckConnect", else -2.
inline int socketOfKey(const QString &key)
{
    if (key == SendQueue::serverKey())
        return SendQueue::ServerSocket;
    static const QString prefix = QStringLiteral("sckConnection(");
    if (!key.startsWith(prefix) || !key.endsWith(u')'))
        return -2;
    bool ok = false;
    const int n = QStringView(key).sliced(prefix.size(), key.size() - prefix.size() - 1).toInt(&ok);
    return ok && n >= 0 && key == SendQueue::keyOf(n) ? n : -2;
}

// 0 closed ... 7 connected, -1 no such socket.
inline int socketState(const Meeting &meeting, const QString &key)
{
    const int socket = socketOfKey(key);
    if (socket == SendQueue::ServerSocket)
        return meeting.sckConnect() ? meeting.sckConnect()->State() : 0;
    const MemberLink *link = meeting.link(socket);
    return link ? link->socket()->State() : -1;
}
