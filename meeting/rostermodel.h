#pragma once
// The roster as a list model: the meeting changes the roster only through it, and every view
// of it is told exactly what changed. Changes made between beginBatch() and endBatch() (the
// roster lines of one arrival) reach the views as one reset at the end.

#include "meeting/roster.h"

#include <QAbstractListModel>
#include <functional>

class RosterModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    // EncryptedRole: whether the entry's link is encrypted (the host's own entry is).
    enum Roles { ConnectionRole = Qt::UserRole, SelectedRole, EncryptedRole };

    explicit RosterModel(QObject *parent = nullptr);

    int count() const { return m_roster.count(); }
    const RosterEntry &entry(int row) const { return m_roster.entry(row); }
    const QList<RosterEntry> &entries() const { return m_roster.entries(); }
    QString sConnectionName(qint32 viConnection) const { return m_roster.sConnectionName(viConnection); }
    int rowOf(qint32 viConnection) const { return m_roster.rowOf(viConnection); }
    QStringList namesExcept(qint32 viConnection) const { return m_roster.namesExcept(viConnection); }
    // The first row whose name sorts after name.
    int rowAfter(const QString &name) const { return m_roster.insertionRow(name); }

    void AddName(qint32 viConnection, const QString &vsName);
    void RemoveName(qint32 viConnection);
    void ChangeAddName(qint32 viConnection, const QString &vsName);
    void removeAt(int row);
    void removeAll(qint32 viConnection);
    void clear();
    void setSelected(int row, bool selected);
    void clearSelection();

    // What EncryptedRole reports of a connection index.
    void setEncryptedProbe(std::function<bool(qint32 connection)> probe) { m_encrypted = std::move(probe); }

    void beginBatch();
    void endBatch();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Any change: entries, names or selection.
    void changed();

private:
    // Inside a batch: the views are told at its end; the first change starts the reset.
    bool deferred();

    Roster m_roster;
    int m_batchDepth = 0;
    bool m_resetting = false;
    std::function<bool(qint32)> m_encrypted;
};
