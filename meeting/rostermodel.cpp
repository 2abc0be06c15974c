/*
 * Wraps the roster so that its changes reach the views as the matching model signals. Outside a
 * batch, a change is bracketed by begin and end calls for its rows; inside one, deferred() opens a
 * single reset that the outermost endBatch() closes. The model's own signals are relayed as
 * changed(), so a listener needs just that one.
 */
#include "meeting/rostermodel.h"

RosterModel::RosterModel(QObject *parent) : QAbstractListModel(parent)
{
    connect(this, &RosterModel::modelReset, this, &RosterModel::changed);
    connect(this, &RosterModel::rowsInserted, this, &RosterModel::changed);
    connect(this, &RosterModel::rowsRemoved, this, &RosterModel::changed);
    connect(this, &RosterModel::dataChanged, this, &RosterModel::changed);
}

// Called before the roster is touched, because beginResetModel() has to precede the change it
// covers. A true result tells the caller to change the roster without row signals.
bool RosterModel::deferred()
{
    if (m_batchDepth == 0)
        return false;
    if (!m_resetting) {
        beginResetModel();
        m_resetting = true;
    }
    return true;
}

void RosterModel::beginBatch()
{
    ++m_batchDepth;
}

void RosterModel::endBatch()
{
    // Nested batches close at the outermost end, and one that opened no reset ends silently.
    if (--m_batchDepth > 0 || !m_resetting)
        return;
    // Cleared before endResetModel(), whose listeners run at once and may change the selection,
    // which must then be signalled again.
    m_resetting = false;
    endResetModel();
}

void RosterModel::AddName(qint32 viConnection, const QString &vsName)
{
    if (deferred()) {
        m_roster.AddName(viConnection, vsName);
        return;
    }
    // The views need the row before the insertion, so it is worked out here by the same rule
    // AddName uses.
    const int row = m_roster.insertionRow(vsName);
    beginInsertRows(QModelIndex(), row, row);
    m_roster.AddName(viConnection, vsName);
    endInsertRows();
    // The index goes to the first entry still without one, which may be another.
    if (m_roster.entry(row).itemData != viConnection)
        emit dataChanged(index(0), index(count() - 1), {ConnectionRole});
}

void RosterModel::removeAt(int row)
{
    // RemoveName() relies on this check: an unknown index gives row -1, and nothing happens.
    if (row < 0 || row >= count())
        return;
    if (deferred()) {
        m_roster.removeAt(row);
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_roster.removeAt(row);
    endRemoveRows();
}

void RosterModel::RemoveName(qint32 viConnection)
{
    removeAt(rowOf(viConnection));
}

void RosterModel::ChangeAddName(qint32 viConnection, const QString &vsName)
{
    // The entry is taken out and put in again by its new name, unselected.
    RemoveName(viConnection);
    AddName(viConnection, vsName);
}

void RosterModel::removeAll(qint32 viConnection)
{
    // From the last row up, since a removal shifts the rows after it.
    for (int row = count() - 1; row >= 0; --row) {
        if (entry(row).itemData == viConnection)
            removeAt(row);
    }
}

void RosterModel::clear()
{
    // An empty roster would give the range 0 to -1, which is not a valid one to remove.
    if (count() == 0)
        return;
    if (deferred()) {
        m_roster.clear();
        return;
    }
    beginRemoveRows(QModelIndex(), 0, count() - 1);
    m_roster.clear();
    endRemoveRows();
}

void RosterModel::setSelected(int row, bool selected)
{
    if (row < 0 || row >= count() || entry(row).selected == selected)
        return;
    m_roster.setSelected(row, selected);
    // During a reset the views read everything again at its end. A selection change does not open
    // a reset itself, so in a batch without one yet it is signalled at once.
    if (!m_resetting)
        emit dataChanged(index(row), index(row), {SelectedRole});
}

void RosterModel::clearSelection()
{
    m_roster.clearSelection();
    if (!m_resetting && count() > 0)
        emit dataChanged(index(0), index(count() - 1), {SelectedRole});
}

int RosterModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

QVariant RosterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const RosterEntry &person = entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return person.text;
    case ConnectionRole:
        return person.itemData;
    case SelectedRole:
        return person.selected;
    case EncryptedRole:
        // Without a probe this is false for every entry.
        return m_encrypted && m_encrypted(person.itemData);
    case Qt::AccessibleTextRole:
        // A screen reader hears the padlock the list shows beside the name.
        if (m_encrypted && m_encrypted(person.itemData))
            return tr("%1, 加密连接").arg(person.text);
        return QVariant();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> RosterModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(ConnectionRole, "connection");
    names.insert(SelectedRole, "selected");
    names.insert(EncryptedRole, "encrypted");
    return names;
}
