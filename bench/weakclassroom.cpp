// The classroom with one member on a weak link: one reading 20 KB a second while 8 draw, and one
// that stops reading for 10 s while 16 draw. The other members' figures, and whether the weak
// one was kept and caught up.
#include "bench/benchutil.h"
#include "bench/classroom.h"
#include "bench/scenarios.h"

#include <algorithm>

namespace bench {

namespace {

void runWeakRow(const Options &options, Table &table, const QString &prefix, const ClassroomLoad &load,
                const QString &weak)
{
    const ClassroomRun run = runClassroomOnFreshHost(options, load);
    if (!run.error.isEmpty()) {
        table.addNote(prefix + run.error);
        return;
    }
    const QString parameters = QStringLiteral("%1 members, %2 draw %3 segments/s, 1 chats %4/s, %5 s; and %6")
                                   .arg(load.members).arg(load.drawers).arg(load.drawRate).arg(load.chatRate)
                                   .arg(load.seconds).arg(weak);
    addLatencyPair(table, prefix, QStringLiteral("the others' chat latency"), run.chatLag, parameters,
                   QStringLiteral("<= 50"));
    addLatencyPair(table, prefix, QStringLiteral("the others' stroke lag"), run.strokeLag, parameters,
                   QStringLiteral("<= 50"));
    table.add({prefix + QStringLiteral("the weak member"),
               run.weakClosed ? QStringLiteral("dropped") : QStringLiteral("kept"), "",
               QStringLiteral("%1 of %2 strokes and chat lines read within 30 s of the drawing's end")
                   .arg(run.weakRead).arg(run.weakOwed),
               QStringLiteral("kept")});
}

} // namespace

void runWeakClassroom(const Options &options, Table &table)
{
    ClassroomLoad slow{options.classroomMembers, options.classroomDrawers, options.classroomDrawRate,
                       options.classroomChatRate, options.classroomSeconds, 0};
    slow.weakMember = true;
    slow.weakRate = 20000;
    runWeakRow(options, table, QStringLiteral("classroom %1/%2, one reading 20 KB/s: ").arg(slow.members).arg(slow.drawers),
               slow, QStringLiteral("one more member reading 20,000 B/s"));

    ClassroomLoad stall = slow;
    stall.drawers = std::min(16, stall.members - 1); // one more member chats
    stall.weakRate = 0;
    stall.seconds = options.classroomSeconds + 4;
    stall.weakStallAtMs = 2000; // for the drawing's length less 4 s: 10 s, or 2 s with --quick
    stall.weakStallMs = options.classroomSeconds * 1000;
    runWeakRow(options, table,
               QStringLiteral("classroom %1/%2, one stalled %3 s: ").arg(stall.members).arg(stall.drawers)
                   .arg(stall.weakStallMs / 1000.0),
               stall, QStringLiteral("one more member that reads nothing from %1 s to %2 s")
                          .arg(stall.weakStallAtMs / 1000.0)
                          .arg((stall.weakStallAtMs + stall.weakStallMs) / 1000.0));
}

} // namespace bench
