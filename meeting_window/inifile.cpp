/*
 * Keeps an ini file as a flat list of raw lines and searches it anew for each request, with no
 * parsed copy to hold in step. A lookup finds the section header, then the key between it and the
 * next header, decoding lines as it goes; setValue uses the same searches to choose between
 * replacing and inserting. load strips the line ends and toBytes puts them back, so m_lines must
 * hold lines without them.
 */
#include "meeting_window/inifile.h"

#include "gbk/gbk.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool isSectionLine(const QString &line)
{
    const QString text = line.trimmed();
    return text.startsWith(QLatin1Char('[')) && text.contains(QLatin1Char(']'));
}

QString sectionName(const QString &line)
{
    const QString text = line.trimmed();
    // Text behind the bracket is dropped: for "[ Net ] x" the bracket is at 6, mid(1, 5) gives "
    // Net " and trimming leaves "Net".
    return text.mid(1, text.indexOf(QLatin1Char(']')) - 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<IniFile> IniFile::load(const QString &path, QString *error)
{
    IniFile ini;
    QFile file(path);
    // An empty IniFile keeps the default LF line end, and a later save creates the file.
    if (!file.exists())
        return ini;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // One line end serves the whole file: a single CR LF anywhere selects CR LF for all lines.
    if (bytes.contains("\r\n"))
        ini.m_lineEnd = "\r\n";
    ini.m_lines = bytes.split('\n');
    // split leaves an empty piece behind a final LF: "a=1\n" gives "a=1" and "". Kept, it would
    // add a blank line at each load and save.
    if (!ini.m_lines.isEmpty() && ini.m_lines.constLast().isEmpty())
        ini.m_lines.removeLast();
    for (QByteArray &line : ini.m_lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return ini;
}

QString IniFile::text(qsizetype line) const
{
    return gbk::decode(m_lines.at(line));
}

// The first of several sections with the same name wins; -1 when there is none.
qsizetype IniFile::sectionLine(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString line = text(i);
        if (isSectionLine(line) && sameName(sectionName(line), section))
            return i;
    }
    return -1;
}

// One past the section's last line: the next header, or m_lines.size() for the last section, so it
// also serves as a place to insert.
qsizetype IniFile::sectionEnd(qsizetype sectionAt) const
{
    qsizetype i = sectionAt + 1;
    while (i < m_lines.size() && !isSectionLine(text(i)))
        ++i;
    return i;
}

qsizetype IniFile::keyLine(qsizetype sectionAt, const QString &key) const
{
    const qsizetype end = sectionEnd(sectionAt);
    for (qsizetype i = sectionAt + 1; i < end; ++i) {
        const QString line = text(i);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Above 0 rather than at least 0, so a line that begins with "=" has no key and is passed
        // over, like one without "=".
        if (equals > 0 && sameName(line.left(equals).trimmed(), key))
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const qsizetype at = sectionLine(section);
    const qsizetype line = at < 0 ? -1 : keyLine(at, key);
    if (line < 0)
        return defaultValue;
    const QString entry = text(line);
    // Only the first "=" divides, so "a=b=c" gives "b=c".
    return entry.mid(entry.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray entry = gbk::encode(key + QLatin1Char('=') + value);
    const qsizetype at = sectionLine(section);
    if (at < 0) {
        m_lines.append(gbk::encode(QLatin1Char('[') + section + QLatin1Char(']')));
        m_lines.append(entry);
        return;
    }
    const qsizetype line = keyLine(at, key);
    if (line >= 0) {
        m_lines[line] = entry;
        return;
    }
    // After the section's last non-blank line, so a blank line before the next section stays there.
    qsizetype insertAt = sectionEnd(at);
    // The bound keeps the new entry below its header even when the section holds nothing but blank
    // lines.
    while (insertAt > at + 1 && m_lines.at(insertAt - 1).trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, entry);
}

QByteArray IniFile::toBytes() const
{
    QByteArray bytes;
    for (const QByteArray &line : m_lines)
        bytes += line + m_lineEnd;
    return bytes;
}

QString IniFile::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The result needs no check here: QSaveFile remembers a failed write and commit() then fails.
    file.write(toBytes());
    if (!file.commit())
        return file.errorString();
    return QString();
}
