#pragma once
// The host's listening socket. Each connection that arrives is a request, reported with
// ConnectionRequest: the host takes it into a member's socket (MeetingSocket::Accept) while it
// is reported, or the request is dropped. Where accepting fails for want of descriptors or
// memory, it pauses until resumeAccepting (a connection closed) or AcceptRetryMilliseconds.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

class MeetingListener final : public QObject
{
    Q_OBJECT
public:
    static constexpr int AcceptRetryMilliseconds = 1000;
    // How long, and how many at once, refused connections are kept to close in order.
    static constexpr int RefusalLingerMilliseconds = 3000;
    static constexpr int MaxLingering = 64;

    explicit MeetingListener(QObject *parent = nullptr);
    ~MeetingListener() override;

    // Starts listening on port (0: a free one); false, with errorString(), when it cannot be opened.
    bool listen(int port);
    void close();
    bool isListening() const { return m_server != nullptr; }
    // The port listened on, 0 while not listening.
    int port() const;
    QString errorString() const { return m_errorString; }

    // The remote address of a connection reported, empty when it is gone.
    QString requestAddress(int requestId) const;
    // Turns the connection of a request away with one last line (lastLine, without CR LF): it is
    // written, the connection is shut for sending, and what the peer still sends is read and
    // dropped until it closes or RefusalLingerMilliseconds have passed, so that the close is an
    // orderly one and the peer gets the line. Beyond MaxLingering such connections at once, it is
    // dropped with nothing written.
    void refuseRequest(int requestId, const QString &lastLine);
    // The connection of a request being reported, or held, nullptr when it is gone; the caller
    // adopts it.
    QTcpSocket *takeRequest(int requestId);
    // Keeps the request being reported for a later takeRequest or dropRequest, unread: Qt takes
    // at most a byte of it, so what the peer sends, and its end, wait in the kernel.
    void holdRequest(int requestId);
    // Closes the connection of a request still held, if any.
    void dropRequest(int requestId);
    // Tries a paused accept again (a connection has closed and freed a descriptor).
    void resumeAccepting();

signals:
    void ConnectionRequest(int requestId);
    void AcceptPaused(); // accepting stopped for want of descriptors or memory

private:
    void acceptPending();
    void offerConnection(qintptr descriptor);
    void pauseAccepting();
    void stopAccepting();

    QTcpServer *m_server = nullptr; // listens; the listener takes the connections itself
    QSocketNotifier *m_acceptNotifier = nullptr;
    QTimer m_acceptRetry;
    QHash<int, QPointer<QTcpSocket>> m_requests;
    QSet<int> m_held; // requests kept past their report
    int m_nextRequestId = 1;
    int m_lingering = 0; // refused connections still closing
    QString m_errorString;
};
