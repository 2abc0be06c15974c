// Fair admission: when the connections waiting to join fill the total, a newcomer from an address
// holding fewer of them takes the place of the oldest waiting connection of the address holding
// the most. First the choice alone, then a flood from four loopback addresses against a host.
#include "meeting/admission.h"
#include "meeting/meeting.h"
#include "peers.h"

#include <QTest>
#include <memory>

class TestAdmission : public QObject
{
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void floodGivesWayToOtherAddresses();
};

void TestAdmission::place_data()
{
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("waiting"); // the address of connections 1, 2, ... in the order they came
    QTest::addColumn<QString>("newcomer");
    QTest::addColumn<bool>("admitted");
    QTest::addColumn<int>("displaced");       // the connection given up for it, 0 none

    QTest::newRow("room") << 2 << 4 << QStringList{"a"} << "b" << true << 0;
    QTest::newRow("its address is full") << 2 << 4 << QStringList{"a", "a"} << "a" << false << 0;
    QTest::newRow("total full, a new address") << 4 << 4 << QStringList{"a", "a", "b", "c"} << "d" << true << 1;
    QTest::newRow("the oldest of the fullest, not the oldest of all")
        << 4 << 4 << QStringList{"b", "a", "a", "c"} << "d" << true << 2;
    QTest::newRow("the fullest tie: the one that came first")
        << 4 << 5 << QStringList{"x", "b", "a", "b", "a"} << "y" << true << 2;
    QTest::newRow("an address with fewer, not none") << 4 << 4 << QStringList{"a", "b", "a", "a"} << "b" << true << 1;
    QTest::newRow("as many as the fullest") << 4 << 4 << QStringList{"a", "a", "b", "b"} << "a" << false << 0;
    QTest::newRow("one address holds all") << 4 << 4 << QStringList{"a", "a", "a", "a"} << "a" << false << 0;
}

void TestAdmission::place()
{
    QFETCH(int, perAddress);
    QFETCH(int, total);
    QFETCH(QStringList, waiting);
    QFETCH(QString, newcomer);
    Admission admission;
    Admission::Limits limits;
    limits.perAddress = perAddress;
    limits.total = total;
    admission.setLimits(limits);
    for (qsizetype i = 0; i < waiting.size(); ++i)
        admission.enter(int(i) + 1, waiting.at(i));

    const Admission::Place place = admission.placeFor(newcomer);
    QTEST(place.admitted, "admitted");
    QTEST(place.displaced, "displaced");
}

// Four addresses fill the total with connections that never join; members from two other
// addresses still get in, a member already in the meeting hears of them, and a connection the
// flood opens again takes the place of the flood's own.
void TestAdmission::floodGivesWayToOtherAddresses()
{
    RecordingPrompter prompter;
    Meeting host(&prompter);
    Admission::Limits limits;
    limits.perAddress = 3;
    limits.total = 12;
    host.setAdmissionLimits(limits);
    host.becomeHost(QStringLiteral("Ann"), 0);
    const quint16 port = quint16(host.listeningPort());
    QVERIFY(port != 0);
    const auto bob = joinRawMember(host, port, QStringLiteral("Bob"), 1, true);
    QVERIFY(bob);

    std::vector<std::unique_ptr<RawMember>> flood;
    for (int address = 2; address <= 5; ++address) {
        for (int i = 0; i < limits.perAddress; ++i) {
            flood.push_back(std::make_unique<RawMember>(port, QHostAddress(QStringLiteral("127.0.0.%1").arg(address))));
            QVERIFY(flood.back()->connected);
            QTRY_COMPARE(host.admission().waitingCount(), int(flood.size()));
        }
    }
    const auto open = [&] {
        QList<bool> states;
        for (const auto &member : flood)
            states << (member->socket()->state() == QAbstractSocket::ConnectedState);
        return states;
    };

    // Each newcomer pushes out the first to come of the fullest addresses; the newcomers, holding
    // one each, are never the fullest, not even while they wait.
    RawMember cy(port, QHostAddress(QStringLiteral("127.0.0.10")));
    QVERIFY(cy.connected);
    QTRY_VERIFY(!open().at(0));
    RawMember dan(port, QHostAddress(QStringLiteral("127.0.0.11")));
    QVERIFY(dan.connected);
    QTRY_VERIFY(!open().at(3));
    RawMember back(port, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(back.connected);
    QTRY_VERIFY(!open().at(6));
    QCOMPARE(host.admission().waitingCount(), 12);

    cy.sendLine(QStringLiteral("[Joined]Cy"));
    dan.sendLine(QStringLiteral("[Joined]Dan"));
    QTRY_COMPARE(host.roster().count(), 4);
    // Each took the index of the connection it pushed out.
    QCOMPARE(rosterOf(host), (QStringList{"Ann:-1", "Bob:1", "Cy:2", "Dan:5"}));
    QTRY_VERIFY(bob->lines().contains(QStringLiteral("[Joined]Dan")));
    QVERIFY(bob->lines().contains(QStringLiteral("[Joined]Cy")));
    QCOMPARE(host.admission().waitingCount(), 10);
    QCOMPARE(open(), (QList<bool>{false, true, true, false, true, true, false, true, true, true, true, true}));
    QCOMPARE(back.socket()->state(), QAbstractSocket::ConnectedState);
    for (const RawMember *member : {bob.get(), &cy, &dan})
        QCOMPARE(member->socket()->state(), QAbstractSocket::ConnectedState);
    // Connections given up before they joined leave no status line.
    QCOMPARE(host.statusText(), QStringLiteral("成为主机.\r\nBob joined.\r\nCy joined.\r\nDan joined."));
}

QTEST_GUILESS_MAIN(TestAdmission)
#include "tst_admission.moc"
