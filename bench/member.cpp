#include "bench/member.h"

#include "bench/benchutil.h"

#include <QTcpSocket>

namespace bench {

bool Member::connectTo(quint16 port)
{
    PlainMember::connectTo(port);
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
        m_people = 0;
    else if (line.startsWith("[People]") && ++m_people == m_rosterExpected && m_rosterArrivedNs == 0)
        m_rosterArrivedNs = m_arrivedNs;
    if (onLine)
        onLine(line, m_arrivedNs);
}

} // namespace bench
