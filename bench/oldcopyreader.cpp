#include "bench/oldcopyreader.h"

#include "bench/benchutil.h"

namespace bench {

bool OldCopyReader::connectTo(quint16 port)
{
    PlainMember::connectTo(port);
    if (!waitForConnected(5000))
        return false;
    socket()->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

// The plain member's own lines, which carry an unfinished rest over, are not used.
void OldCopyReader::bytesArrived(QByteArrayView bytes)
{
    const qint64 arrived = nowNs();
    const qsizetype last = bytes.lastIndexOf("\r\n");
    if (last + 2 != bytes.size())
        ++m_broken;
    // The first line of an arrival that follows a broken one is the tail of a dropped line: it
    // counts as arrived (its CR LF is here) and is handed on like any line, to be recognised or not.
    qsizetype start = 0;
    for (qsizetype end; start <= last && (end = bytes.indexOf("\r\n", start)) >= 0; start = end + 2) {
        ++m_arrived;
        if (onLine)
            onLine(bytes.sliced(start, end - start), arrived);
    }
}

} // namespace bench
