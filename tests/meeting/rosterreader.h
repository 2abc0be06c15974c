#pragma once
// A member's roster rebuilt from the host's lines the way a plain member reads them, written
// apart from the program's own roster: a sorted list (case ignored; ties after or before their
// equals) where "[NEW NAME LIST]" empties it, "[People]" goes through ChangeAddName (remove the
// entry of that index, insert the name, give the fresh entry the index) and "[Disconnected]" and
// "[Kicked]" remove the first entry of their index.

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

class RosterReader
{
public:
    struct Entry
    {
        QString text;
        int index = 0;
        bool selected = false;
    };

    explicit RosterReader(bool tiesFirst = false) : m_tiesFirst(tiesFirst) {}

    void read(const QStringList &lines)
    {
        for (const QString &line : lines)
            read(line);
    }

    void read(const QString &line)
    {
        if (line == QLatin1String("[NEW NAME LIST]"))
            m_entries.clear();
        else if (line.startsWith(QLatin1String("[People]")))
            changeAddName(line.mid(8, 10).toInt(), line.mid(18));
        else if (line.startsWith(QLatin1String("[Disconnected]")))
            removeName(line.mid(14, 10).toInt());
        else if (line.startsWith(QLatin1String("[Kicked]")))
            removeName(line.mid(8, 10).toInt());
    }

    void selectAll()
    {
        for (Entry &entry : m_entries)
            entry.selected = true;
    }

    // "name:index" top to bottom, a selected entry marked with a trailing '*'.
    QStringList shown() const
    {
        QStringList list;
        for (const Entry &entry : m_entries)
            list << QStringLiteral("%1:%2%3").arg(entry.text).arg(entry.index).arg(entry.selected ? "*" : "");
        return list;
    }

private:
    int rowOf(int index) const
    {
        const auto at = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                     [index](const Entry &entry) { return entry.index == index; });
        return at == m_entries.cend() ? -1 : int(at - m_entries.cbegin());
    }

    void removeName(int index)
    {
        if (const int row = rowOf(index); row >= 0)
            m_entries.removeAt(row);
    }

    void changeAddName(int index, const QString &name)
    {
        removeName(index);
        int row = 0;
        while (row < m_entries.size()) {
            const int order = m_entries.at(row).text.compare(name, Qt::CaseInsensitive);
            if (order > 0 || (order == 0 && m_tiesFirst))
                break;
            ++row;
        }
        m_entries.insert(row, Entry{name, 0, false});
        m_entries[rowOf(0)].index = index;
    }

    bool m_tiesFirst;
    QList<Entry> m_entries;
};
