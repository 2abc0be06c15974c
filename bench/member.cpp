#include "bench/member.h"

#include "bench/benchutil.h"
#include "gbk/gbk.h"

#include <QHostAddress>

namespace bench {

bool Member::connectTo(quint16 port)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { readLines(); });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!m_socket.waitForConnected(5000))
        return false;
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1); // no effect before connecting
    return true;
}

void Member::join()
{
    sendLine(QStringLiteral("[Joined]") + m_name);
}

void Member::send(const QByteArray &bytes)
{
    m_socket.write(bytes);
    m_socket.flush();
}

void Member::sendLine(const QString &line)
{
    send(gbk::encode(line) + "\r\n");
}

void Member::readLines()
{
    const qint64 arrived = nowNs();
    m_buffer += m_socket.readAll();
    qsizetype start = 0;
    for (qsizetype end; (end = m_buffer.indexOf("\r\n", start)) >= 0; start = end + 2) {
        const QByteArrayView line = QByteArrayView(m_buffer).sliced(start, end - start);
        ++m_lines;
        if (line == "[NEW NAME LIST]") {
            m_people = 0;
        } else if (line.startsWith("[People]") && ++m_people == m_rosterExpected && m_rosterArrivedNs == 0) {
            m_rosterArrivedNs = arrived;
        }
        if (onLine)
            onLine(line, arrived);
    }
    m_buffer.remove(0, start);
}

} // namespace bench
