#pragma once
// The roster: people of the meeting sorted by name, each with the host's connection index
// (Roster::HostEntry for the host itself), and the user's selection, which private talk and the
// kick address.

#include <QList>
#include <QString>
#include <QStringList>

struct RosterEntry
{
    QString text;
    qint32 itemData = 0; // connection index; 0 only while just inserted
    bool selected = false;
};

class Roster
{
public:
    // The index of the host's own entry; its members' are their connections', from 1.
    static constexpr qint32 HostEntry = -1;

    int count() const { return int(m_entries.size()); }
    const RosterEntry &entry(int row) const { return m_entries.at(row); }
    const QList<RosterEntry> &entries() const { return m_entries; }

    void AddName(qint32 viConnection, const QString &vsName);
    void RemoveName(qint32 viConnection);
    void ChangeAddName(qint32 viConnection, const QString &vsName);
    QString sConnectionName(qint32 viConnection) const;
    int rowOf(qint32 viConnection) const; // the first entry with that index, or -1
    int insertionRow(const QString &vsName) const; // where AddName puts a name
    QStringList namesExcept(qint32 viConnection) const; // the names of every other entry

    void removeAt(int row);
    void removeAll(qint32 viConnection); // every entry with that index
    void clear();
    void setSelected(int row, bool selected);
    void clearSelection();

private:
    void insertSorted(const QString &text);

    QList<RosterEntry> m_entries;
};
