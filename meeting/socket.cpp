#include "meeting/socket.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

QByteArray toGbk(const QString &text)
{
    QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

// A fresh decoder per line, so a broken character can never reach into the next line.
QString fromGbk(const QByteArray &line)
{
    QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder.decode(line);
}

} // namespace

MeetingSocket::MeetingSocket(int index, QObject *parent) : QObject(parent), m_index(index) {}

MeetingSocket::~MeetingSocket() = default;

int MeetingSocket::State() const
{
    if (m_server)
        return sckListening;
    if (!m_socket)
        return sckClosed;
    if (m_failed)
        return sckError;
    if (m_remoteClosed)
        return sckClosing;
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
    if (m_server)
        return m_server->serverPort();
    if (m_socket)
        return m_socket->localPort();
    return m_localPort;
}

bool MeetingSocket::Listen()
{
    Close();
    if (m_localPort < 0 || m_localPort > 65535) {
        m_errorString = tr("The port %1 is not a TCP port.").arg(m_localPort);
        return false;
    }
    auto *server = new QTcpServer(this);
    if (!server->listen(QHostAddress::Any, quint16(m_localPort))) {
        m_errorString = server->errorString();
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QTcpServer::newConnection, this, &MeetingSocket::onNewConnection);
    return true;
}

void MeetingSocket::onNewConnection()
{
    while (QTcpSocket *pending = m_server->nextPendingConnection()) {
        const int id = m_nextRequestId++;
        m_requests.insert(id, pending);
        // A request nobody accepts is dropped when the connection goes away on its own.
        connect(pending, &QTcpSocket::disconnected, pending, &QObject::deleteLater);
        emit ConnectionRequest(id);
        if (m_requests.contains(id)) {
            m_requests.remove(id);
            pending->abort();
            pending->deleteLater();
        }
    }
}

bool MeetingSocket::Accept(MeetingSocket &listener, int requestId)
{
    QPointer<QTcpSocket> socket = listener.m_requests.take(requestId);
    if (!socket)
        return false;
    Close();
    disconnect(socket, nullptr, socket, nullptr);
    socket->setParent(this);
    adopt(socket);
    m_connectedOnce = true;
    if (socket->state() != QAbstractSocket::ConnectedState)
        m_remoteClosed = true;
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
    socket->connectToHost(host.trimmed(), quint16(m_remotePort));
    return true;
}

void MeetingSocket::adopt(QTcpSocket *socket)
{
    // Every line is one small write, one per tick; Nagle's algorithm would hold a line back
    // until the previous one is acknowledged, which can take the peer's delayed-ACK time. The
    // option takes effect only on a socket that has connected.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket = socket;
    m_remoteClosed = false;
    m_failed = false;
    m_connectedOnce = false;
    m_lines.clear();
    m_received.clear();
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connectedOnce = true;
        emit Connected();
    });
    connect(socket, &QTcpSocket::readyRead, this, &MeetingSocket::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &MeetingSocket::onDisconnected);
    connect(socket, &QTcpSocket::errorOccurred, this, &MeetingSocket::onError);
}

void MeetingSocket::SendData(const QString &text)
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(toGbk(text));
}

QString MeetingSocket::GetData()
{
    QString text;
    text.swap(m_received);
    return text;
}

void MeetingSocket::onReadyRead()
{
    if (!m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    for (const QByteArray &line : m_lines.append(bytes)) {
        m_received += fromGbk(line);
        m_received += QLatin1String("\r\n");
    }
    emit DataArrival(bytes.size());
}

void MeetingSocket::onDisconnected()
{
    if (!m_socket || m_remoteClosed)
        return;
    if (!m_connectedOnce) {
        onError();
        return;
    }
    onReadyRead();
    m_remoteClosed = true;
    emit Closed();
}

void MeetingSocket::onError()
{
    if (!m_socket || m_remoteClosed)
        return;
    if (m_connectedOnce) {
        // A reset or a lost connection ends the connection like a close by the far end.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            onDisconnected();
        return;
    }
    m_errorString = m_socket->errorString();
    m_remoteClosed = true;
    m_failed = true;
    emit ConnectFailed(m_errorString);
}

void MeetingSocket::Close()
{
    if (m_server) {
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
    }
    dropSocket();
}

void MeetingSocket::dropSocket()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    socket->flush();
    socket->abort();
    socket->deleteLater();
    m_remoteClosed = false;
    m_failed = false;
    m_connectedOnce = false;
    m_lines.clear();
    m_received.clear();
}

qint64 MeetingSocket::bytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
}

QString MeetingSocket::LocalIP()
{
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString();
}
