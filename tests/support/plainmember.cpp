/*
 * Runs one socket, either its own or a borrowed one, and cuts the incoming stream into lines.
 * connectTo() and attach() both drop the previous connection first, and read() feeds the two
 * virtual hooks that subclasses override.
 */
#include "tests/support/plainmember.h"

#include "gbk/gbk.h"
#include "meeting/protocol.h"

#include <QTcpSocket>
#include <sys/socket.h>

PlainMember::PlainMember(QObject *parent) : QObject(parent)
{
}

void PlainMember::connectTo(quint16 port, const QHostAddress &from)
{
    auto *socket = new QTcpSocket(this);
    attach(socket);
    // Must follow attach(), which clears the flag; otherwise reset() would neither close nor
    // delete this socket.
    m_ownsSocket = true;
    if (!from.isNull())
        socket->bind(from);
    // An IPv6 address reaches the host on itself (::1, or an IPv4 address written as IPv6).
    socket->connectToHost(from.protocol() == QAbstractSocket::IPv6Protocol ? from : QHostAddress(QHostAddress::LocalHost),
                          port);
}

bool PlainMember::waitForConnected(int msecs)
{
    return m_socket && m_socket->waitForConnected(msecs);
}

bool PlainMember::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void PlainMember::attach(QTcpSocket *socket)
{
    reset();
    m_socket = socket;
    m_ownsSocket = false;
    connect(socket, &QTcpSocket::readyRead, this, &PlainMember::read);
    // Bytes that arrived before the signal was connected may bring no further readyRead, so they
    // are read now.
    if (socket->bytesAvailable() > 0)
        read();
}

void PlainMember::send(const QByteArray &bytes)
{
    if (!m_socket)
        return;
    m_socket->write(bytes);
    if (isConnected())
        m_socket->flush();
}

void PlainMember::sendLine(const QString &line)
{
    send(gbk::encode(line) + "\r\n");
}

void PlainMember::join(const QString &name)
{
    sendLine(protocol::joinedLine(name));
}

void PlainMember::reset()
{
    if (!m_socket)
        return;
    // Disconnected first, so that aborting cannot call back into read().
    m_socket->disconnect(this);
    if (m_ownsSocket) {
        resetConnection(*m_socket);
        m_socket->deleteLater();
    }
    m_socket = nullptr;
    m_rest.clear();
}

void PlainMember::bytesArrived(QByteArrayView)
{
}

void PlainMember::lineArrived(QByteArrayView)
{
}

void PlainMember::read()
{
    // With "ab\r" kept and "\ncd" arriving, bytesArrived() gets "\ncd", lineArrived() gets "ab",
    // and "cd" stays for the next arrival. The views point into m_rest and hold only during the
    // call.
    const qsizetype kept = m_rest.size();
    m_rest += m_socket->readAll();
    bytesArrived(QByteArrayView(m_rest).sliced(kept));
    qsizetype start = 0;
    for (qsizetype end; (end = m_rest.indexOf("\r\n", start)) >= 0; start = end + 2)
        lineArrived(QByteArrayView(m_rest).sliced(start, end - start));
    m_rest.remove(0, start);
}

void resetConnection(QTcpSocket &socket)
{
    // Lingering switched on with a timeout of zero makes the close send RST and discard unsent
    // data.
    const linger hard{1, 0};
    ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    socket.abort();
}
