#include "meeting/roster.h"

#include <QTest>

class TestRoster : public QObject
{
    Q_OBJECT
private slots:
    void sortedWithIndices();
    void changeAddName();
    void lookupAndRemoval();
};

namespace {

QStringList names(const Roster &roster)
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
    roster.AddName(3, QStringLiteral("Bob"));
    QCOMPARE(names(roster), (QStringList{"Ann:-1", "Bob:1", "Bob:3", "cy:2"}));
    QCOMPARE(roster.sConnectionName(3), QStringLiteral("Bob"));
}

void TestRoster::changeAddName()
{
    Roster roster;
    roster.AddName(-1, QStringLiteral("Ann"));
    roster.AddName(1, QStringLiteral("Bob"));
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
    QCOMPARE(names(roster).first(), QStringLiteral(":7"));
}

void TestRoster::lookupAndRemoval()
{
    Roster roster;
    roster.AddName(-1, QStringLiteral("Ann"));
    roster.RemoveName(5);
    QCOMPARE(roster.count(), 1);
    QCOMPARE(roster.sConnectionName(5), QString());
    roster.setSelected(0, true);
    roster.clearSelection();
    QVERIFY(!roster.entry(0).selected);
    roster.RemoveName(-1);
    QCOMPARE(roster.count(), 0);
}

QTEST_APPLESS_MAIN(TestRoster)
#include "tst_roster.moc"
