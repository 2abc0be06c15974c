#pragma once
// A TCP socket in the manner the meeting expects of it: one object that connects or carries a
// connection accepted by the listener (listener.h), reports a numeric state, decodes the lines
// it receives, and raises DataArrival and Closed (the far end closed) on the event thread.
// It wraps QTcpServer and QTcpSocket rather than deriving from them.
//
// A host's socket may speak TLS to a connection that begins with a handshake, and a member's
// begins with one (socket_tls.cpp, tlslink.h); the lines are the same either way.
//
// The end of a connection is reported once, from the event loop, however Qt tells of it (an
// error, a disconnect or both), and also when the peer stops taking what is sent to it. Sockets
// are only ever deleted with deleteLater.

#include "meeting/framing.h"
#include "meeting/tlslink.h"
#include "meeting/unsentbytes.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

class QSocketNotifier;
class MeetingListener;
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
    // TCP keepalive on every connection (an idle line probed after 10 s, 3 probes 5 s apart),
    // and a user timeout of 30 s for lines left unacknowledged: a laptop that vanished without
    // closing leaves the meeting within half a minute either way.
    static constexpr int KeepAliveIdleSeconds = 10;
    static constexpr int KeepAliveIntervalSeconds = 5;
    static constexpr int KeepAliveProbes = 3;
    static constexpr int UserTimeoutSeconds = 30;
    // A connect that has not completed by then is given up; on a LAN a host answers at once.
    static constexpr int ConnectTimeoutMilliseconds = 10000;
    // A host that has not begun to answer a member's TLS handshake by then offers none.
    static constexpr int TlsAnswerMilliseconds = 2000;

    explicit MeetingSocket(int index, QObject *parent = nullptr);
    ~MeetingSocket() override;

    int index() const { return m_index; }
    // Names in the traffic log: a member's connection to its host, and a host's connection index.
    static QString connectKey();
    static QString connectionKey(int index);
    int State() const;
    // The end of the connection is known, and reported from the event loop (or once reading resumes).
    bool isEnding() const { return m_ending; }

    int LocalPort() const;
    void setLocalPort(int port) { m_localPort = port; }
    int RemotePort() const { return m_remotePort; }
    void setRemotePort(int port) { m_remotePort = port; }

    // Takes over the connection that listener reports with requestId.
    bool Accept(MeetingListener &listener, int requestId);
    // Starts connecting to host:RemotePort; false when the call is refused at once.
    bool Connect(const QString &host);
    // Sends bytes already in the wire's encoding. While nothing is left unsent the bytes
    // go to the kernel at once, in one write; what it does not take waits, as the line's own
    // (shared) bytes, and is written as the kernel takes more. Qt's write buffer is never used.
    // On an encrypted link the bytes leave as TLS records, sealed as they leave; given before
    // the handshake is done, they wait for it.
    void SendEncoded(const QByteArray &bytes);
    // The descriptor to write to directly, or -1: while connected and nothing is left unsent, a
    // line may be sent on it (MSG_DONTWAIT) by another thread while this one waits for it, and
    // the outcome handed to directWriteDone. On an encrypted link it is sealed with directTls()
    // first, on that thread too.
    int directDescriptor() const;
    TlsLink *directTls() const { return m_link == Link::Established ? m_tls.get() : nullptr; }
    // bytes were written directly and sent of them taken; error is the errno of a failed or
    // short write. The rest waits unsent; a connection that failed ends.
    void directWriteDone(const QByteArray &bytes, qsizetype sent, int error);
    // Whether the socket takes another line: one paced line by line once the kernel has taken
    // all it was given, any other while less than WriteAheadBytes wait unsent. BytesWritten
    // tells when the kernel takes some.
    bool canTakeMore() const { return m_pacedByLine ? bytesToWrite() == 0 : bytesToWrite() < WriteAheadBytes; }
    // A host's sockets to its members: what a member does not read waits as shared lines in its
    // lanes, counted to the host's budget, rather than as copies on the socket.
    void paceByLine() { m_pacedByLine = true; }
    // The complete lines received so far, without CR LF; an unfinished rest is kept.
    QStringList takeLines();
    void Close();

    // Reading stops after the piece being handled; what the peer sends meanwhile waits unread.
    // Resuming reads on from the event loop. The end of the connection is read in full anyway.
    void pauseReading() { m_readingPaused = !m_ending; }
    void resumeReading();
    bool readingPaused() const { return m_readingPaused; }

    QString errorString() const { return m_errorString; }
    // Why the last connect failed: refused, host not found, timed out (SocketTimeoutError) or
    // unreachable (NetworkError); UnknownSocketError when it did not fail.
    QAbstractSocket::SocketError connectError() const { return m_connectError; }
    // Host: a connection whose first byte begins a TLS handshake is answered in TLS with context,
    // any other in plain text. Set before Accept; nullptr offers plain text alone.
    void offerTls(std::shared_ptr<TlsContext> context) { m_tlsOffer = std::move(context); }
    // Member: the next Connect begins with a TLS handshake; Connected follows the handshake.
    void setTlsClient(bool on) { m_tlsClient = on; }
    bool isTlsClient() const { return m_tlsClient; }
    // Nothing is sent while held: the state stays connecting, what arrives is read.
    void holdSending(bool held) { m_sendingHeld = held; }
    // The link is encrypted: the handshake is done.
    bool isEncrypted() const { return m_link == Link::Established; }
    // The peer's certificate (DER) on an encrypted link, else empty.
    QByteArray peerCertificate() const;

    // Bytes given to send that the kernel has not taken yet (sealed, or waiting for the handshake).
    qint64 bytesToWrite() const { return m_unsent.size() + m_clearWaiting.size(); }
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
    void DataArrival(qint64 bytesTotal);
    void Connected(); // the state has become connected (connect done, or accepted)
    void BytesWritten(); // the network took some of what was written
    void Closed(); // the connection ended: closed or reset by the far end, lost, or given up
    void ConnectFailed(const QString &reason); // a started connect did not succeed
    // Member: the host offers no TLS: it closed the handshake or said nothing to it in time. (A
    // host that answers it with a line is read as plain text: Connected follows at once.)
    void PlainOnly();

private:
    void adopt(QTcpSocket *socket);
    void onReadyRead();
    void onConnected();
    void endConnection();
    void reportEnd(quint64 generation);
    void connectTimedOut();
    void dropSocket();
    void keepUnsent(const QByteArray &bytes, qsizetype from);
    void writeUnsent();
    void stopWriteNotifier();
    void writeRaw(const QByteArray &bytes);
    int rawDescriptor() const;
    // Whether the first byte received, read or still in the kernel, begins a TLS handshake.
    bool handshakeWaiting() const;
    // The TLS side of a read: bytes received become the plaintext they carry; false when the
    // connection ended or turned out to be plain to a member.
    bool readTls(QByteArray &bytes);
    void startTlsClient();
    void establish();
    void flushTls();
    void noTlsOffered();
    bool answeredPlain();

    // What a connection speaks: plain text, not known yet (a host before the first byte), in
    // handshake, or encrypted.
    enum class Link { Plain, Undecided, Handshaking, Established };

    int m_index;
    int m_localPort = 0;
    int m_remotePort = 0;
    bool m_ending = false;       // the end is known and being reported
    bool m_connectedOnce = false;
    bool m_readingPaused = false;
    bool m_pacedByLine = false;
    quint64 m_generation = 0;    // tells a late end report from the connection it was meant for
    QTimer m_connectTimeout;
    QAbstractSocket::SocketError m_connectError = QAbstractSocket::UnknownSocketError;
    QTcpSocket *m_socket = nullptr;
    UnsentBytes m_unsent;
    Link m_link = Link::Plain;
    std::shared_ptr<TlsContext> m_tlsOffer;
    bool m_tlsClient = false;
    bool m_sendingHeld = false;
    bool m_tlsHeard = false; // a member heard its host's first TLS bytes
    std::unique_ptr<TlsLink> m_tls;
    QByteArray m_clearWaiting; // given to send before the link could seal it
    QTimer m_tlsAnswer;
    QSocketNotifier *m_writeNotifier = nullptr; // while something waits unsent
    qint64 m_blockedSinceMs = -1;
    int m_sendBuffer = 0;
    int m_notSent = 0;
    framing::LineBuffer m_lines;
    QStringList m_received;
    QString m_errorString;
};
