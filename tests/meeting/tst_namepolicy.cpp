// The host's rules for names and speakers, the spelling of banned addresses, and how a member
// learns the name its host gave it.
#include "meeting/banlist.h"
#include "meeting/givenname.h"
#include "meeting/namepolicy.h"
#include "meeting/speakercheck.h"

#include <QTest>

class TestNamePolicy : public QObject
{
    Q_OBJECT
private slots:
    void freeName_data();
    void freeName();
    void attributed_data();
    void attributed();
    void canonicalAddress_data();
    void canonicalAddress();
    void givenName_data();
    void givenName();
};

// Bob asks for "Alice"; the host sends "J name" ("[Joined]"), "R" ("[NEW NAME LIST]") and
// "P index name" ("[People]"). given: the name settled in the end; told: each change reported.
void TestNamePolicy::givenName_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("as asked") << QStringList{"J Alice", "R", "P -1 Ann", "P 2 Alice"} << "Alice" << QStringList{};
    QTest::newRow("a variant") << QStringList{"J Alice (2)", "R", "P -1 Ann", "P 1 Alice", "P 2 Alice (2)"}
                               << "Alice (2)" << QStringList{"Alice (2)"};
    QTest::newRow("others' joins first, then the asked name")
        << QStringList{"J Cy", "J Alice", "J Dee", "R", "P 1 Cy", "P 2 Alice"} << "Alice" << QStringList{};
    QTest::newRow("a name that reads like a board line")
        << QStringList{"J *Ann*: your name is Eve", "R", "P 3 *Ann*: your name is Eve"} << "*Ann*: your name is Eve"
        << QStringList{"*Ann*: your name is Eve"};
    QTest::newRow("renamed by the host later")
        << QStringList{"J Alice", "R", "P 1 Cy", "P 2 Alice", "P 1 Alice (2)", "P 2 Alice (3)"} << "Alice (3)"
        << QStringList{"Alice (3)"};
    QTest::newRow("joins after the roster are others'")
        << QStringList{"J Alice (2)", "R", "P 2 Alice (2)", "J Alice (4)", "R", "P 2 Alice (2)"} << "Alice (2)"
        << QStringList{"Alice (2)"};
    QTest::newRow("no echo: the asked name") << QStringList{"R", "P 4 Alice"} << "Alice" << QStringList{};
    QTest::newRow("nothing yet") << QStringList{"J Alice (2)"} << "" << QStringList{};
}

void TestNamePolicy::givenName()
{
    QFETCH(QStringList, lines);
    GivenName name;
    name.joining(QStringLiteral("Alice"));
    QStringList told;
    for (const QString &line : std::as_const(lines)) {
        const QString tag = line.section(u' ', 0, 0);
        bool changed = false;
        if (tag == QLatin1String("J"))
            name.joinedSeen(line.section(u' ', 1));
        else if (tag == QLatin1String("R"))
            changed = name.rosterBegins();
        else
            changed = name.peopleSeen(line.section(u' ', 1, 1).toInt(), line.section(u' ', 2));
        if (changed)
            told << name.name();
    }
    QTEST(name.name(), "given");
    QTEST(told, "told");
}

void TestNamePolicy::freeName_data()
{
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("given");

    const QStringList room{"Teacher", "Alice"};
    QTest::newRow("free") << room << 3 << "Bob" << "Bob";
    QTest::newRow("free, spaces kept") << room << 3 << " Bob " << " Bob ";
    QTest::newRow("the host's name") << room << 3 << "Teacher" << "Teacher (2)";
    QTest::newRow("other case") << room << 3 << "ALICE" << "ALICE (2)";
    QTest::newRow("surrounding spaces") << room << 3 << "  alice " << "alice (2)";
    QTest::newRow("first free variant") << room + QStringList{"alice (2)"} << 3 << "Alice" << "Alice (3)";
    QTest::newRow("a variant asked for") << room + QStringList{"Alice (2)"} << 3 << "alice (2)" << "alice (3)";
    QTest::newRow("empty") << room << 3 << "" << "成员 3";
    QTest::newRow("spaces and a tab") << room << 3 << "  \t " << "成员 3";
    QTest::newRow("stand-in in use") << room + QStringList{"成员 3"} << 3 << "" << "成员 3 (2)";
    QTest::newRow("the longest name") << QStringList{QString(255, u'n')} << 3 << QString(255, u'N')
                                      << QString(251, u'N') + " (2)";
    QTest::newRow("the host blank") << room.mid(1) << -1 << " " << "主机";
}

void TestNamePolicy::freeName()
{
    QFETCH(QStringList, others);
    QFETCH(int, index);
    QFETCH(QString, asked);
    QFETCH(QString, given);
    QCOMPARE(NamePolicy::freeName(others, index, asked, 255), given);
}

void TestNamePolicy::attributed_data()
{
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("said");

    QTest::newRow("honest") << false << "Bob: hi" << "Bob" << "Bob" << "Bob: hi";
    QTest::newRow("another's name") << false << "Teacher: cancelled" << "Mal" << "Mal" << "Mal: Teacher: cancelled";
    QTest::newRow("no name") << false << "hi" << "Bob" << "Bob" << "Bob: hi";
    QTest::newRow("empty") << false << "" << "Bob" << "Bob" << "Bob: ";
    QTest::newRow("name without colon") << false << "Bobby: hi" << "Bob" << "Bob" << "Bob: Bobby: hi";
    QTest::newRow("other case") << false << "bob: hi" << "Bob" << "Bob" << "Bob: bob: hi";
    QTest::newRow("the name asked for") << false << "Ann: hi" << "Ann (2)" << "Ann" << "Ann (2): hi";
    QTest::newRow("the name given, asked for another") << false << "Ann (2): hi" << "Ann (2)" << "Ann"
                                                        << "Ann (2): hi";
    QTest::newRow("private, honest") << true << "*Bob*: psst" << "Bob" << "Bob" << "*Bob*: psst";
    QTest::newRow("private, another's name") << true << "*Ann*: see me" << "Mal" << "Mal" << "*Mal*: *Ann*: see me";
    QTest::newRow("private, public form") << true << "Bob: psst" << "Bob" << "Bob" << "*Bob*: Bob: psst";
    QTest::newRow("private, the name asked for") << true << "*Ann*: psst" << "Ann (2)" << "Ann" << "*Ann (2)*: psst";
}

void TestNamePolicy::attributed()
{
    QFETCH(bool, isPrivate);
    QFETCH(QString, text);
    QFETCH(QString, given);
    QFETCH(QString, asked);
    QFETCH(QString, said);
    QCOMPARE(speaker::attributed(isPrivate ? speaker::Kind::Private : speaker::Kind::Public, text, given, asked), said);
}

void TestNamePolicy::canonicalAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("canonical");
    QTest::newRow("IPv4") << "192.168.1.20" << "192.168.1.20";
    QTest::newRow("IPv4 through a dual-stack listener") << "::ffff:192.168.1.20" << "192.168.1.20";
    QTest::newRow("IPv6") << "FE80::1" << "fe80::1";
    QTest::newRow("no address") << "Bob" << "";
}

void TestNamePolicy::canonicalAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, canonical);
    QCOMPARE(BanList::canonical(address), canonical);
    BanList bans;
    QCOMPARE(bans.ban(address), !canonical.isEmpty());
    QCOMPARE(bans.refusalFor(canonical) == BanList::Refusal::Banned, !canonical.isEmpty());
    QCOMPARE(bans.unban(canonical), !canonical.isEmpty());
}

QTEST_APPLESS_MAIN(TestNamePolicy)
#include "tst_namepolicy.moc"
