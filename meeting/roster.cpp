/*
 * Keeps the entries in name order by placing each new one where it belongs, and finds them again
 * by a linear search on the connection index. Adding takes two steps: the entry goes in with index
 * 0, then the index is given to the first row that still has 0. A change of name is a removal and
 * a new insertion, so the list is never sorted as a whole.
 */
#include "meeting/roster.h"

#include <algorithm>

namespace {

// Ascending by name, ignoring case first as a sorted list does, then by exact text.
bool nameLess(const QString &a, const QString &b)
{
    // "anna" sorts before "Bob" because case is ignored; "Anna" and "anna" tie there, and the
    // exact comparison puts "Anna" first.
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

} // namespace

int Roster::rowOf(qint32 viConnection) const
{
    for (int row = 0; row < count(); ++row) {
        if (m_entries.at(row).itemData == viConnection)
            return row;
    }
    return -1;
}

QStringList Roster::namesExcept(qint32 viConnection) const
{
    QStringList names;
    names.reserve(m_entries.size());
    for (const RosterEntry &entry : m_entries) {
        if (entry.itemData != viConnection)
            names.append(entry.text);
    }
    return names;
}

int Roster::insertionRow(const QString &vsName) const
{
    // Needs the list sorted by nameLess. An equal name yields the row after it: with "Anna" and
    // "Bob" present, "Bob" gives 2 and "Al" gives 0.
    const auto at = std::upper_bound(m_entries.cbegin(), m_entries.cend(), vsName,
                                     [](const QString &name, const RosterEntry &entry) {
                                         return nameLess(name, entry.text);
                                     });
    return int(at - m_entries.cbegin());
}

void Roster::insertSorted(const QString &text)
{
    m_entries.insert(insertionRow(text), RosterEntry{text, 0, false});
}

void Roster::AddName(qint32 viConnection, const QString &vsName)
{
    insertSorted(vsName);
    const int fresh = rowOf(0);
    if (fresh >= 0)
        m_entries[fresh].itemData = viConnection;
}

void Roster::RemoveName(qint32 viConnection)
{
    const int row = rowOf(viConnection);
    if (row >= 0)
        m_entries.removeAt(row);
}

void Roster::ChangeAddName(qint32 viConnection, const QString &vsName)
{
    const int row = rowOf(viConnection);
    if (row < 0) {
        AddName(viConnection, vsName);
        return;
    }
    m_entries.removeAt(row);
    AddName(viConnection, vsName);
}

QString Roster::sConnectionName(qint32 viConnection) const
{
    const int row = rowOf(viConnection);
    // An unknown index gives a null string.
    return row >= 0 ? m_entries.at(row).text : QString();
}

void Roster::removeAt(int row)
{
    if (row >= 0 && row < count())
        m_entries.removeAt(row);
}

void Roster::removeAll(qint32 viConnection)
{
    m_entries.removeIf([viConnection](const RosterEntry &entry) { return entry.itemData == viConnection; });
}

void Roster::clear()
{
    m_entries.clear();
}

void Roster::setSelected(int row, bool selected)
{
    if (row >= 0 && row < count())
        m_entries[row].selected = selected;
}

void Roster::clearSelection()
{
    for (RosterEntry &entry : m_entries)
        entry.selected = false;
}
