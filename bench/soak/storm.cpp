/*
 * Drives the members through the storm: timer ticks pick members at random and make them send, and
 * each numbered line is noted in m_sent under its sender, for the checks to compare with what the
 * members recorded. The numbers come from one counter per sender, shared by the different kinds of
 * line, so the list of one kind rises but may have gaps. waitFor() processes events, so the ticks
 * run inside it. joinAll() comes first, and finishChurns() must precede drain(), whose strokes
 * need every member connected.
 */
#include "bench/soak/storm.h"

#include "meeting/protocol.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

using namespace protocol;

namespace {

constexpr int TickMs = 50;
constexpr qint64 ChurnEveryMs = 10000, RenameEveryMs = 15000, OversizedEveryMs = 5000, LargeEveryMs = 20000;
constexpr qint64 AwayMs = 1000;
constexpr qsizetype OversizedBytes = 3 * 1024 * 1024 / 2; // past the host's 1 MiB cap on a line
// Well under that cap, so a large line is owed to the others like any public line.
constexpr int LargeFiller = 64 * 1024;

// Lines the host must ignore: unknown or missing tags, fields that are not numbers or are
// missing, tags only the host may send, and bytes that are not GBK.
const QList<QByteArray> &malformedLines()
{
    // The last line starts with a zero byte, so its length has to be given: read as a C string it
    // would be empty.
    static const QList<QByteArray> lines{
        "[Line]abc", "[Line]0000000001", "[Line]00000000010000000002000000000300000000040x00000255",
        "[Private Message]xx", "[Private Message]0000000002-000000001", "[Private Message]-000000005hello",
        "[Private Message]00000000019999999999text", "[People]0000000001Mallory", "[NEW NAME LIST]",
        "[Kicked]0000000001", "[Disconnected]0000000001", "[Joined", "no tag at all", "[Shout]hey",
        "\xff\xfe\x80[Message", "[message]lower case", QByteArray("\x00\x01\x02[Clear", 8),
    };
    return lines;
}

// storm_checks.cpp writes to the same stdout through a stream of its own, so each line has to be
// flushed, as Qt::endl does, or the two could print out of order.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

} // namespace

Storm::Storm(const SoakOptions &options, bench::HostProcess &host)
    : m_options(options), m_host(host), m_random(options.seed)
{
    // Ids start at 1, so m_members[i] has id i + 1, and the churners take the lowest ids: with 50
    // members and 6 churners, 1 to 6 are reset and 7 to 50 stay. tick() and sendPrivate() rely on
    // this order.
    for (int id = 1; id <= options.members; ++id) {
        const bool stays = id > options.churners;
        m_members.push_back(new SoakMember(id, stays, host.port(), this));
        if (!stays)
            m_churns.push_back(Churn{m_members.back()});
    }
    m_ticker.setInterval(TickMs);
    connect(&m_ticker, &QTimer::timeout, this, &Storm::tick);
}

// The condition is tested before the limits, so one that already holds succeeds even if the host
// has ended. It is called again and again, and in finishChurns() it also moves the churns on.
bool Storm::waitFor(const std::function<bool()> &condition, int seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (!m_host.isRunning() || waited.elapsed() > seconds * 1000LL)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void Storm::report(const QString &check, bool held, const QString &figures)
{
    // Once false this stays false, so a single failed check decides the result of run().
    m_allHeld = m_allHeld && held;
    out() << (held ? "  held    " : "  FAILED  ") << check.leftJustified(52) << figures << Qt::endl;
}

bool Storm::joinAll()
{
    for (SoakMember *member : m_members)
        member->join();
    // The host stands in the roster too: 50 members make 51 entries.
    const int everyone = m_options.members + 1;
    return waitFor([&] {
        for (const SoakMember *member : m_members) {
            if (member->roster().count() != everyone)
                return false;
        }
        return true;
    }, m_options.waitSeconds);
}

// Draws once and returns nullptr if that member cannot send now; the caller then skips its turn.
// The oversized sender is left out because new text would run into its unfinished line. A churner
// must be in phase Connected, since a line sent after its fence stroke could be lost in the reset,
// and must also have a live connection, as churn() sets that phase right after join().
SoakMember *Storm::anyReady()
{
    SoakMember *member = m_members[m_random.bounded(int(m_members.size()))];
    if (member == m_oversizedSender)
        return nullptr;
    if (member->stays())
        return member;
    for (const Churn &churn : m_churns) {
        if (churn.member == member)
            return churn.phase == Churn::Connected && member->isConnected() ? member : nullptr;
    }
    return nullptr;
}

void Storm::sendPublic(SoakMember &member, int filler)
{
    const LineId id = nextId(member);
    QString text = chatText(id);
    if (filler > 0)
        text += u' ' + QString(filler, u'p');
    member.sendLine(messageLine(member.name() + QLatin1String(": ") + text));
    m_sent.publicBy[id.sender].append(id.seq);
    ++m_sent.publicLines;
    m_sent.large += filler > 0;
}

// Targets are members that stay, because m_indexOf is filled once, after the first round. With 50
// members and 6 churners the draw is 7 plus 0 to 43, so ids 7 to 50. It repeats until the targets
// differ from the sender and from each other, so a staying sender needs two other staying members.
void Storm::sendPrivate(SoakMember &member)
{
    QList<int> targets;
    const int count = 1 + int(m_random.bounded(2));
    while (targets.size() < count) {
        const int target = m_options.churners + 1 + int(m_random.bounded(m_options.members - m_options.churners));
        if (target != member.id() && !targets.contains(target))
            targets.append(target);
    }
    const LineId id = nextId(member);
    QList<int> indices;
    for (int target : targets) {
        indices.append(m_indexOf.value(target));
        // Sender 12 and target 7 give the key 12007; keys stay distinct while ids are below 1000.
        m_sent.privateBy[qint64(id.sender) * 1000 + target].append(id.seq);
    }
    member.sendLine(privateMessageLine(indices, u'*' + member.name() + QLatin1String("*: ") + chatText(id, targets)));
    ++m_sent.privateLines;
}

// The returned number can serve as a fence: churn() and drain() wait until that stroke has come
// back.
int Storm::sendStroke(SoakMember &member)
{
    const LineId id = nextId(member);
    member.sendLine(strokeLine(id));
    m_sent.strokesBy[id.sender].append(id.seq);
    ++m_sent.strokes;
    return id.seq;
}

void Storm::sendMalformed(SoakMember &member)
{
    const QList<QByteArray> &lines = malformedLines();
    member.send(lines[m_random.bounded(int(lines.size()))] + "\r\n");
    ++m_sent.malformed;
}

// The line's end follows a tick later, so that the host usually holds the unfinished line past
// its cap and drops it; a host that happens to read it whole handles it like any other.
void Storm::sendOversized(SoakMember &member)
{
    const LineId id = nextId(member);
    const QByteArray head = messageLine(member.name() + QLatin1String(": ") + chatText(id) + u' ').toLatin1();
    member.send(head + QByteArray(OversizedBytes, 'x'));
    // Kept apart from publicBy, because the host may drop the line and it must not count as
    // missing then.
    m_sent.oversizedBy[id.sender].append(id.seq);
    ++m_sent.oversized;
    m_oversizedSender = &member;
}

void Storm::finishOversized()
{
    if (!m_oversizedSender)
        return;
    m_oversizedSender->send("xx\r\n");
    sendPublic(*m_oversizedSender); // the line after the oversized one arrives all the same
    m_oversizedSender = nullptr;
}

void Storm::rename(SoakMember &member)
{
    // An earlier suffix is cut off first, so names do not grow: after renames 3 and 7 a member X
    // is X~7, not X~3~7. The counter is shared by the members, so no suffix is used twice.
    member.rename(member.name().section(u'~', 0, 0) + u'~' + QString::number(++m_sent.renames));
}

// Runs every 50 ms, about 20 times a second, so a chance of 0.2 means some 4 attempts a second,
// 0.1 means 2 and 0.05 means 1. The open oversized line is ended first, which makes its sender
// available to the draws that follow.
void Storm::tick()
{
    const qint64 now = m_clock.elapsed();
    const auto chance = [this](double p) { return m_random.generateDouble() < p; };
    finishOversized();
    if (SoakMember *member = chance(0.2) ? anyReady() : nullptr)
        sendPublic(*member);
    if (SoakMember *member = chance(0.05) ? anyReady() : nullptr)
        sendPrivate(*member);
    if (SoakMember *member = chance(0.1) ? anyReady() : nullptr)
        sendStroke(*member);
    if (SoakMember *member = chance(0.2) ? anyReady() : nullptr)
        sendMalformed(*member);
    if (now >= m_nextOversizedAt) {
        // Steps on from the due time, not from now, so a late tick does not shift the schedule. If
        // no member is ready, this turn is passed over.
        m_nextOversizedAt += OversizedEveryMs;
        if (SoakMember *member = anyReady())
            sendOversized(*member);
    }
    if (now >= m_nextLargeAt) {
        m_nextLargeAt += LargeEveryMs;
        sendPublic(*m_members.back(), LargeFiller);
    }
    if (now >= m_nextRenameAt) {
        m_nextRenameAt += RenameEveryMs;
        rename(*m_members[m_options.churners + m_random.bounded(m_options.members - m_options.churners)]);
    }
    if (now >= m_nextChurnAt && !m_churns.empty()) {
        m_nextChurnAt += ChurnEveryMs;
        // The churners take turns; one still fencing or away when its turn comes is passed over.
        Churn &next = m_churns[m_churnTurn++ % m_churns.size()];
        if (next.phase == Churn::Connected) {
            next.phase = Churn::Fencing;
            next.fenceSeq = sendStroke(*next.member);
        }
    }
    for (Churn &churn : m_churns)
        this->churn(churn);
}

// A member about to be reset first waits for its own stroke to come back: the host has then
// handled every line it sent, so each of them is owed to the others.
void Storm::churn(Churn &churn)
{
    SoakMember &member = *churn.member;
    if (churn.phase == Churn::Fencing && member.strokesFrom().value(member.id()).contains(churn.fenceSeq)) {
        member.reset();
        ++m_sent.resets;
        churn.phase = Churn::Away;
        churn.backAt = m_clock.elapsed() + AwayMs;
    } else if (churn.phase == Churn::Away && m_clock.elapsed() >= churn.backAt) {
        member.join();
        churn.phase = Churn::Connected;
    }
}

bool Storm::finishChurns()
{
    return waitFor([&] {
        bool settled = true;
        for (Churn &churn : m_churns) {
            // m_ticker has stopped by now, so the churns under way are moved on here; no new one
            // starts.
            this->churn(churn);
            settled = settled && churn.phase == Churn::Connected && churn.member->isConnected();
        }
        return settled;
    }, m_options.waitSeconds);
}

// Every member sends a last stroke; once each has every other's, the host has delivered
// everything sent before them.
bool Storm::drain()
{
    QHash<int, int> fences;
    for (SoakMember *member : m_members)
        fences.insert(member->id(), sendStroke(*member));
    return waitFor([&] {
        for (const SoakMember *member : m_members) {
            for (auto fence = fences.cbegin(); fence != fences.cend(); ++fence) {
                if (!member->strokesFrom().value(fence.key()).contains(fence.value()))
                    return false;
            }
        }
        return true;
    }, m_options.waitSeconds);
}
