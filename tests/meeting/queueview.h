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

// The lanes of a member's connection to its host are numbered ToHost; a host's, 1 up.
constexpr int ToHost = 0;

// The traffic log's name of the socket numbered socket, on a member (ToHost) or a host.
inline QString keyOf(int socket)
{
    return socket == ToHost ? MeetingSocket::connectKey() : MeetingSocket::connectionKey(socket);
}

inline QStringList colSendTo(const SendQueue &queue)
{
    QStringList to;
    queue.forEachWaiting([&](int socket, const QString &) { to << keyOf(socket); });
    return to;
}

// The socket a key such as "sckConnection(3)" names; ToHost for "sckConnect", else -2.
inline int socketOfKey(const QString &key)
{
    if (key == MeetingSocket::connectKey())
        return ToHost;
    static const QString prefix = QStringLiteral("sckConnection(");
    if (!key.startsWith(prefix) || !key.endsWith(u')'))
        return -2;
    bool ok = false;
    const int n = QStringView(key).sliced(prefix.size(), key.size() - prefix.size() - 1).toInt(&ok);
    return ok && n > 0 && key == keyOf(n) ? n : -2;
}

// 0 closed ... 7 connected, -1 no such socket.
inline int socketState(const Meeting &meeting, const QString &key)
{
    const int socket = socketOfKey(key);
    if (socket == ToHost)
        return meeting.sckConnect() ? meeting.sckConnect()->State() : 0;
    const MemberLink *link = meeting.link(socket);
    return link ? link->socket()->State() : -1;
}
