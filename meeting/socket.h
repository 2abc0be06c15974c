#pragma once
// A TCP socket in the manner the meeting expects of it: one object that listens, connects or
// carries an accepted connection, reports a numeric state, converts text to and from GBK, and
// raises ConnectionRequest, DataArrival and Closed (the far end closed) on the event thread.
// It wraps QTcpServer and QTcpSocket rather than deriving from them.
//
// The end of a connection is reported once, from the event loop, however Qt tells of it (an
// error, a disconnect or both), and also when the peer stops taking what is sent to it. Sockets
// are only ever deleted with deleteLater.

#include "meeting/framing.h"
#include "meeting/unsentbytes.h"

#include <QAbstractSocket>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

class MeetingSocket final : public QObject
{
    Q_OBJECT
public:
    enum StateValue {
        sckClosed = 0,
        sckOpen = 1,
        sckListening = 2,
        sckConnectionPending = 3,
        sckResolvingHost = 4,
        sckHostResolved = 5,
        sckConnecting = 6,
        sckConnected = 7,
        sckClosing = 8,
        sckError = 9,
    };

    // Bytes written and not yet taken by the kernel past which the connection is given up.
    static constexpr qint64 MaxUnsentBytes = 4 * 1024 * 1024;
    // Below this many unsent bytes the socket takes more lines (see canTakeMore).
    static constexpr qint64 WriteAheadBytes = 64 * 1024;
    // What is read at a time, and what Qt holds of a connection while its reading is paused;
    // beyond that the peer's lines wait in TCP, which then holds the peer back.
    static constexpr qint64 ReadPieceBytes = 1024;
    static constexpr qint64 ReadBufferBytes = 64 * 1024;
    // TCP keepalive on every connection, and a user timeout of the same 90 seconds for lines
    // left unacknowledged: a peer that vanished without closing is found either way.
    static constexpr int KeepAliveIdleSeconds = 60;
    static constexpr int KeepAliveIntervalSeconds = 10;
    static constexpr int KeepAliveProbes = 3;
    // While accepting is impossible (no descriptor left), how often the listener tries again.
    static constexpr int AcceptRetryMilliseconds = 1000;
    // A connect that has not completed by then is given up; on a LAN a host answers at once.
    static constexpr int ConnectTimeoutMilliseconds = 10000;
    // How long, and how many at once, refused connections are kept to close in order.
    static constexpr int RefusalLingerMilliseconds = 3000;
    static constexpr int MaxLingering = 64;

    explicit MeetingSocket(int index, QObject *parent = nullptr);
    ~MeetingSocket() override;

    int index() const { return m_index; }
    int State() const;

    int LocalPort() const;
    void setLocalPort(int port) { m_localPort = port; }
    int RemotePort() const { return m_remotePort; }
    void setRemotePort(int port) { m_remotePort = port; }

    // Starts listening on LocalPort; false, with errorString(), when the port cannot be opened.
    bool Listen();
    // Takes over the connection that listener reported with requestId.
    bool Accept(MeetingSocket &listener, int requestId);
    // The remote address of a connection this listener reported, empty when it is gone.
    QString requestAddress(int requestId) const;
    // Turns the connection away with one last text (in GBK, as SendData sends it): it is written,
    // the connection is shut for sending, and what the peer still sends is read and dropped until
    // it closes or RefusalLingerMilliseconds have passed, so that the close is an orderly one
    // and the peer gets the text. Beyond MaxLingering such connections at once, it is dropped.
    void refuseRequest(int requestId, const QString &lastText);
    // The far end's address while a connection is open, else empty.
    QString RemoteHostIP() const;
    // Starts connecting to host:RemotePort; false when the call is refused at once.
    bool Connect(const QString &host);
    void SendData(const QString &text);
    // The same for text already in the wire's encoding. While nothing is left unsent the bytes
    // go to the kernel at once, in one write; what it does not take waits, as the line's own
    // (shared) bytes, and is written as the kernel takes more. Qt's write buffer is never used.
    void SendEncoded(const QByteArray &bytes);
    // The descriptor to write to directly, or -1: while connected and nothing is left unsent, a
    // line may be sent on it (MSG_DONTWAIT) by another thread while this one waits for it, and
    // the outcome handed to directWriteDone.
    int directDescriptor() const;
    // bytes were written directly and sent of them taken; error is the errno of a failed or
    // short write. The rest waits unsent; a connection that failed ends.
    void directWriteDone(const QByteArray &bytes, qsizetype sent, int error);
    // False while the network has not yet taken WriteAheadBytes of what was written; BytesWritten
    // tells when it takes some.
    bool canTakeMore() const { return bytesToWrite() < WriteAheadBytes; }
    // The complete lines received so far, each followed by CR LF; an unfinished rest is kept.
    QString GetData();
    void Close();

    // Reading stops after the piece being handled; what the peer sends meanwhile waits unread.
    // Resuming reads on from the event loop. The end of the connection is read in full anyway.
    void pauseReading() { m_readingPaused = !m_ending; }
    void resumeReading();
    bool readingPaused() const { return m_readingPaused; }

    // The listener tries a paused accept again (a connection has closed and freed a descriptor).
    void resumeAccepting();

    QString errorString() const { return m_errorString; }
    // Why the last connect failed: refused, host not found, timed out (SocketTimeoutError) or
    // unreachable (NetworkError); UnknownSocketError when it did not fail.
    QAbstractSocket::SocketError connectError() const { return m_connectError; }
    // Bytes given to send that the kernel has not taken yet.
    qint64 bytesToWrite() const { return m_unsent.size(); }
    const UnsentBytes &unsent() const { return m_unsent; }
    // Bytes the kernel holds for the connection that the peer has not acknowledged (SIOCOUTQ).
    qint64 kernelUnsent() const;
    // Since when the kernel has taken nothing of what waits unsent; invalid while nothing waits
    // or it takes what it is given (milliseconds of QDeadlineTimer's clock).
    qint64 blockedSinceMs() const { return m_blockedSinceMs; }
    // Bounds what the kernel holds for the connection: sendBuffer in all (SO_SNDBUF; the kernel
    // doubles it) and notSent of it not yet sent (TCP_NOTSENT_LOWAT), which is what a peer that
    // reads nothing leaves there once its window is shut.
    void boundKernelQueue(int sendBuffer, int notSent);
    static QString LocalIP();
    // Raises this process's soft limit of open files to its hard limit; false when that failed.
    static bool raiseOpenFileLimit();

signals:
    void ConnectionRequest(int requestId);
    void DataArrival(qint64 bytesTotal);
    void Connected(); // the state has become connected (connect done, or accepted)
    void BytesWritten(); // the network took some of what was written
    void Closed(); // the connection ended: closed or reset by the far end, lost, or given up
    void ConnectFailed(const QString &reason); // a started connect did not succeed
    void AcceptPaused(); // the listener stopped accepting for want of descriptors or memory

private:
    void adopt(QTcpSocket *socket);
    void onReadyRead();
    void onConnected();
    void endConnection();
    void reportEnd(quint64 generation);
    void connectTimedOut();
    void acceptPending();
    void offerConnection(qintptr descriptor);
    void pauseAccepting();
    void stopAccepting();
    void dropSocket();
    void keepUnsent(const QByteArray &bytes, qsizetype from);
    void writeUnsent();
    void stopWriteNotifier();

    int m_index;
    int m_localPort = 0;
    int m_remotePort = 0;
    bool m_ending = false;       // the end is known and being reported
    bool m_connectedOnce = false;
    bool m_readingPaused = false;
    quint64 m_generation = 0;    // tells a late end report from the connection it was meant for
    QTcpServer *m_server = nullptr;         // listens; this object takes the connections itself
    QSocketNotifier *m_acceptNotifier = nullptr;
    QTimer m_acceptRetry;
    QTimer m_connectTimeout;
    QAbstractSocket::SocketError m_connectError = QAbstractSocket::UnknownSocketError;
    QTcpSocket *m_socket = nullptr;
    QHash<int, QPointer<QTcpSocket>> m_requests;
    int m_nextRequestId = 1;
    int m_lingering = 0; // refused connections still closing
    UnsentBytes m_unsent;
    QSocketNotifier *m_writeNotifier = nullptr; // while something waits unsent
    qint64 m_blockedSinceMs = -1;
    int m_sendBuffer = 0;
    int m_notSent = 0;
    framing::LineBuffer m_lines;
    QString m_received;
    QString m_errorString;
};
