// QTcpServer opens the listening socket, but the listener takes the connections from it itself:
// Qt 6.4's server keeps retrying an accept that fails for want of descriptors (once it has seen
// one EAGAIN it takes every later failure for a passing one), so a host out of descriptors would
// spin. Here such a failure pauses accepting until a connection closes or the retry timer fires.
#include "meeting/listener.h"

#include "meeting/protocol.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Connections the kernel holds for the listener until they are accepted. A lecture hall of a few
// hundred members connects at once, and a connection that a full queue turns away waits a second
// for the kernel's retry. Qt's default is 50; the kernel caps the figure at its somaxconn.
constexpr int ListenBacklog = 1024;

enum class AcceptFailure { NoneWaiting, ConnectionLost, OutOfResources };

// What a failed accept means. A connection that broke before it was taken only costs that one.
AcceptFailure classify(int error)
{
    switch (error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
        return AcceptFailure::NoneWaiting;
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
        return AcceptFailure::ConnectionLost;
    default:
        return AcceptFailure::OutOfResources; // EMFILE, ENFILE, ENOBUFS, ENOMEM and the unexpected
    }
}

} // namespace

MeetingListener::MeetingListener(QObject *parent) : QObject(parent)
{
    m_acceptRetry.setSingleShot(true);
    m_acceptRetry.setInterval(AcceptRetryMilliseconds);
    connect(&m_acceptRetry, &QTimer::timeout, this, &MeetingListener::resumeAccepting);
}

MeetingListener::~MeetingListener() = default;

bool MeetingListener::listen(int port)
{
    close();
    if (port < 0 || port > 65535) {
        m_errorString = tr("The port %1 is not a TCP port.").arg(port);
        return false;
    }
    auto *server = new QTcpServer(this);
    server->setListenBacklogSize(ListenBacklog);
    if (!server->listen(QHostAddress::Any, quint16(port))) {
        m_errorString = server->errorString();
        server->deleteLater();
        return false;
    }
    server->pauseAccepting();
    m_server = server;
    m_acceptNotifier = new QSocketNotifier(server->socketDescriptor(), QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &MeetingListener::acceptPending);
    return true;
}

int MeetingListener::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void MeetingListener::close()
{
    if (!m_server)
        return;
    stopAccepting();
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
    for (const QPointer<QTcpSocket> &pending : std::as_const(m_requests)) {
        if (pending) {
            pending->abort();
            pending->deleteLater();
        }
    }
    m_requests.clear();
    m_held.clear();
}

void MeetingListener::acceptPending()
{
    while (m_server) {
        const int descriptor = ::accept4(int(m_server->socketDescriptor()), nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor >= 0) {
            offerConnection(descriptor);
            continue;
        }
        switch (classify(errno)) {
        case AcceptFailure::NoneWaiting:
            return;
        case AcceptFailure::ConnectionLost:
            continue;
        case AcceptFailure::OutOfResources:
            pauseAccepting();
            return;
        }
    }
}

void MeetingListener::offerConnection(qintptr descriptor)
{
    auto *pending = new QTcpSocket(this);
    if (!pending->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        pending->deleteLater();
        return;
    }
    const int id = m_nextRequestId++;
    m_requests.insert(id, pending);
    // A request nobody accepts is dropped when the connection goes away on its own.
    connect(pending, &QTcpSocket::disconnected, pending, &QObject::deleteLater);
    emit ConnectionRequest(id);
    if (!m_held.contains(id))
        dropRequest(id);
}

void MeetingListener::holdRequest(int requestId)
{
    const QPointer<QTcpSocket> pending = m_requests.value(requestId);
    if (!pending)
        return;
    pending->setReadBufferSize(1);
    m_held.insert(requestId);
}

void MeetingListener::dropRequest(int requestId)
{
    m_held.remove(requestId);
    const QPointer<QTcpSocket> pending = m_requests.take(requestId);
    if (pending) {
        pending->abort();
        pending->deleteLater();
    }
}

QString MeetingListener::requestAddress(int requestId) const
{
    const QPointer<QTcpSocket> pending = m_requests.value(requestId);
    return pending ? pending->peerAddress().toString() : QString();
}

void MeetingListener::refuseRequest(int requestId, const QString &lastLine)
{
    m_held.remove(requestId);
    const QPointer<QTcpSocket> pending = m_requests.take(requestId);
    if (!pending)
        return;
    // A close while the peer's first line lies unread would reset the connection, and a reset
    // may destroy the text before the peer reads it.
    if (m_lingering < MaxLingering) {
        pending->write(protocol::wireForm(lastLine));
        pending->flush();
    }
    if (m_lingering >= MaxLingering || pending->bytesToWrite() > 0
        || ::shutdown(int(pending->socketDescriptor()), SHUT_WR) != 0) {
        pending->abort();
        pending->deleteLater();
        return;
    }
    ++m_lingering;
    connect(pending, &QIODevice::readyRead, pending, [socket = pending.data()] { socket->readAll(); });
    connect(pending, &QObject::destroyed, this, [this] { --m_lingering; });
    QTimer::singleShot(RefusalLingerMilliseconds, pending, [socket = pending.data()] {
        socket->abort();
        socket->deleteLater();
    });
}

QTcpSocket *MeetingListener::takeRequest(int requestId)
{
    m_held.remove(requestId);
    return m_requests.take(requestId).data();
}

void MeetingListener::pauseAccepting()
{
    m_acceptNotifier->setEnabled(false);
    m_acceptRetry.start();
    emit AcceptPaused();
}

void MeetingListener::resumeAccepting()
{
    m_acceptRetry.stop();
    if (m_acceptNotifier)
        m_acceptNotifier->setEnabled(true);
}

void MeetingListener::stopAccepting()
{
    m_acceptRetry.stop();
    if (!m_acceptNotifier)
        return;
    m_acceptNotifier->setEnabled(false);
    m_acceptNotifier->deleteLater();
    m_acceptNotifier = nullptr;
}
