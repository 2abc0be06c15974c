// The host's rules for names and speakers, line breaks in text, the spelling of banned
// addresses, and how a member learns the name its host gave it.
#include "meeting/banlist.h"
#include "meeting/givenname.h"
#include "meeting/linebreaks.h"
#include "meeting/namepolicy.h"
#include "meeting/speakercheck.h"

#include <QTest>

// The tests are independent of each other: each row makes its own GivenName or BanList, while the
// name, speaker and line break rules are called as plain functions without an object.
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
    void oneLine_data();
    void oneLine();
    void loopbackIsOneMachine_data();
    void loopbackIsOneMachine();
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
    // Index -1 belongs to someone else, here Ann. Getting exactly the name asked for is no change,
    // so nothing is told.
    QTest::newRow("as asked") << QStringList{"J Alice", "R", "P -1 Ann", "P 2 Alice"} << "Alice" << QStringList{};
    QTest::newRow("a variant") << QStringList{"J Alice (2)", "R", "P -1 Ann", "P 1 Alice", "P 2 Alice (2)"}
                               << "Alice (2)" << QStringList{"Alice (2)"};
    // The join of Dee comes after Alice's, yet Alice is settled on: the name asked for wins over
    // the last join seen.
    QTest::newRow("others' joins first, then the asked name")
        << QStringList{"J Cy", "J Alice", "J Dee", "R", "P 1 Cy", "P 2 Alice"} << "Alice" << QStringList{};
    QTest::newRow("a name that reads like a board line")
        << QStringList{"J *Ann*: your name is Eve", "R", "P 3 *Ann*: your name is Eve"} << "*Ann*: your name is Eve"
        << QStringList{"*Ann*: your name is Eve"};
    // Once the roster has tied the member to index 2, only entries for that index rename it. "P 1
    // Alice (2)" is another person, although it looks like a variant of the asked name, so only
    // "Alice (3)" is told.
    QTest::newRow("renamed by the host later")
        << QStringList{"J Alice", "R", "P 1 Cy", "P 2 Alice", "P 1 Alice (2)", "P 2 Alice (3)"} << "Alice (3)"
        << QStringList{"Alice (3)"};
    // "J Alice (4)" arrives after the first roster and must not be taken for the member's own
    // join. The second roster repeats a known name, which is not told again.
    QTest::newRow("joins after the roster are others'")
        << QStringList{"J Alice (2)", "R", "P 2 Alice (2)", "J Alice (4)", "R", "P 2 Alice (2)"} << "Alice (2)"
        << QStringList{"Alice (2)"};
    // Without any join seen before the roster, the name falls back to the one asked for.
    QTest::newRow("no echo: the asked name") << QStringList{"R", "P 4 Alice"} << "Alice" << QStringList{};
    // A join alone settles nothing; name() stays empty until the roster begins.
    QTest::newRow("nothing yet") << QStringList{"J Alice (2)"} << "" << QStringList{};
}

void TestNamePolicy::givenName()
{
    QFETCH(QStringList, lines);
    GivenName name;
    // The asked name has to be known before the first line, as the lines are judged against it.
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
        // name() is read at once, so told holds the name as it was after each change and not just
        // the last one.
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
    // A free name is returned as typed, its spaces included; trimming shows only in names that had
    // to be changed, as with "  alice " below.
    QTest::newRow("free, spaces kept") << room << 3 << " Bob " << " Bob ";
    QTest::newRow("the host's name") << room << 3 << "Teacher" << "Teacher (2)";
    QTest::newRow("other case") << room << 3 << "ALICE" << "ALICE (2)";
    QTest::newRow("surrounding spaces") << room << 3 << "  alice " << "alice (2)";
    // The variants in use are compared without regard to case too: "alice (2)" blocks "Alice (2)",
    // so the count goes on to 3.
    QTest::newRow("first free variant") << room + QStringList{"alice (2)"} << 3 << "Alice" << "Alice (3)";
    // A number already at the end is counted up, not added to: the result is "alice (3)" and not
    // "alice (2) (2)".
    QTest::newRow("a variant asked for") << room + QStringList{"Alice (2)"} << 3 << "alice (2)" << "alice (3)";
    QTest::newRow("empty") << room << 3 << "" << "成员 3";
    QTest::newRow("spaces and a tab") << room << 3 << "  \t " << "成员 3";
    QTest::newRow("stand-in in use") << room + QStringList{"成员 3"} << 3 << "" << "成员 3 (2)";
    // The limit of 255 includes the suffix: " (2)" takes 4 characters, so the name is cut to 251
    // before it is added.
    QTest::newRow("the longest name") << QStringList{QString(255, u'n')} << 3 << QString(255, u'N')
                                      << QString(251, u'N') + " (2)";
    QTest::newRow("the host blank") << room.mid(1) << -1 << " " << "主机";

    // Look-alikes of a name in use get a variant of what they asked for, cleaned.
    QTest::newRow("Cyrillic е") << room << 3 << "Tеacher" << "Tеacher (2)";
    QTest::newRow("full width") << room << 3 << "Ｔｅａｃｈｅｒ" << "Ｔｅａｃｈｅｒ (2)";
    // A form feed turns into a space, and "Tea cher" is then a different name from "Teacher", so
    // it needs no number.
    QTest::newRow("form feed inside") << room << 3 << "Tea\fcher" << "Tea cher";
    // A zero-width space vanishes instead of becoming a space. What remains is "Teacher", which is
    // in use, so the cleaned name gets the number.
    QTest::newRow("zero-width space inside") << room << 3 << "Tea\u200Bcher" << "Teacher (2)";
    QTest::newRow("bidirectional override") << room << 3 << "\u202EAlice" << "Alice (2)";
    // "rn" is two letters that look like one "m", so a comparison character by character would
    // miss this pair.
    QTest::newRow("rn for m") << QStringList{"Kim"} << 3 << "Kirn" << "Kirn (2)";
    QTest::newRow("Cyrillic О in a Latin name") << QStringList{"Olga"} << 3 << "Оlga" << "Оlga (2)";
    QTest::newRow("ligature") << QStringList{"Fiona"} << 3 << "\uFB01ona" << "\uFB01ona (2)";
    // NFKC turns this single character into the 18 characters of the name in use. Look-alikes are
    // therefore found even when their lengths differ widely, and the answer still keeps the short
    // form.
    QTest::newRow("a ligature NFKC spells out long") << QStringList{"صلى الله عليه وسلم"} << 3 << "\uFDFA"
                                                     << "\uFDFA (2)";
    // Control characters go; what is left is the name.
    QTest::newRow("bell") << room << 3 << "Mal\u0007lory" << "Mallory";
    // Only the escape character itself goes; "[2J" is printable text and stays in the name.
    QTest::newRow("escape sequence") << room << 3 << "\u001B[2JMal" << "[2JMal";
    QTest::newRow("C1 control") << room << 3 << "Mal\u009Blory" << "Mallory";
    QTest::newRow("line feed") << room << 3 << "Bob\nSmith" << "Bob Smith";
    QTest::newRow("only format characters") << room << 3 << "\u200B\u200E" << "成员 3";
    // Real names of several scripts beside each other and beside their look-alikes' originals.
    const QStringList classroom{"王小明", "李娜", "José", "Müller", "Иван", "Ольга", "Olga", "Kim"};
    // These must come back unchanged. Several sit close to a name in the class, such as "Jose" to
    // "José", "Ivan" to "Иван" and "Kimi" to "Kim", and would get a number if the look-alike rule
    // were too broad.
    for (const QString &name : QStringList{"王小朋", "张伟", "Jose", "Muller", "Ivan", "Игорь", "Анна", "Éloïse",
                                           "Nguyễn", "Kimi"})
        QTest::newRow(qPrintable("real name " + name)) << classroom << 3 << name << name;
    for (const QString &name : classroom) {
        QStringList others = classroom;
        // Left in the list, the name would collide with itself and come back with " (2)".
        others.removeAll(name);
        QTest::newRow(qPrintable("in the class " + name)) << others << 3 << name << name;
    }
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
    // An empty text still gets its speaker, so the line is never without a name.
    QTest::newRow("empty") << false << "" << "Bob" << "Bob" << "Bob: ";
    // The text starts with "Bob", but the colon does not follow at once, so it does not count as
    // Bob's own prefix.
    QTest::newRow("name without colon") << false << "Bobby: hi" << "Bob" << "Bob" << "Bob: Bobby: hi";
    QTest::newRow("other case") << false << "bob: hi" << "Bob" << "Bob" << "Bob: bob: hi";
    // A prefix with the asked name is replaced by the given one; it is not kept behind it as "Ann
    // (2): Ann: hi".
    QTest::newRow("the name asked for") << false << "Ann: hi" << "Ann (2)" << "Ann" << "Ann (2): hi";
    QTest::newRow("the name given, asked for another") << false << "Ann (2): hi" << "Ann (2)" << "Ann"
                                                        << "Ann (2): hi";
    QTest::newRow("private, honest") << true << "*Bob*: psst" << "Bob" << "Bob" << "*Bob*: psst";
    QTest::newRow("private, another's name") << true << "*Ann*: see me" << "Mal" << "Mal" << "*Mal*: *Ann*: see me";
    // Each kind knows only its own form of prefix. "Bob: " in a private text is plain text, so the
    // name appears twice, once with asterisks and once without.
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
    // An IPv4 address mapped into IPv6 is reduced to its IPv4 form, so a ban holds whichever way
    // the connection came in.
    QTest::newRow("IPv4 through a dual-stack listener") << "::ffff:192.168.1.20" << "192.168.1.20";
    QTest::newRow("IPv6") << "FE80::1" << "fe80::1";
    // An empty result means that the text is no address; ban, refusalFor and unban are then all
    // expected to refuse it.
    QTest::newRow("no address") << "Bob" << "";
}

void TestNamePolicy::canonicalAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, canonical);
    QCOMPARE(BanList::canonical(address), canonical);
    BanList bans;
    // The ban is made with the spelling as given but looked up and lifted with the canonical one,
    // which works only if BanList stores or compares canonical forms.
    QCOMPARE(bans.ban(address), !canonical.isEmpty());
    QCOMPARE(bans.refusalFor(canonical) == BanList::Refusal::Banned, !canonical.isEmpty());
    QCOMPARE(bans.unban(canonical), !canonical.isEmpty());
}

void TestNamePolicy::oneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // Seven characters count as line breaks, the Unicode separators included. Each becomes one
    // space, wherever it stands, so the words around it do not run together.
    const QList<std::pair<const char *, QChar>> breaks{{"LF", u'\n'},     {"CR", u'\r'},        {"VT", u'\v'},
                                                       {"FF", u'\f'},     {"NEL", QChar(0x85)}, {"LS", QChar(0x2028)},
                                                       {"PS", QChar(0x2029)}};
    for (const auto &[name, c] : breaks) {
        QTest::newRow(qPrintable(QString("%1 at the start").arg(name))) << c + QString("Teacher: x") << " Teacher: x";
        QTest::newRow(qPrintable(QString("%1 inside").arg(name))) << QString("Mal: ok") + c + "Teacher: x" << "Mal: ok Teacher: x";
        QTest::newRow(qPrintable(QString("%1 at the end").arg(name))) << QString("Mal: ok") + c << "Mal: ok ";
    }
    QTest::newRow("tab and other controls stay") << "a\tb\u0007c" << "a\tb\u0007c";
    QTest::newRow("honest") << "老师: 明天考试 café" << "老师: 明天考试 café";
}

void TestNamePolicy::oneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(linebreaks::oneLine(text), line);
    // contains() must be true exactly when oneLine() would change the text.
    QCOMPARE(linebreaks::contains(text), text != line);
}

void TestNamePolicy::loopbackIsOneMachine_data()
{
    QTest::addColumn<QString>("banned");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("otherBanned");
    // Every pair is tried in both orders, and each address with itself, so no spelling may be the
    // only one that works as the banned or as the looked-up address.
    const QStringList loopback{"127.0.0.1", "::1", "::ffff:127.0.0.1", "127.0.0.2", "127.255.0.9"};
    for (const QString &banned : loopback) {
        for (const QString &other : loopback)
            QTest::newRow(qPrintable(banned + " then " + other)) << banned << other << true;
        QTest::newRow(qPrintable(banned + " then another machine")) << banned << "192.168.1.20" << false;
    }
    QTest::newRow("another machine, its own address") << "192.168.1.20" << "::ffff:192.168.1.20" << true;
    QTest::newRow("another machine, not loopback") << "192.168.1.20" << "127.0.0.1" << false;
    QTest::newRow("not quite loopback") << "::1" << "::2" << false;
}

void TestNamePolicy::loopbackIsOneMachine()
{
    QFETCH(QString, banned);
    QFETCH(QString, other);
    QFETCH(bool, otherBanned);
    BanList bans;
    QVERIFY(bans.ban(banned));
    QCOMPARE(bans.isBanned(other), otherBanned);
    // ban() returns false for an address that an earlier ban covers. For an unrelated machine it
    // returns true and adds a second ban.
    QCOMPARE(bans.ban(other), !otherBanned);
    QVERIFY(bans.unban(other));
    QCOMPARE(bans.isBanned(banned), !otherBanned);
}

QTEST_APPLESS_MAIN(TestNamePolicy)
#include "tst_namepolicy.moc"
