#pragma once
// A small ini file of the classic form: "[section]" lines, then "key=value" lines. Section and
// key names match without regard to case; blanks around names, "=" and values are ignored.
// Lines are kept as the bytes they were read as, so every line that is not changed, and the
// file's line ends, are written back exactly; text is GBK.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class IniFile
{
public:
    // A missing file reads as an empty one; nullopt, with the reason in error, when the file is
    // there but cannot be read.
    static std::optional<IniFile> load(const QString &path, QString *error = nullptr);

    // The value of key in section, or defaultValue when there is none.
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // Replaces the key's line, or adds the key (and the section) where it is missing.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the whole file at once; on failure the old file stays untouched and the reason is
    // returned (empty when it worked).
    QString save(const QString &path) const;

    QByteArray toBytes() const;

private:
    qsizetype sectionLine(const QString &section) const;
    qsizetype keyLine(qsizetype sectionAt, const QString &key) const;
    qsizetype sectionEnd(qsizetype sectionAt) const;
    QString text(qsizetype line) const;

    QList<QByteArray> m_lines;
    QByteArray m_lineEnd = "\n";
};
