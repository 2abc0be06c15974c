#include "meeting/socket.h"

#include "meeting/listener.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpSocket>

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace {

void setIntOption(qintptr descriptor, int level, int option, int value)
{
    ::setsockopt(int(descriptor), level, option, &value, sizeof value);
}

// Keepalive finds a peer that went silent while the line was idle; the user timeout finds it
// when lines for it stay unacknowledged.
void enableKeepAlive(const QTcpSocket &socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return;
    setIntOption(descriptor, SOL_SOCKET, SO_KEEPALIVE, 1);
    setIntOption(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, MeetingSocket::KeepAliveIdleSeconds);
    setIntOption(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, MeetingSocket::KeepAliveIntervalSeconds);
    setIntOption(descriptor, IPPROTO_TCP, TCP_KEEPCNT, MeetingSocket::KeepAliveProbes);
    setIntOption(descriptor, IPPROTO_TCP, TCP_USER_TIMEOUT, MeetingSocket::UserTimeoutSeconds * 1000);
}

void applyKernelBounds(qintptr descriptor, int sendBuffer, int notSent)
{
    if (descriptor < 0)
        return;
    if (sendBuffer > 0)
        setIntOption(descriptor, SOL_SOCKET, SO_SNDBUF, sendBuffer);
    if (notSent > 0)
        setIntOption(descriptor, IPPROTO_TCP, TCP_NOTSENT_LOWAT, notSent);
}

} // namespace

void MeetingSocket::boundKernelQueue(int sendBuffer, int notSent)
{
    m_sendBuffer = sendBuffer;
    m_notSent = notSent;
    if (m_socket)
        applyKernelBounds(m_socket->socketDescriptor(), sendBuffer, notSent);
}

QString MeetingSocket::connectKey()
{
    return QStringLiteral("sckConnect");
}

QString MeetingSocket::connectionKey(int index)
{
    return QStringLiteral("sckConnection(%1)").arg(index);
}

MeetingSocket::MeetingSocket(int index, QObject *parent) : QObject(parent), m_index(index)
{
    m_connectTimeout.setSingleShot(true);
    m_connectTimeout.setInterval(ConnectTimeoutMilliseconds);
    connect(&m_connectTimeout, &QTimer::timeout, this, &MeetingSocket::connectTimedOut);
    m_tlsAnswer.setSingleShot(true);
    m_tlsAnswer.setInterval(TlsAnswerMilliseconds);
    connect(&m_tlsAnswer, &QTimer::timeout, this, &MeetingSocket::noTlsOffered);
}

MeetingSocket::~MeetingSocket() = default;

int MeetingSocket::State() const
{
    if (!m_socket)
        return sckClosed;
    if (m_ending)
        return m_connectedOnce ? sckClosing : sckError;
    // A member's connection is made once its handshake is done.
    if ((m_link == Link::Handshaking && !m_connectedOnce) || m_sendingHeld)
        return sckConnecting;
    switch (m_socket->state()) {
    case QAbstractSocket::UnconnectedState:
        return m_connectedOnce ? sckClosing : sckError;
    case QAbstractSocket::HostLookupState:
        return sckResolvingHost;
    case QAbstractSocket::ConnectingState:
        return sckConnecting;
    case QAbstractSocket::ConnectedState:
        return sckConnected;
    case QAbstractSocket::BoundState:
        return sckOpen;
    case QAbstractSocket::ClosingState:
        return sckClosing;
    case QAbstractSocket::ListeningState:
        return sckListening;
    }
    return sckError;
}

int MeetingSocket::LocalPort() const
{
    if (m_socket)
        return m_socket->localPort();
    return m_localPort;
}

bool MeetingSocket::Accept(MeetingListener &listener, int requestId)
{
    QTcpSocket *socket = listener.takeRequest(requestId);
    if (!socket)
        return false;
    Close();
    disconnect(socket, nullptr, socket, nullptr);
    socket->setParent(this);
    adopt(socket);
    if (m_tlsOffer)
        m_link = Link::Undecided;
    m_connectedOnce = true;
    enableKeepAlive(*socket);
    applyKernelBounds(socket->socketDescriptor(), m_sendBuffer, m_notSent);
    if (socket->state() != QAbstractSocket::ConnectedState)
        endConnection();
    else if (socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &MeetingSocket::onReadyRead, Qt::QueuedConnection);
    if (State() == sckConnected)
        emit Connected();
    return true;
}

bool MeetingSocket::Connect(const QString &host)
{
    Close();
    if (host.trimmed().isEmpty() || m_remotePort <= 0 || m_remotePort > 65535) {
        m_errorString = tr("Cannot connect to \"%1\" on port %2.").arg(host).arg(m_remotePort);
        return false;
    }
    auto *socket = new QTcpSocket(this);
    adopt(socket);
    if (m_tlsClient)
        m_link = Link::Handshaking;
    m_connectError = QAbstractSocket::UnknownSocketError;
    m_connectTimeout.start();
    socket->connectToHost(host.trimmed(), quint16(m_remotePort));
    return true;
}

void MeetingSocket::connectTimedOut()
{
    if (!m_socket || m_connectedOnce || m_ending)
        return;
    m_ending = true;
    m_connectError = QAbstractSocket::SocketTimeoutError;
    m_errorString = tr("Connection timed out");
    emit ConnectFailed(m_errorString);
}

void MeetingSocket::adopt(QTcpSocket *socket)
{
    // Every line is one small write, one per tick; Nagle's algorithm would hold a line back
    // until the previous one is acknowledged, which can take the peer's delayed-ACK time. The
    // option takes effect only on a socket that has connected.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setReadBufferSize(ReadBufferBytes);
    m_socket = socket;
    ++m_generation;
    m_ending = false;
    m_connectedOnce = false;
    m_readingPaused = false;
    m_lines.clear();
    m_received.clear();
    m_unsent.clear();
    m_blockedSinceMs = -1;
    m_link = Link::Plain;
    m_tls.reset();
    m_tlsHeard = false;
    m_sendingHeld = false;
    m_clearWaiting.clear();
    m_tlsAnswer.stop();
    connect(socket, &QTcpSocket::connected, this, &MeetingSocket::onConnected);
    connect(socket, &QTcpSocket::readyRead, this, &MeetingSocket::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &MeetingSocket::endConnection);
    connect(socket, &QTcpSocket::errorOccurred, this, &MeetingSocket::endConnection);
}

void MeetingSocket::onConnected()
{
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    enableKeepAlive(*m_socket);
    if (m_link == Link::Handshaking) {
        startTlsClient();
        return;
    }
    m_connectTimeout.stop();
    m_connectedOnce = true;
    emit Connected();
}

QStringList MeetingSocket::takeLines()
{
    QStringList lines;
    lines.swap(m_received);
    return lines;
}

// Reads in small pieces, each handed on before the next is read, so that a handler that pauses
// reading stops it within a few lines.
void MeetingSocket::onReadyRead()
{
    const quint64 generation = m_generation;
    while (m_socket && generation == m_generation && !m_readingPaused && m_socket->isReadable()) {
        QByteArray bytes = m_socket->read(ReadPieceBytes);
        if (bytes.isEmpty())
            return;
        if (m_link != Link::Plain && (!readTls(bytes) || generation != m_generation))
            return;
        if (bytes.isEmpty())
            continue;
        for (const QByteArray &line : m_lines.append(bytes))
            m_received.append(framing::decodeLine(line));
        emit DataArrival(bytes.size());
    }
}

void MeetingSocket::resumeReading()
{
    if (!m_readingPaused)
        return;
    m_readingPaused = false;
    QMetaObject::invokeMethod(this, &MeetingSocket::onReadyRead, Qt::QueuedConnection);
}

// Every way a connection ends comes here: Qt's error and disconnect (often both, in either
// order) and a peer that stopped reading. The end is reported once, from the event loop, so
// that whoever handles it may close the socket without running inside Qt's own signal.
void MeetingSocket::endConnection()
{
    if (!m_socket || m_ending)
        return;
    m_ending = true;
    stopWriteNotifier();
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation] { reportEnd(generation); }, Qt::QueuedConnection);
}

void MeetingSocket::reportEnd(quint64 generation)
{
    if (!m_socket || generation != m_generation)
        return;
    if (!m_connectedOnce) {
        // A host that closes a member's handshake unanswered speaks plain text only.
        if (m_link == Link::Handshaking && m_tls && !m_tlsHeard) {
            m_tlsAnswer.stop();
            emit PlainOnly();
            return;
        }
        m_connectTimeout.stop();
        m_connectError = m_socket->error();
        m_errorString = m_tls && !m_tls->errorString().isEmpty() ? m_tls->errorString() : m_socket->errorString();
        emit ConnectFailed(m_errorString);
        return;
    }
    // Whatever the peer sent before the end is handled, paused or not.
    m_readingPaused = false;
    onReadyRead();
    // The lines that arrived before the end may have closed the socket already.
    if (m_socket && generation == m_generation)
        emit Closed();
}

void MeetingSocket::Close()
{
    dropSocket();
}

void MeetingSocket::dropSocket()
{
    if (!m_socket)
        return;
    m_connectTimeout.stop();
    m_tlsAnswer.stop();
    QTcpSocket *socket = m_socket;
    // What the kernel takes now still leaves, as a flush before the close would send it.
    if (!m_ending && socket->state() == QAbstractSocket::ConnectedState)
        m_unsent.writeTo(int(socket->socketDescriptor()));
    stopWriteNotifier();
    m_unsent.clear();
    m_blockedSinceMs = -1;
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
    ++m_generation;
    m_ending = false;
    m_connectedOnce = false;
    m_readingPaused = false;
    m_lines.clear();
    m_received.clear();
    m_link = Link::Plain;
    m_tls.reset();
    m_clearWaiting.clear();
}

QString MeetingSocket::LocalIP()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}

bool MeetingSocket::raiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_cur == limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}
