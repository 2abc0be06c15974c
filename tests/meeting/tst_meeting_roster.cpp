// The roster a plain member keeps while the host sends it only what changed: after joins,
// renames, departures and kicks it holds the same entries, in the same order, with the same
// indices, as a full roster would give it, and keeps its selection.
#include "meeting/meeting.h"
#include "meeting/protocol.h"
#include "peers.h"
#include "rosterreader.h"

#include <QSet>
#include <QTest>
#include <map>
#include <memory>

// The lines a raw member received are replayed through a RosterReader, and the result is compared
// with the host's own roster. The members themselves keep no roster, so the replay can be repeated
// from the start with other settings or with a selection made partway.
class TestMeetingRoster : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void changesMatchAFullRoster_data();
    void changesMatchAFullRoster();
    void newcomerAloneGetsTheFullRoster();

private:
    // Must outlive m_host, which is given its address, and so is declared first.
    RecordingPrompter m_prompter;
    std::unique_ptr<Meeting> m_host;
    quint16 m_port = 0;
};

void TestMeetingRoster::init()
{
    m_host = std::make_unique<Meeting>(&m_prompter);
    m_host->becomeHost(QStringLiteral("Ann"), 0);
    m_port = quint16(m_host->listeningPort());
    QVERIFY(m_port != 0);
}

void TestMeetingRoster::cleanup()
{
    m_host.reset();
}

void TestMeetingRoster::changesMatchAFullRoster_data()
{
    // Steps: "join Name", "rename n Name" (member n), "host Name", "leave n", "kick n".
    // Bob (1), Cy (2) and Dee (3) are in the meeting and everybody has selected everybody.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("a join") << QStringList{"join Eve"};
    QTest::newRow("joins landing first, between and last") << QStringList{"join Aaron", "join Carl", "join Zoe"};
    QTest::newRow("a rename that moves to the end") << QStringList{"rename 1 Zed"};
    QTest::newRow("a rename that moves to the front") << QStringList{"rename 3 Abe"};
    QTest::newRow("a rename to the same name") << QStringList{"rename 2 Cy"};
    // Names that differ only in case tie when sorted without regard to case. These rows and the
    // next ones check where such an entry lands.
    QTest::newRow("a rename to its own name in another case") << QStringList{"rename 1 bOB"};
    QTest::newRow("a rename to another's name in another case") << QStringList{"rename 2 dee", "rename 3 ANN"};
    QTest::newRow("the host renames past everybody") << QStringList{"host Zara", "host ann"};
    QTest::newRow("departure, kick, then a join taking a freed name")
        << QStringList{"leave 1", "kick 2", "join Bob", "rename 3 Cy"};
    QTest::newRow("a mix") << QStringList{"join eve", "rename 1 EVE", "kick 3", "host Dee", "join Al", "leave 2",
                                          "rename 5 zz", "host Bob"};
}

void TestMeetingRoster::changesMatchAFullRoster()
{
    QFETCH(QStringList, steps);
    std::map<int, std::unique_ptr<RawMember>> members;
    int index = 1;
    for (const char *name : {"Bob", "Cy", "Dee"}) {
        members[index] = joinRawMember(*m_host, m_port, QString::fromLatin1(name), index, true);
        QVERIFY(members[index]);
        ++index;
    }
    QTRY_VERIFY(m_host->queue().isEmpty());
    // What each member had selected: everybody it saw once the three had joined.
    std::map<int, QSet<QString>> selected;
    // How many lines each member had when its selection was taken; the replay at the end is split
    // at this point.
    std::map<int, qsizetype> seen;
    for (auto &[index, member] : members) {
        // The pointer gets a name of its own in the capture because a structured binding cannot be
        // captured directly before C++20. As a lambda, the replay is done afresh on each try of
        // QTRY_COMPARE.
        const auto read = [member = member.get()] {
            RosterReader reader;
            reader.read(member->lines());
            return reader.shown();
        };
        QTRY_COMPARE(read(), rosterOf(*m_host));
        RosterReader reader;
        reader.read(member->lines());
        for (const QString &entry : reader.shown())
            selected[index].insert(entry);
        seen[index] = member->lines().size();
    }

    QSet<int> touched; // entries renamed or joined: a member inserts them unselected
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        const QString &verb = words.at(0);
        if (verb == QLatin1String("join")) {
            auto member = std::make_unique<RawMember>(m_port);
            QVERIFY(member->connected);
            const int before = m_host->roster().count();
            member->join(words.at(1));
            QTRY_COMPARE(m_host->roster().count(), before + 1);
            for (const RosterEntry &entry : m_host->roster().entries()) {
                // The step does not say which index the newcomer gets, so it is found as the one
                // roster entry that is neither the host (-1) nor a known member.
                if (entry.itemData != -1 && !members.count(entry.itemData)) {
                    // A newcomer has selected nothing: with 0 lines before the split, selectAll()
                    // acts on an empty roster. Clearing its set also drops what a former holder of
                    // the index had selected.
                    seen[entry.itemData] = 0;
                    selected[entry.itemData].clear();
                    touched.insert(entry.itemData);
                    members[entry.itemData] = std::move(member);
                }
            }
            // Moving the pointer into the map leaves it null, so this fails if no new entry was
            // found.
            QVERIFY2(!member, qPrintable(step));
        } else if (verb == QLatin1String("rename")) {
            touched.insert(words.at(1).toInt());
            QString line = QStringLiteral("[Change Name]%1\r\n").arg(words.at(2));
            // Handled as if the line had come from that member's connection. ProcessData() is
            // given a variable, not a temporary.
            m_host->ProcessData(line, words.at(1).toInt());
        } else if (verb == QLatin1String("host")) {
            touched.insert(-1);
            m_host->rename(words.at(1));
        } else if (verb == QLatin1String("leave")) {
            const int index = words.at(1).toInt();
            // Destroying the raw member closes its socket. The host learns of that only in the
            // event loop, so the row is waited for until it is gone.
            members.erase(index);
            QTRY_VERIFY(m_host->roster().rowOf(index) < 0);
        } else if (verb == QLatin1String("kick")) {
            const int index = words.at(1).toInt();
            QVERIFY(m_host->kickMember(index, false));
            members.erase(index);
        }
        // The lines of one step are out before the next begins, so each change is sent by itself
        // and not merged with a later one.
        QTRY_VERIFY(m_host->queue().isEmpty());
    }

    // A full roster of the host's entries, read as a member reads it.
    QStringList full{QStringLiteral("[NEW NAME LIST]")};
    for (const RosterEntry &entry : m_host->roster().entries())
        full << protocol::peopleLine(entry.itemData, entry.text);
    // The same lines are replayed with both settings of the reader, so the result must not depend
    // on how it places ties.
    for (const bool tiesFirst : {false, true}) {
        RosterReader fromFull(tiesFirst);
        fromFull.read(full);
        // Checks the reader itself first: the rows below are paired with the host's entries by
        // position, which needs both lists to agree.
        QCOMPARE(fromFull.shown(), rosterOf(*m_host));
        for (auto &[index, member] : members) {
            // Entries that were there, and were neither renamed nor taken by a newcomer, stay selected.
            QStringList expected;
            const QList<RosterEntry> entries = m_host->roster().entries();
            for (int row = 0; row < entries.size(); ++row) {
                const QString entry = fromFull.shown().at(row);
                // After "rename 1 Zed", Cy's list is Ann, Cy and Dee with a star and Zed without.
                // The touched set is needed as well as the text: a new Bob given a freed index
                // would read just like the old one.
                const bool kept = selected[index].contains(entry) && !touched.contains(entries.at(row).itemData);
                expected << (kept ? entry + u'*' : entry);
            }
            const auto read = [&, index = index, member = member.get()] {
                RosterReader reader(tiesFirst);
                const QStringList lines = member->lines();
                // The order matters: the roster as it was at the split, then the selection, then
                // the changes. Selecting later would mark the new entries too.
                reader.read(lines.mid(0, seen[index]));
                reader.selectAll();
                reader.read(lines.mid(seen[index]));
                return reader.shown();
            };
            QTRY_COMPARE(read(), expected);
        }
    }
}

void TestMeetingRoster::newcomerAloneGetsTheFullRoster()
{
    auto bob = joinRawMember(*m_host, m_port, QStringLiteral("Bob"), 1, true);
    QVERIFY(bob);
    auto cy = joinRawMember(*m_host, m_port, QStringLiteral("Cy"), 2, true);
    QVERIFY(cy);
    QTRY_COMPARE(cy->lines(), (QStringList{"[Joined]Cy", "[NEW NAME LIST]", "[People]-000000001Ann",
                                           "[People]0000000001Bob", "[People]0000000002Cy"}));
    // Bob gets the full roster at his own join and, for Cy, just the joined line and the one new
    // entry.
    const QStringList toBob{"[Joined]Bob", "[NEW NAME LIST]", "[People]-000000001Ann", "[People]0000000001Bob",
                            "[Joined]Cy", "[People]0000000002Cy"};
    QTRY_COMPARE(bob->lines(), toBob);
    m_host->rename(QStringLiteral("Zara"));
    // A rename reaches members as a single entry under the index they already know, here -1, with
    // no new list. The first 6 lines are skipped for Bob and the first 5 for Cy.
    QTRY_COMPARE(bob->lines().mid(toBob.size()), QStringList{"[People]-000000001Zara"});
    QTRY_COMPARE(cy->lines().mid(5), QStringList{"[People]-000000001Zara"});
}

QTEST_MAIN(TestMeetingRoster)
#include "tst_meeting_roster.moc"
