#include "bench/pacedmember.h"

namespace bench {

PacedMember::PacedMember(QString name, int bytesPerSecond) : m_name(std::move(name)), m_rate(bytesPerSecond)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

PacedMember::~PacedMember()
{
    m_socket.abort();
}

bool PacedMember::connectTo(quint16 port)
{
    m_socket.setReadBufferSize(16 * 1024);
    m_socket.bind(QHostAddress::LocalHost); // the descriptor exists now, so the option applies
    m_socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 8192);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    if (!m_socket.waitForConnected(5000))
        return false;
    m_socket.write("[Joined]" + m_name.toLatin1() + "\r\n");
    m_clock.start();
    m_timer.start();
    return true;
}

void PacedMember::stallFor(int ms)
{
    m_stallUntilMs = m_clock.elapsed() + ms;
}

// What the rate allows since the last tick, up to a quarter second's worth, is read.
void PacedMember::tick()
{
    const qint64 now = m_clock.elapsed();
    const qint64 since = now - m_lastMs;
    m_lastMs = now;
    if (now < m_stallUntilMs)
        return;
    qint64 allowed = m_socket.bytesAvailable();
    if (m_rate > 0) {
        m_credit = std::min(m_credit + double(m_rate) * double(since) / 1000.0, m_rate / 4.0);
        allowed = std::min(allowed, qint64(m_credit));
    }
    const QByteArray bytes = m_socket.read(allowed);
    m_credit -= double(bytes.size());
    m_rest += bytes;
    qsizetype start = 0;
    for (qsizetype end; (end = m_rest.indexOf("\r\n", start)) >= 0; start = end + 2) {
        const QByteArrayView line = QByteArrayView(m_rest).sliced(start, end - start);
        m_lines += line.startsWith("[Line]") || line.startsWith("[Message]");
    }
    m_rest.remove(0, start);
}

} // namespace bench
