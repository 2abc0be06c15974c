#pragma once
// The member's side of a meeting: the one socket to its host (sckConnect), that socket's lanes
// of the outgoing queue, and how a connect ends when it fails: the address as the user typed
// it, and the port a host there is known to use, for the advice on a refused connect. What the
// host's lines mean is the meeting's; this is the connection they come on.
//
// It tries TLS first and checks the host's certificate against its pin (pinstore.h) before it
// reports the connection made; a host that offers no TLS is connected to again in plain text,
// unless it was pinned.

#include "meeting/meetingnotice.h"
#include "meeting/pinstore.h"
#include "meeting/protocol.h"
#include "meeting/sendqueue.h"

#include <QObject>
#include <QTimer>
#include <QString>
#include <functional>

class MeetingSocket;

class HostConnection final : public QObject
{
    Q_OBJECT
public:
    // The number of its one connection, and of its lanes (a host numbers its connections from 1).
    static constexpr int Number = 0;

    explicit HostConnection(SendQueue &queue, QObject *parent = nullptr);
    ~HostConnection() override;

    MeetingSocket *socket() const { return m_sckConnect; }
    SendQueue::Lanes &lanes() { return m_lanes; }
    // The socket's name in the traffic log.
    const QString &key() const { return m_key; }
    // One line from the host, as received and as the event it reads as.
    using Received = protocol::Received<protocol::FromHost>;
    // The complete lines received since the last call, each read into its event.
    QList<Received> takeReceived();
    void setHostPortHint(std::function<int(const QString &address)> hint) { m_hostPortHint = std::move(hint); }
    // Where the pins are kept (empty: the user's configuration).
    void setPinDirectory(const QString &directory) { m_pins = PinStore(directory); }
    // The fingerprint (short form) announced on the network for the host at an address and
    // port, empty when none; the one it presents must be the same.
    void setAnnouncedHint(std::function<QString(const QString &address, int port)> hint)
    {
        m_announcedHint = std::move(hint);
    }

    // Starts connecting to address (trimmed) on port; false when the address or port cannot be used.
    bool connectTo(const QString &address, int port);
    void close();
    // Ends a connect that failed: closes the socket and drops what waited to be sent. Returns
    // where the connect went ("address 端口 port") for the messages.
    QString abandon();

signals:
    void DataArrival();
    void Closed();
    void Connected();
    void BytesWritten();
    // A connect failed later (refused, unknown host, unreachable): why, in words for the status
    // box and as a kind; hostPort: the port a host there is known to use, 0 when unknown.
    void connectFailed(const QString &cause, MeetingNotice::Failure failure, int hostPort);
    // The host offers no TLS: the connection was made again in plain text.
    void plainFallback();
    // The host's identity is not the one pinned or announced: the connection was closed before
    // anything was sent.
    void identityRefused(const PinRefusal &refusal);

private:
    void sckConnect_ConnectFailed();
    void sckConnect_Connected();
    void sckConnect_PlainOnly();
    // A host that offers no TLS was pinned, or announced a fingerprint: the connection is
    // closed and refused.
    bool refuseDowngrade();
    QString announcedFor(const QString &address, int port) const;

    SendQueue &m_queue;
    MeetingSocket *m_sckConnect;
    SendQueue::Lanes m_lanes{Number, SendQueue::Lanes::Chat::WithLive};
    QString m_key;
    std::function<int(const QString &)> m_hostPortHint;
    QString m_connectAddress; // as the user typed it, for the messages of a failed connect
    PinStore m_pins;
    QTimer m_downgradeCheck; // a pinned host answered in plain text: it has this long to close
    std::function<QString(const QString &, int)> m_announcedHint;
};
