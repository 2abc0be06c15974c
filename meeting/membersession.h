#pragma once
// The member's side of a meeting: the one socket to its host (sckConnect), that socket's lanes
// of the outgoing queue, and how a connect ends when it fails: the address as the user typed
// it, and the port a host there is known to use, for the advice on a refused connect. What the
// host's lines mean is the meeting's; this is the connection they come on.

#include "meeting/meetingnotice.h"
#include "meeting/protocol.h"
#include "meeting/sendqueue.h"

#include <QObject>
#include <QString>
#include <functional>

class MeetingSocket;

class MemberSession final : public QObject
{
    Q_OBJECT
public:
    explicit MemberSession(SendQueue &queue, QObject *parent = nullptr);
    ~MemberSession() override;

    MeetingSocket *socket() const { return m_sckConnect; }
    SendQueue::Lanes &lanes() { return m_serverLanes; }
    // The socket's name in the traffic log.
    const QString &key() const { return m_serverKey; }
    // One line from the host, as received and as the event it reads as.
    struct Received
    {
        QString line;
        protocol::FromHost event;
    };
    // The complete lines received since the last call, each read into its event.
    QList<Received> takeReceived();
    void setHostPortHint(std::function<int(const QString &address)> hint) { m_hostPortHint = std::move(hint); }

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

private:
    void sckConnect_ConnectFailed();

    SendQueue &m_queue;
    MeetingSocket *m_sckConnect;
    SendQueue::Lanes m_serverLanes{SendQueue::ServerSocket};
    QString m_serverKey = SendQueue::serverKey();
    std::function<int(const QString &)> m_hostPortHint;
    QString m_connectAddress; // as the user typed it, for the messages of a failed connect
};
