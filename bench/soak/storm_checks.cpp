// The soak's phases in order, and the checks made after the storm.
#include "bench/soak/storm.h"

#include <QSet>
#include <QTextStream>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Adds up deliveries over many pairs of sender and receiver. With 3, 5, 8 owed and 3, 8, 8, 9
// received, 3 is delivered, 5 missing, 8 duplicated and 9 extra.
struct Tally
{
    qint64 expected = 0, delivered = 0, missing = 0, duplicated = 0, extra = 0, outOfOrder = 0;

    // Compares what one member got from one sender with what it was owed, line id by line id;
    // lines that may have been dropped count only if they came more than once.
    void add(const QList<int> &owed, const QList<int> &got, const QList<int> &mayDrop = {})
    {
        QHash<int, int> counts;
        for (int seq : got) {
            // These lines stay out of counts, so they can be neither missing nor extra.
            if (mayDrop.contains(seq))
                duplicated += got.count(seq) > 1;
            else
                ++counts[seq];
        }
        const QSet<int> owedSet(owed.cbegin(), owed.cend());
        // The owed lines in order of first arrival; repeats are left out so that a duplicate is
        // not taken for disorder as well.
        QList<int> inOrder;
        for (int seq : got) {
            if (owedSet.contains(seq) && !inOrder.contains(seq))
                inOrder.append(seq);
        }
        expected += owed.size();
        for (int seq : owed) {
            const int count = counts.value(seq);
            delivered += count == 1;
            missing += count == 0;
            duplicated += count > 1;
        }
        // Extra counts arrivals, not ids: a line not owed that came three times adds 3.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            extra += owedSet.contains(it.key()) ? 0 : it.value();
        QList<int> owedReceived;
        for (int seq : owed) {
            if (counts.contains(seq))
                owedReceived.append(seq);
        }
        // Both lists hold the same ids, so they can differ only in order, and missing lines play
        // no part. Receiving 5, 3, 8 when 3, 5, 8 was owed adds 1 for the pair, however many lines
        // are displaced.
        outOfOrder += inOrder != owedReceived;
    }
    // Each owed line is either delivered, missing or duplicated, so delivered == expected rules
    // out the other two.
    bool held() const { return delivered == expected && extra == 0 && outOfOrder == 0; }
};

} // namespace

// Each phase builds on the one before, so a failed join or drain ends the run early. The host's
// size and descriptors are read after the first round and again before compareRosters() adds its
// probe, so that both readings are taken with the same members connected.
bool Storm::run()
{
    QElapsedTimer phase;
    phase.start();
    const int fdsIdle = m_host.openDescriptors();
    const bool joined = joinAll();
    report(QStringLiteral("first round: every member joined"), joined,
           QStringLiteral("%1 members in %2 s").arg(m_options.members).arg(phase.elapsed() / 1000.0, 0, 'f', 1));
    if (!joined)
        return false;
    // This has to happen before the storm: entries are matched by name, and the storm renames
    // members. joinAll() has made sure that the first member's roster is complete.
    for (const SoakMember *member : m_members) {
        for (const RosterEntry &entry : m_members.front()->roster().entries()) {
            if (entry.text == member->name())
                m_indexOf.insert(member->id(), entry.itemData);
        }
    }
    const qint64 rssBefore = m_host.residentKiB();
    const int fdsBefore = m_host.openDescriptors();
    const double cpuBefore = double(m_host.cpuNs()) / 1e9;

    phase.restart();
    m_clock.start();
    // The first due times, in milliseconds of m_clock. They start at 0, so unless set before the
    // ticker starts, all four events would be due on the first tick.
    m_nextOversizedAt = 3000;
    m_nextChurnAt = 5000;
    m_nextRenameAt = 7000;
    m_nextLargeAt = 10000;
    m_ticker.start();
    // The result is not needed: if the host ends early, the isRunning() check below reports it.
    // The 5 s of slack let the clock condition end the wait first.
    waitFor([&] { return m_clock.elapsed() >= m_options.seconds * 1000LL; }, m_options.seconds + 5);
    m_ticker.stop();
    const bool rejoined = finishChurns();
    // Without every member back, the last strokes could not reach them all, so the wait is
    // skipped.
    const bool drained = rejoined && drain();
    const double stormSeconds = phase.elapsed() / 1000.0;
    report(QStringLiteral("storm: the host stayed up"), m_host.isRunning(),
           QStringLiteral("%1 after %2 s (storm %3 s, then catching up)")
               .arg(m_host.exitReport()).arg(stormSeconds, 0, 'f', 1).arg(m_options.seconds));
    report(QStringLiteral("storm: the host caught up with every member"), drained,
           drained ? QStringLiteral("all last strokes arrived") : QStringLiteral("gave up waiting"));
    out() << QStringLiteral("          sent: %1 public (%2 of 64 KiB), %3 private, %4 strokes, %5 malformed, "
                            "%6 oversized, %7 renames, %8 resets and rejoins")
                 .arg(m_sent.publicLines).arg(m_sent.large).arg(m_sent.privateLines).arg(m_sent.strokes)
                 .arg(m_sent.malformed).arg(m_sent.oversized).arg(m_sent.renames).arg(m_sent.resets)
          << Qt::endl;
    // Lines still on their way would be counted as missing, so nothing is compared.
    if (!drained)
        return false;

    checkDeliveries();
    const qint64 rssAfter = m_host.residentKiB();
    const int fdsAfter = m_host.openDescriptors();
    // Without a first reading the growth is taken as 1.0, which avoids dividing by zero and fails
    // the check. From 100000 KiB, 119000 gives 0.19 and passes, while 79000 gives -0.21 and fails,
    // as shrinking counts too.
    const double growth = rssBefore > 0 ? double(rssAfter - rssBefore) / double(rssBefore) : 1.0;
    report(QStringLiteral("resident size within 20% of the first round's"), qAbs(growth) <= 0.2,
           QStringLiteral("%1 KiB after the first round, %2 KiB at the end (%3%4%)")
               .arg(rssBefore).arg(rssAfter).arg(growth >= 0 ? "+" : "").arg(growth * 100, 0, 'f', 1));
    report(QStringLiteral("open descriptors back to their count"), fdsAfter == fdsBefore,
           QStringLiteral("%1 before the storm, %2 after (%3 with no member)").arg(fdsBefore).arg(fdsAfter).arg(fdsIdle));
    out() << QStringLiteral("          host processor time in the storm: %1 s; lines printed by the host: %2")
                 .arg(double(m_host.cpuNs()) / 1e9 - cpuBefore, 0, 'f', 2).arg(m_host.outputLines())
          << Qt::endl;

    qint64 rosterSize = 0;
    const bool rostersEqual = compareRosters(rosterSize);
    report(QStringLiteral("every member's roster equals the host's"), rostersEqual,
           QStringLiteral("%1 entries, read by a member joining last").arg(rosterSize));
    report(QStringLiteral("the host is still up"), m_host.isRunning(), m_host.exitReport());
    return m_allHeld;
}

// run() does not use the returned sum; failures reach it through report() and m_allHeld.
int Storm::checkDeliveries()
{
    Tally chat, privates, strokes;
    int misdelivered = 0, strays = 0;
    QStringList examples;
    for (const SoakMember *receiver : m_members) {
        misdelivered += receiver->misdelivered();
        strays += receiver->strays();
        examples += receiver->strayExamples();
        // A churner misses what is sent while it is away, so only members that stayed are tallied
        // as receivers; misdirected lines are counted for every member. Churners still count as
        // senders, because their fence stroke shows that the host had handled their lines before
        // the reset.
        if (!receiver->stays())
            continue;
        for (const SoakMember *sender : m_members) {
            const int s = sender->id();
            // A sender is owed none of its own public lines, so one that came back would be extra;
            // its strokes do come back to it. Where nothing was recorded, value() gives an empty
            // list.
            chat.add(s == receiver->id() ? QList<int>{} : m_sent.publicBy.value(s), receiver->publicFrom().value(s),
                     m_sent.oversizedBy.value(s));
            strokes.add(m_sent.strokesBy.value(s), receiver->strokesFrom().value(s));
            privates.add(m_sent.privateBy.value(qint64(s) * 1000 + receiver->id()), receiver->privateFrom().value(s));
        }
    }
    const auto figures = [](const Tally &t) {
        return QStringLiteral("%1 of %2 delivered once; %3 missing, %4 twice, %5 not owed, %6 out of order")
            .arg(t.delivered).arg(t.expected).arg(t.missing).arg(t.duplicated).arg(t.extra).arg(t.outOfOrder);
    };
    report(QStringLiteral("members that stayed: every public line, in order"), chat.held(), figures(chat));
    report(QStringLiteral("members that stayed: every private line, in order"), privates.held(), figures(privates));
    report(QStringLiteral("members that stayed: every stroke, in order"), strokes.held(), figures(strokes));
    report(QStringLiteral("no member got a line meant for another"), misdelivered == 0 && strays == 0,
           QStringLiteral("%1 private lines for someone else, %2 lines no member should get %3")
               .arg(misdelivered).arg(strays).arg(examples.join(QLatin1String(" | "))));
    return misdelivered + strays;
}

// A member joining last gets the host's roster whole; once every member has the same, they agree.
bool Storm::compareRosters(qint64 &rosterSize)
{
    auto *probe = new SoakMember(m_options.members + 1, true, m_host.port(), this);
    probe->join();
    // The host, the members and the probe, which is not in m_members: 52 for 50 members.
    const int everyone = m_options.members + 2;
    const bool agreed = waitFor([&] {
        if (probe->roster().count() != everyone)
            return false;
        for (const SoakMember *member : m_members) {
            if (member->rosterText() != probe->rosterText())
                return false;
        }
        return true;
    }, m_options.waitSeconds);
    rosterSize = probe->roster().count();
    // Equal rosters could still all be wrong in the same way, so the names are also checked
    // against what the members call themselves now, renames included. The host has to appear as
    // Ann for this to hold.
    QSet<QString> names{QStringLiteral("Ann"), probe->name()};
    for (const SoakMember *member : m_members)
        names.insert(member->name());
    QSet<QString> shown;
    for (const RosterEntry &entry : probe->roster().entries())
        shown.insert(entry.text);
    return agreed && shown == names;
}
