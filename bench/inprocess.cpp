// In-process figures: the cost of one tick of the send timer, and ProcessData's throughput, on a
// Meeting that hosts real loopback members in this process.
#include "bench/benchutil.h"
#include "bench/drainedmember.h"
#include "bench/scenarios.h"
#include "meeting/meeting.h"
#include "meeting/memberlink.h"
#include "meeting/protocol.h"
#include "meeting/socket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <memory>

namespace bench {

namespace {

struct InProcessMeeting
{
    Meeting host;
    Members members;

    bool start(int memberCount)
    {
        host.becomeHost(QStringLiteral("Host"), 0);
        // Every member comes from one loopback address.
        Admission::Limits limits = host.admission().limits();
        limits.membersPerAddress = limits.members;
        host.setAdmissionLimits(limits);
        members = joinMeeting(quint16(host.listeningPort()), memberCount);
        return !members.empty() && waitUntil([this] { return host.queue().isEmpty(); }, 10000);
    }
};

// The host and one member that reads on a thread of its own, as one in a process of its own
// does: the timed ticks neither wait for its reading nor run it.
struct TickMeeting
{
    Meeting host;
    std::unique_ptr<DrainedMember> member;

    bool start()
    {
        host.becomeHost(QStringLiteral("Host"), 0);
        member = std::make_unique<DrainedMember>(quint16(host.listeningPort()), QStringLiteral("m000"));
        // Joined, and everything queued for it since taken by its kernel.
        const auto settled = [this] {
            const MemberLink *link = host.link(1);
            return link && link->isJoined() && host.queue().isEmpty() && link->socket()->bytesToWrite() == 0
                && link->socket()->kernelUnsent() == 0;
        };
        return member->isConnected() && waitUntil(settled, 10000);
    }
};

// Nanoseconds per tick, over `ticks` ticks; the best of a few runs. A line has left when the
// kernel holds it: each tick is followed by the event loop for as long as the host still holds
// something unsent for the member, so that a line written later from the event loop costs that
// writing too, as one the tick writes itself does. Between runs the member reads what is left.
double timeTicks(TickMeeting &meeting, int lines, int ticks)
{
    const MeetingSocket *socket = meeting.host.link(1)->socket();
    double best = 1e18;
    for (int run = 0; run < 5; ++run) {
        const qint64 received = meeting.member->linesReceived();
        for (int i = 0; i < lines; ++i)
            meeting.host.SendToPerson(QStringLiteral("[Message]Host: line %1").arg(i), 1);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < ticks; ++i) {
            meeting.host.tmrSendData_Timer();
            while (socket->bytesToWrite() > 0)
                QCoreApplication::processEvents();
        }
        best = std::min(best, double(clock.nsecsElapsed()) / ticks);
        // At least: a line of the join still on its way when the first run began counts too.
        waitUntil([&] { return meeting.member->linesReceived() >= received + lines; }, 10000);
    }
    return best;
}

} // namespace

void runTickCost(const Options &options, Table &table)
{
    TickMeeting meeting;
    if (!meeting.start()) {
        table.addNote(QStringLiteral("tick cost: the in-process meeting could not be set up"));
        return;
    }
    double sending[2];
    double idle[2];
    const int waitingCounts[2] = {0, options.tickWaiting};
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < waitingCounts[w]; ++i)
            meeting.host.SendToPerson(QStringLiteral("[Message]Host: waits %1").arg(i), 9);
        sending[w] = timeTicks(meeting, options.tickLines, options.tickLines);
        idle[w] = timeTicks(meeting, 0, 100000);
        meeting.host.ClearStuff();
    }
    const QString waiting = QStringLiteral("%1 lines waiting for connection 9 (not connected), ahead of the rest");
    for (int w = 0; w < 2; ++w) {
        table.add({QStringLiteral("tick sending one line, %1 waiting").arg(waitingCounts[w]), number(sending[w], 0),
                   "ns/tick",
                   waiting.arg(waitingCounts[w])
                       + QStringLiteral("; until the kernel holds the line (the event loop runs while the host "
                                        "holds some unsent), the member reading on a thread of its own; "
                                        "best of 5 x %1 ticks")
                             .arg(options.tickLines),
                   w == 0 ? QString() : QStringLiteral("<= 2 x the tick with none (%1 x)").arg(number(sending[1] / sending[0], 2))});
    }
    for (int w = 0; w < 2; ++w) {
        table.add({QStringLiteral("tick with nothing to send, %1 waiting").arg(waitingCounts[w]), number(idle[w], 0),
                   "ns/tick", waiting.arg(waitingCounts[w]) + QStringLiteral("; the sleeping timer makes no such ticks"),
                   w == 0 ? QString() : QStringLiteral("%1 x the tick with none").arg(number(idle[1] / idle[0], 2))});
    }
}

namespace {

// The i-th segment of a red stroke that wanders over the board.
QString strokeLine(int i)
{
    return protocol::strokeLine(QLineF(1000 + i % 7000, 450 + i % 300, 1015 + i % 7000, 460 + i % 300), 255);
}

// Lines of a meeting: 90 in 100 strokes, 9 chat lines from speaker, and one rare line.
QString mix(int lines, const QString &speaker, const std::function<QString(int i)> &rare)
{
    QString text;
    for (int i = 0; i < lines; ++i) {
        const int kind = i % 100;
        if (kind < 90)
            text += strokeLine(i);
        else if (kind < 99)
            text += protocol::messageLine(speaker + QStringLiteral(": 这是第 %1 行, a line of chat").arg(i));
        else
            text += rare(i);
        text += QLatin1String("\r\n");
    }
    return text;
}

// What a member sends a host: now and then a private line.
QString hostMix(int lines)
{
    return mix(lines, QStringLiteral("m000"),
               [](int i) { return protocol::privateMessageLine({2, 3}, QStringLiteral("*m000*: psst %1").arg(i)); });
}

// What a member gets from the host: now and then a roster line.
QString memberMix(int lines)
{
    return mix(lines, QStringLiteral("m001"),
               [](int i) { return protocol::peopleLine(1 + i % 10, QStringLiteral("m%1").arg(i % 10)); });
}

double linesPerSecond(Meeting &meeting, const QString &text, int lines, int batches, int viConnection)
{
    qint64 elapsed = 0;
    for (int b = 0; b < batches; ++b) {
        QString data = text;
        QElapsedTimer clock;
        clock.start();
        meeting.ProcessData(data, viConnection);
        elapsed += clock.nsecsElapsed();
    }
    return double(lines) * batches / (double(elapsed) / 1e9);
}

} // namespace

void runProcessData(const Options &options, Table &table)
{
    InProcessMeeting meeting;
    if (!meeting.start(options.processMembers)) {
        table.addNote(QStringLiteral("ProcessData: the in-process meeting could not be set up"));
        return;
    }
    const int lines = options.batchLines;
    const double onHost = linesPerSecond(meeting.host, hostMix(lines), lines, options.processBatches, 1);
    table.add({QStringLiteral("ProcessData on the host"), number(onHost, 0), "lines/s",
               QStringLiteral("90 % [Line], 9 % [Message], 1 % [Private Message]; relayed to %1 members; %2 x %3 lines")
                   .arg(options.processMembers).arg(options.processBatches).arg(lines),
               QStringLiteral(">= 500000")});
    meeting.host.ClearStuff();

    Meeting member;
    const double onMember = linesPerSecond(member, memberMix(lines), lines, options.processBatches, -1);
    table.add({QStringLiteral("ProcessData on a member"), number(onMember, 0), "lines/s",
               QStringLiteral("90 % [Line], 9 % [Message], 1 % [People]; %1 x %2 lines")
                   .arg(options.processBatches).arg(lines),
               QStringLiteral(">= 500000")});
}

} // namespace bench
