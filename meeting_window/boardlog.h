#pragma once
// The whole text of the message board, for the meeting log, kept in a temporary file rather
// than in memory: a host can send a megabyte a line, and the window keeps only what it shows.
// Lines are joined as the board joins them (CR LF between them) and stored in GBK, as the log
// is written.

#include <QString>
#include <QTemporaryFile>

class QIODevice;

class BoardLog
{
public:
    // The board got a line; the same rule as the board's: no line break before the first text.
    void append(const QString &line);
    // The board was emptied.
    void clear();
    // Whether the whole text is empty or spaces only (IsBlank), as the close-time question asks.
    bool isBlank() const { return m_blank; }
    // Copies the whole text to out; false when it could not be read or written.
    bool writeTo(QIODevice &out) const;

private:
    void write(const QByteArray &bytes);
    bool startsWithBreakAt(qint64 position);

    QTemporaryFile m_file;
    qint64 m_size = 0; // bytes written to the file
    qint64 m_skip = 0; // bytes at its start that are no longer the board's text
    bool m_startsWithBreak = false;
    bool m_blank = true;
    bool m_failed = false; // a line could not be stored: the log would not be whole
};
