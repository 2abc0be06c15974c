#include "bench/member.h"

#include "bench/benchutil.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

namespace bench {

namespace {

// The ten-character index field of a roster line after its tag.
int indexIn(QByteArrayView line, qsizetype tagSize)
{
    // A shorter line gives what it has left, since first() must not run past the end; text that is
    // no number gives 0.
    return line.sliced(tagSize).first(qMin<qsizetype>(10, line.size() - tagSize)).toByteArray().toInt();
}

} // namespace

void Member::startTls(quint16 port)
{
    auto *socket = new QSslSocket(this);
    QSslConfiguration configuration = socket->sslConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // a self-signed host, pinned by the program
    configuration.setProtocol(QSsl::TlsV1_3OrLater);
    socket->setSslConfiguration(configuration);
    attach(socket);
    connect(socket, &QSslSocket::encrypted, socket,
            [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
    socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
}

bool Member::isConnected() const
{
    const auto *secure = qobject_cast<const QSslSocket *>(socket());
    return PlainMember::isConnected() && (!secure || secure->isEncrypted());
}

bool Member::connectTo(quint16 port, const QHostAddress &from)
{
    if (m_encrypted) {
        startTls(port);
        return waitUntil([this] { return isConnected(); }, 5000);
    }
    PlainMember::connectTo(port, from);
    if (!waitForConnected(5000))
        return false;
    socket()->setSocketOption(QAbstractSocket::LowDelayOption, 1); // no effect before connecting
    return true;
}

void Member::bytesArrived(QByteArrayView)
{
    m_arrivedNs = nowNs();
}

void Member::lineArrived(QByteArrayView line)
{
    ++m_lines;
    if (line == "[NEW NAME LIST]")
        m_people.clear();
    else if (line.startsWith("[People]"))
        m_people.insert(indexIn(line, 8));
    else if (line.startsWith("[Disconnected]"))
        m_people.remove(indexIn(line, 14));
    else if (line.startsWith("[Kicked]"))
        m_people.remove(indexIn(line, 8));
    // The zero check keeps the first match, so later changes of the roster leave the time alone.
    if (m_people.size() == m_rosterExpected && m_rosterArrivedNs == 0)
        m_rosterArrivedNs = m_arrivedNs;
    if (onLine)
        onLine(line, m_arrivedNs);
}

} // namespace bench
