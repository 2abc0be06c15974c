// What bringing late members up to date costs an in-process host: the memory of the drawing it
// keeps, up to and past its bound, and of late members whose catch-up has begun; how fast the
// catch-up reaches a member, and how late a live line is that comes while it runs.
#include "bench/benchutil.h"
#include "bench/scenarios.h"
#include "meeting/meeting.h"
#include "meeting/protocol.h"

#include <QFile>
#include <memory>
#include <vector>

namespace bench {

namespace {

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong();
    }
    return 0;
}

QLineF segment(int n)
{
    const qreal x = 15 * (n % 600);
    const qreal y = 15 * ((n / 600) % 400);
    return QLineF(x, y, x + 15, y + 15);
}

} // namespace

void runCatchUp(const Options &options, Table &table)
{
    Meeting host;
    host.becomeHost(QStringLiteral("Host"), 0);
    const qint64 before = residentKiB();
    for (int n = 0; n < options.catchUpStrokes; ++n)
        host.sendStroke(segment(n), n % 16777216);
    const int kept = host.history().strokeCount();
    const qint64 drawn = residentKiB();
    table.add({QStringLiteral("catch-up: the drawing the host keeps"), QString::number(drawn - before), "KiB",
               QStringLiteral("%1 strokes drawn, the newest %2 kept; resident-size growth, a figure only when "
                              "run alone (--only catchup)").arg(options.catchUpStrokes).arg(kept), {}});

    // The first of them is timed; the others only wait with their catch-up queued.
    std::vector<std::unique_ptr<Member>> late;
    qint64 catchUpLines = 0;
    qint64 firstStrokeNs = 0;
    qint64 liveSentNs = 0;
    qint64 liveArrivedNs = 0;
    for (int k = 0; k < options.catchUpMembers; ++k) {
        late.push_back(std::make_unique<Member>(QStringLiteral("late%1").arg(k, 2, 10, QLatin1Char('0'))));
        if (!late.back()->connectTo(quint16(host.listeningPort()))) {
            table.addNote(QStringLiteral("catch-up: a late member could not connect"));
            return;
        }
        late.back()->join();
    }
    late.front()->onLine = [&](QByteArrayView line, qint64 ns) {
        if (line.startsWith("[Line]")) {
            if (++catchUpLines == 1)
                firstStrokeNs = ns;
        } else if (line == "[Message]Host: live") {
            liveArrivedNs = ns;
        }
    };
    if (!waitUntil([&] { return host.roster().count() == 1 + options.catchUpMembers; }, 10000)) {
        table.addNote(QStringLiteral("catch-up: the late members did not join"));
        return;
    }
    table.add({QStringLiteral("catch-up: %1 late members joined").arg(options.catchUpMembers),
               QString::number(residentKiB() - drawn), "KiB",
               QStringLiteral("this process, members included; %1 lines queued").arg(host.queue().size()), {}});

    // A live line in the middle of the catch-up overtakes it.
    const qint64 measured = std::min<qint64>(options.catchUpDelivered, kept);
    waitUntil([&] { return catchUpLines >= measured / 2; }, 60000);
    liveSentNs = nowNs();
    host.sendChat(QStringLiteral("Host"), QStringLiteral("live"), false);
    waitUntil([&] { return catchUpLines >= measured && liveArrivedNs != 0; }, 60000);
    const double seconds = double(nowNs() - firstStrokeNs) / 1e9;
    table.add({QStringLiteral("catch-up: strokes reaching the first late member"), number(double(catchUpLines) / seconds, 0),
               "lines/s", QStringLiteral("the first %1 of %2").arg(catchUpLines).arg(kept), {}});
    table.add({QStringLiteral("catch-up: a live line sent while it runs"),
               liveArrivedNs ? number(double(liveArrivedNs - liveSentNs) / 1e6, 2) : QStringLiteral("lost"), "ms",
               QStringLiteral("host's public line to the first late member"), {}});
}

} // namespace bench
