// A member of this program coming back: its catch-up of a full drawing, sent in batches, and
// its way back into a meeting whose host restarted, with what it had and what is said after.
#include "bench/benchutil.h"
#include "bench/scenarios.h"
#include "meeting/meeting.h"

#include <memory>

namespace bench {

namespace {

QLineF segment(int n)
{
    const qreal x = 15 * (n % 600);
    const qreal y = 15 * ((n / 600) % 400);
    return QLineF(x, y, x + 15, y + 15);
}

void runBatchedCatchUp(Table &table)
{
    constexpr int Strokes = 100000;
    Meeting host;
    host.becomeHost(QStringLiteral("Host"), 0);
    for (int n = 0; n < Strokes; ++n)
        host.sendStroke(segment(n), n % 16777216);
    Meeting late;
    qint64 strokes = 0;
    QObject::connect(&late, &Meeting::segmentReceived, &late, [&] { ++strokes; });
    const qint64 startNs = nowNs();
    late.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("late"), host.listeningPort());
    const bool done = waitUntil([&] { return strokes >= Strokes; }, 60000);
    const double seconds = double(nowNs() - startNs) / 1e9;
    table.add({QStringLiteral("rejoin: catch-up of a full drawing to a member of this program"),
               done ? number(seconds, 2) : QStringLiteral("> 60"), "s",
               QStringLiteral("%1 strokes from connect to the last, in-process host and member (%2 arrived)")
                   .arg(Strokes)
                   .arg(strokes),
               QStringLiteral("≤ 5 s")});
}

void runRestart(Table &table)
{
    constexpr int Lines = 100;
    auto host = std::make_unique<Meeting>();
    host->becomeHost(QStringLiteral("Host"), 0);
    const int port = host->listeningPort();
    Meeting bob;
    bob.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), port);
    if (!waitUntil([&] { return bob.roster().count() == 2; }, 10000)) {
        table.addNote(QStringLiteral("rejoin: Bob did not join"));
        return;
    }
    for (int k = 0; k < Lines; ++k)
        host->sendChat(QStringLiteral("Host"), QStringLiteral("before %1").arg(k), false);
    waitUntil([&] { return bob.boardText().endsWith(QStringLiteral("before %1").arg(Lines - 1)); }, 10000);

    // The host goes away without a word and is back on the same port at once.
    const qint64 goneNs = nowNs();
    host.reset();
    host = std::make_unique<Meeting>();
    host->becomeHost(QStringLiteral("Host"), port);
    const bool back = waitUntil([&] { return host->roster().namesExcept(-1).contains(QStringLiteral("Bob")) && !bob.isRejoining(); },
                                60000);
    const double seconds = double(nowNs() - goneNs) / 1e9;
    for (int k = 0; k < Lines; ++k)
        host->sendChat(QStringLiteral("Host"), QStringLiteral("after %1").arg(k), false);
    waitUntil([&] { return bob.boardText().endsWith(QStringLiteral("after %1").arg(Lines - 1)); }, 10000);
    const QStringList board = bob.boardText().split(QStringLiteral("\r\n"));
    int lost = 0;
    int twice = 0;
    for (const char *when : {"before", "after"}) {
        for (int k = 0; k < Lines; ++k) {
            const qsizetype seen = board.count(QStringLiteral("Host: %1 %2").arg(QLatin1String(when)).arg(k));
            lost += seen == 0;
            twice += seen > 1;
        }
    }
    table.add({QStringLiteral("rejoin: back after the host's restart"), back ? number(seconds, 2) : QStringLiteral("> 60"),
               "s",
               QStringLiteral("in-process host gone and listening again at once; Bob back under his name; "
                              "of %1 board lines before and %1 after: %2 lost, %3 twice")
                   .arg(Lines)
                   .arg(lost)
                   .arg(twice),
               QStringLiteral("≤ 3 s, none lost, none twice")});
}

} // namespace

void runRejoin(const Options &, Table &table)
{
    runBatchedCatchUp(table);
    runRestart(table);
}

} // namespace bench
