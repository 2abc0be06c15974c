#include "bench/oldcopyreader.h"

#include "bench/benchutil.h"

#include <QHostAddress>

namespace bench {

bool OldCopyReader::connectTo(quint16 port)
{
    QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { readArrival(); });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!m_socket.waitForConnected(5000))
        return false;
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

void OldCopyReader::join()
{
    m_socket.write("[Joined]" + m_name.toLatin1() + "\r\n");
    m_socket.flush();
}

// One readyRead is one arrival: Qt reads what the kernel holds for the socket at that moment.
void OldCopyReader::readArrival()
{
    const qint64 arrived = nowNs();
    const QByteArray bytes = m_socket.readAll();
    const qsizetype last = bytes.lastIndexOf("\r\n");
    if (last + 2 != bytes.size())
        ++m_broken;
    // The first line of an arrival that follows a broken one is the tail of a dropped line: it
    // counts as arrived (its CR LF is here) and is handed on like any line, to be recognised or not.
    qsizetype start = 0;
    for (qsizetype end; start <= last && (end = bytes.indexOf("\r\n", start)) >= 0; start = end + 2) {
        ++m_arrived;
        if (onLine)
            onLine(QByteArrayView(bytes).sliced(start, end - start), arrived);
    }
}

} // namespace bench
