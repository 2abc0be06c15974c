#include "meeting_window/boardlog.h"

#include "gbk/gbk.h"
#include "meeting/protocol.h"

#include <QFile>

void BoardLog::append(const QString &line)
{
    const QByteArray bytes = gbk::encode(line);
    // The board adds CR LF and the line, then drops a CR LF at its start: an empty board takes
    // the line as it is, and a board that begins with a line break loses that break.
    if (m_size == m_skip) {
        m_blank = IsBlank(line);
        write(bytes);
        m_startsWithBreak = bytes.startsWith("\r\n");
        return;
    }
    m_blank = false;
    write("\r\n");
    write(bytes);
    if (m_startsWithBreak) {
        m_skip += 2;
        m_startsWithBreak = startsWithBreakAt(m_skip);
    }
}

void BoardLog::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (!m_file.isOpen() && !m_file.open()) {
        m_failed = true;
        return;
    }
    // Written through at once, so that writeTo can read the file by its name.
    m_failed = m_failed || m_file.write(bytes) != bytes.size() || !m_file.flush();
    m_size += bytes.size();
}

bool BoardLog::startsWithBreakAt(qint64 position)
{
    if (!m_file.isOpen() || !m_file.seek(position))
        return false;
    const bool isBreak = m_file.read(2) == "\r\n";
    m_file.seek(m_size);
    return isBreak;
}

void BoardLog::clear()
{
    if (m_file.isOpen()) {
        m_file.resize(0);
        m_file.seek(0);
    }
    m_size = 0;
    m_skip = 0;
    m_startsWithBreak = false;
    m_blank = true;
    m_failed = false;
}

bool BoardLog::writeTo(QIODevice &out) const
{
    if (m_failed)
        return false;
    if (m_size == m_skip)
        return true;
    QFile in(m_file.fileName());
    if (!in.open(QIODevice::ReadOnly) || !in.seek(m_skip))
        return false;
    constexpr qint64 Piece = 64 * 1024;
    for (qint64 done = m_skip; done < m_size;) {
        const QByteArray piece = in.read(std::min(Piece, m_size - done));
        if (piece.isEmpty() || out.write(piece) != piece.size())
            return false;
        done += piece.size();
    }
    return true;
}
