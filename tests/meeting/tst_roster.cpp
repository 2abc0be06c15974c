/*
 * Checks a sorted list of names, each with a connection index, first as the plain Roster and then
 * as RosterModel, which also announces its changes to views. Entries are added, renamed and
 * removed by connection index but selected and read by row, so the two numbers must not be mixed
 * up. The model tests count signals with spies attached after the setup, so only later changes are
 * counted. Between beginBatch and endBatch the data changes at once while the signals wait for the
 * end.
 */
#include "meeting/roster.h"
#include "meeting/rostermodel.h"

#include <QSignalSpy>
#include <QTest>

class TestRoster : public QObject
{
    Q_OBJECT
private slots:
    void sortedWithIndices();
    void changeAddName();
    void lookupAndRemoval();
    void modelTellsWhatChanged();
    void batchReachesViewsOnce();
};

namespace {

// A template, so that the same helper reads both Roster and RosterModel. Each entry becomes
// "name:index", which lets one comparison check order and indices together.
template<typename Entries>
QStringList names(const Entries &roster)
{
    QStringList list;
    for (const RosterEntry &entry : roster.entries())
        list << QStringLiteral("%1:%2").arg(entry.text).arg(entry.itemData);
    return list;
}

} // namespace

void TestRoster::sortedWithIndices()
{
    Roster roster;
    roster.AddName(-1, QStringLiteral("Ann"));
    roster.AddName(2, QStringLiteral("cy"));
    roster.AddName(1, QStringLiteral("Bob"));
    // Two entries may share a name; the index tells them apart.
    roster.AddName(3, QStringLiteral("Bob"));
    QCOMPARE(names(roster), (QStringList{"Ann:-1", "Bob:1", "Bob:3", "cy:2"}));
    QCOMPARE(roster.sConnectionName(3), QStringLiteral("Bob"));
}

void TestRoster::changeAddName()
{
    Roster roster;
    roster.AddName(-1, QStringLiteral("Ann"));
    roster.AddName(1, QStringLiteral("Bob"));
    // The 1 is a row here: Bob sits in row 1 and happens to have index 1 as well.
    roster.setSelected(1, true);
    // Renaming to the same name re-inserts the entry, which loses its selection.
    roster.ChangeAddName(1, QStringLiteral("Bob"));
    QVERIFY(!roster.entry(1).selected);
    roster.ChangeAddName(1, QStringLiteral("Al"));
    QCOMPARE(names(roster), (QStringList{"Al:1", "Ann:-1"}));
    // An index not in the roster is added.
    roster.ChangeAddName(7, QStringLiteral("Zed"));
    QCOMPARE(names(roster), (QStringList{"Al:1", "Ann:-1", "Zed:7"}));
    roster.ChangeAddName(7, QString());
    // An empty name is kept as an entry and sorts before all the others.
    QCOMPARE(names(roster).first(), QStringLiteral(":7"));
}

void TestRoster::lookupAndRemoval()
{
    Roster roster;
    roster.AddName(-1, QStringLiteral("Ann"));
    // Removing an index that is not there leaves the roster as it was, and looking one up gives an
    // empty name.
    roster.RemoveName(5);
    QCOMPARE(roster.count(), 1);
    QCOMPARE(roster.sConnectionName(5), QString());
    // Row 0 is Ann, whose connection index is -1.
    roster.setSelected(0, true);
    roster.clearSelection();
    QVERIFY(!roster.entry(0).selected);
    roster.RemoveName(-1);
    QCOMPARE(roster.count(), 0);
}

void TestRoster::modelTellsWhatChanged()
{
    RosterModel model;
    model.AddName(-1, QStringLiteral("Bob"));
    // The spies start after Bob was added, so that insertion is not in the counts below.
    QSignalSpy inserted(&model, &RosterModel::rowsInserted);
    QSignalSpy removed(&model, &RosterModel::rowsRemoved);
    QSignalSpy data(&model, &RosterModel::dataChanged);
    QSignalSpy changed(&model, &RosterModel::changed);

    model.AddName(1, QStringLiteral("Ann"));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 0); // sorted in before "Bob"
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("Ann"));
    QCOMPARE(model.index(0).data(RosterModel::ConnectionRole).toInt(), 1);

    // Ann was sorted in at row 0, which moved Bob to row 1.
    model.setSelected(1, true);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).value<QModelIndex>().row(), 1);
    QVERIFY(model.index(1).data(RosterModel::SelectedRole).toBool());
    model.setSelected(1, true); // no change, nothing said
    QCOMPARE(data.count(), 1);

    // A rename is the entry taken out and put in by its new name, unselected.
    model.ChangeAddName(-1, QStringLiteral("Al"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(names(model), (QStringList{"Al:-1", "Ann:1"}));
    QVERIFY(!model.entry(0).selected);

    model.removeAll(1);
    model.clear();
    // One removal came from the rename, one from removeAll and one from clear, which had a single
    // entry left to take out.
    QCOMPARE(removed.count(), 3);
    QCOMPARE(model.rowCount(), 0);
    // Every row or data signal must come with exactly one changed signal, so a listener to changed
    // alone misses nothing and hears nothing twice.
    QCOMPARE(changed.count(), inserted.count() + removed.count() + data.count());
}

void TestRoster::batchReachesViewsOnce()
{
    RosterModel model;
    model.AddName(-1, QStringLiteral("Ann"));
    model.setSelected(0, true);
    QSignalSpy reset(&model, &RosterModel::modelReset);
    QSignalSpy changed(&model, &RosterModel::changed);
    QSignalSpy inserted(&model, &RosterModel::rowsInserted);

    // A roster arriving whole: cleared and filled again, the views told once, at the end.
    model.beginBatch();
    model.clear();
    // The numbers are padded to two digits so that text order equals number order: "m02" sorts
    // before "m10", and row 49 is "m50".
    for (int n = 1; n <= 50; ++n)
        model.ChangeAddName(n, QStringLiteral("m%1").arg(n, 2, 10, QLatin1Char('0')));
    // Reads inside the batch already see the new entries, although no view has been told yet.
    QCOMPARE(model.count(), 50);
    QCOMPARE(reset.count(), 0);
    model.endBatch();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(changed.count(), 1);
    // The reset stands in for the 50 single insertions; announcing both would make a view count
    // the rows twice.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.rowCount(), 50);
    QCOMPARE(model.index(49).data().toString(), QStringLiteral("m50"));

    // A batch that changes nothing says nothing.
    model.beginBatch();
    model.endBatch();
    QCOMPARE(changed.count(), 1);
}

QTEST_APPLESS_MAIN(TestRoster)
#include "tst_roster.moc"
