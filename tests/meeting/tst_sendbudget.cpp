// Which connections the host gives up on as slow readers: one past its own bound or its grace,
// and, while the host is over its total, blocked ones, those blocked longest first.
#include "meeting/sendbudget.h"

#include <QTest>

using sendbudget::Connection;
using sendbudget::Limits;

// Lets the vector travel through the test table as a QVariant; it must stand before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::vector<Connection>)

namespace {

constexpr qint64 KiB = 1024;

// Limits small enough to read the rows by: 100 KiB a connection, 300 KiB in all.
Limits limits()
{
    Limits limits;
    limits.perConnection = 100 * KiB;
    limits.total = 300 * KiB;
    limits.behindMs = 250;
    limits.stalledMs = 30000;
    return limits;
}

// A connection owed lanes + unsent + kernel KiB, blocked for blockedMs (-1: not blocked), its
// lanes behind or not.
Connection connection(int index, qint64 lanes, qint64 unsent, qint64 kernel, qint64 blockedMs, bool behind = false)
{
    return Connection{index, lanes * KiB, unsent * KiB, kernel * KiB, blockedMs, behind};
}

} // namespace

class TestSendBudget : public QObject
{
    Q_OBJECT
private slots:
    void slowReaders_data();
    void slowReaders();
};

void TestSendBudget::slowReaders_data()
{
    QTest::addColumn<std::vector<Connection>>("connections");
    QTest::addColumn<qint64>("heldKiB");
    QTest::addColumn<QList<int>>("dropped");

    QTest::newRow("nothing owed") << std::vector<Connection>{} << qint64(0) << QList<int>{};
    QTest::newRow("behind, over its own bound: dropped though it reads")
        << std::vector<Connection>{connection(1, 90, 8, 4, -1, true), connection(2, 0, 0, 0, -1)} << qint64(100)
        << QList<int>{1};
    QTest::newRow("behind, at its own bound: kept")
        << std::vector<Connection>{connection(1, 80, 16, 4, -1, true)} << qint64(100) << QList<int>{};
    // A burst queued for everybody at once is nobody's fault.
    QTest::newRow("reading and not behind, far over its own bound: kept")
        << std::vector<Connection>{connection(1, 900, 16, 4, 200)} << qint64(900) << QList<int>{};
    QTest::newRow("blocked past behindMs, over its own bound by what the kernel holds")
        << std::vector<Connection>{connection(1, 0, 90, 16, 250)} << qint64(90) << QList<int>{1};
    // A stall within the grace is kept, whatever the others do.
    QTest::newRow("stalled inside the grace, within its bound: kept")
        << std::vector<Connection>{connection(1, 60, 20, 16, 29999), connection(2, 60, 20, 16, 5000)}
        << qint64(100) << QList<int>{};
    QTest::newRow("stalled past the grace: dropped however little it is owed")
        << std::vector<Connection>{connection(1, 0, 1, 0, 30000), connection(2, 0, 1, 0, 29999)} << qint64(1)
        << QList<int>{1};
    // 200 KiB held once for all and 4 × 16 KiB in the kernels: 264 KiB, within the total.
    QTest::newRow("total within, many blocked")
        << std::vector<Connection>{connection(1, 50, 20, 16, 900), connection(2, 50, 20, 16, 800),
                                   connection(3, 50, 20, 16, 700), connection(4, 50, 20, 16, 600)}
        << qint64(200) << QList<int>{};
    // 280 + 4 × 16 = 344 KiB: dropping the one blocked longest (36 KiB of its own) leaves 308,
    // the next leaves 272, which fits.
    QTest::newRow("total over: longest blocked first, only as many as needed")
        << std::vector<Connection>{connection(1, 50, 20, 16, 400), connection(2, 50, 20, 16, 100),
                                   connection(3, 50, 20, 16, 900), connection(4, 50, 20, 16, 600)}
        << qint64(280) << QList<int>{3, 4};
    QTest::newRow("total over: one not blocked, or blocked under behindMs, is never among them")
        << std::vector<Connection>{connection(1, 50, 20, 16, -1), connection(2, 50, 20, 16, 300),
                                   connection(3, 50, 20, 16, 249)}
        << qint64(400) << QList<int>{2};
    QTest::newRow("all reasons at once, longest blocked first")
        << std::vector<Connection>{connection(1, 0, 1, 0, 2500), connection(2, 200, 0, 0, 300),
                                   connection(3, 0, 1, 0, 40000), connection(4, 0, 1, 0, 200)}
        << qint64(10) << QList<int>{3, 2};
}

void TestSendBudget::slowReaders()
{
    QFETCH(std::vector<Connection>, connections);
    QFETCH(qint64, heldKiB);
    QFETCH(QList<int>, dropped);
    const std::vector<int> result = sendbudget::slowReaders(limits(), connections, heldKiB * KiB);
    QCOMPARE(QList<int>(result.cbegin(), result.cend()), dropped);
}

QTEST_APPLESS_MAIN(TestSendBudget)
#include "tst_sendbudget.moc"
