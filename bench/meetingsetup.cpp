#include "bench/scenarios.h"

#include "bench/benchutil.h"

namespace bench {

Options Options::quick()
{
    Options options;
    options.mode = QStringLiteral("quick");
    options.relayLines = 200;
    options.relayMembers = {1, 3};
    options.latencyMembers = 4;
    options.pings = 30;
    options.drawSeconds = 1;
    options.joinAt = {5, 10};
    options.idleSeconds = 1;
    options.idleMembers = 3;
    options.memoryMembers = 20;
    options.tickLines = 500;
    options.processBatches = 2;
    options.longLineBytes = 256 * 1024;
    options.batchLines = 5000;
    options.processMembers = 3;
    options.hostileChatTimeoutMs = 10000;
    options.renames = 200;
    options.renameMeeting = 6;
    options.churnConnections = 1500;
    options.catchUpStrokes = 12000;
    options.catchUpDelivered = 1000;
    options.catchUpMembers = 3;
    options.classroomMembers = 10;
    options.classroomDrawers = 3;
    options.largeMembers = 40;
    options.largeDrawers = {4, 2};
    options.crowdConnections = 100;
    options.classroomSeconds = 2;
    options.floodSeconds = 2;
    options.windowSeconds = 2;
    options.churnWarmUp = 500;
    options.churnCycles = 2000;
    options.hostileHostLines = 10;
    options.rosterJoinMembers = {30, 100};
    options.nameRuleCalls = 20;
    options.sinkBoardBytes = 128 * 1024;
    options.sinks = 10;
    options.crowdBoardBytes = 64 * 1024;
    options.crowdSinks = 50;
    options.slowReaders = 5;
    options.slowFloodLines = 100;
    options.sinkHoldMs = 500;
    options.sinkInputMs = 20000;
    options.sinkChatTimeoutMs = 5000;
    return options;
}

Members joinMeeting(quint16 port, int count)
{
    Members members;
    for (int i = 0; i < count; ++i) {
        auto member = std::make_unique<Member>(QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0')));
        if (!member->connectTo(port))
            return {};
        members.push_back(std::move(member));
    }
    // "Host" sorts before every "m..." name and each newer member after the older ones, so the
    // last member's roster is the last block the host queues.
    members.back()->expectRoster(count + 1);
    for (auto &member : members)
        member->join();
    // Allow for a host that sends every roster in full, about n^3/3 lines one a millisecond, twice over.
    const qint64 lines = qint64(count) * count * count / 3 + 2 * qint64(count) * count;
    if (!waitUntil([&] { return members.back()->rosterArrivedNs() != 0; }, int(10000 + 2 * lines)))
        return {};
    return members;
}

} // namespace bench
