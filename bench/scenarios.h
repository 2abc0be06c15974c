#pragma once
// The benchmark's measurements. Those through tavelin-host run it as a separate process; the
// in-process ones drive a Meeting of the meeting library directly.

#include "bench/member.h"
#include "bench/table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace bench {

struct Options
{
    QString hostProgram;
    QString mode;
    int relayLines = 5000;
    QList<int> relayMembers{1, 10, 50};
    int latencyMembers = 10;
    int pings = 500;
    int drawRate = 120;          // segments a second
    int drawSeconds = 10;
    QList<int> joinAt{10, 50, 100};
    int idleSeconds = 10;
    int idleMembers = 10;
    int memoryMembers = 200;
    int tickLines = 2000;        // lines sent per timed run of ticks
    int tickWaiting = 10000;     // lines waiting for a destination that is not connected
    int processBatches = 20;
    int batchLines = 10000;
    int processMembers = 10;     // members the in-process host relays to
    qsizetype longLineBytes = 1024 * 1024; // CR LF not counted
    int segmentBytes = 100;
    int segmentPauseUs = 300;
    int hostileChatTimeoutMs = 30000; // how long a chat line may take after a hostile input
    int renames = 2000;          // "[Change Name]" lines of one member
    int renameMeeting = 60;      // members in the meeting it renames in, itself included
    int churnConnections = 15000; // connections opened and closed
    int lurkers = 1500;          // attempts of the lurker storm
    int stormLines = 3000;       // chat lines relayed during the storm
    int catchUpStrokes = 120000; // drawn before a member joins late (the host keeps 100,000)
    int catchUpDelivered = 5000; // catch-up lines timed on their way to the first late member
    int catchUpMembers = 10;     // members joining late at once
    int classroomMembers = 31;
    int classroomDrawers = 8;
    int largeMembers = 200;
    QList<int> largeDrawers{16, 8}; // one lecture-hall run for each
    int crowdConnections = 500;     // opened at once against the host's listen queue
    QString refhostSource;          // the reference relay's C source; empty: its rows are skipped
    QStringList refhostArguments;   // after "--port P"
    int classroomDrawRate = 60;  // segments a second, each drawer
    int classroomChatRate = 5;   // chat lines a second
    int classroomSeconds = 10;
    int floodSeconds = 10;
    int windowLineRate = 1000;   // lines a second the host relays to the window
    int windowSeconds = 10;
    int lockoutAddresses = 4;    // addresses of the silent connections
    int lockoutPerAddress = 256; // silent connections from each
    int churnWarmUp = 5000;      // joins and departures before the growth is measured
    int churnCycles = 100000;    // joins and departures measured
    int hostileHostLines = 100;  // 1 MiB lines a hostile host sends the window
    QList<int> rosterJoinMembers{300, 1000}; // idle members a newcomer joins
    QList<int> nameRuleMembers{31, 200, 1000}; // names in use a newcomer's name is compared with
    int nameRuleCalls = 200;
    qsizetype sinkBoardBytes = 2 * 1024 * 1024;  // public board lines before the catch-up sinks join
    int sinks = 100;                             // connections that join and never read
    qsizetype crowdBoardBytes = 1024 * 1024;     // the same with many more sinks
    int crowdSinks = 1000;
    int slowReaders = 30;                        // members reading slowReaderRate bytes a second
    int slowReaderRate = 40000;
    int slowFloodLines = 3000;                   // 1 KB public lines flooded past them
    int sinkHoldMs = 3000;                       // the host's growth is read again this long after an input
    int sinkInputMs = 60000;                     // the longest an input of the sinks section may take
    int sinkChatTimeoutMs = 10000;               // the longest the next chat line is waited for

    static Options quick();
};

using Members = std::vector<std::unique_ptr<Member>>;

// Members m000, m001, ... join one after another; returns once the host has sent everything it
// queued for them (the last one, sorted last, has its full roster), or an empty list.
Members joinMeeting(quint16 port, int count);

void runRelay(const Options &options, Table &table);
void runLatency(const Options &options, Table &table);
void runJoinCost(const Options &options, Table &table);
void runIdleCost(const Options &options, Table &table);
void runMemory(const Options &options, Table &table);
void runTickCost(const Options &options, Table &table);
void runProcessData(const Options &options, Table &table);
void runLongLine(const Options &options, Table &table);
void runHostile(const Options &options, Table &table);
void runCatchUp(const Options &options, Table &table);
void runClassroom(const Options &options, Table &table);
void runLargeClassroom(const Options &options, Table &table);
// Encrypted meetings (tlsrows.cpp).
void runClassroomTls(const Options &options, Table &table);
void runLargeClassroomTls(const Options &options, Table &table);
void runHandshakeStorm(const Options &options, Table &table);
void runCrowd(const Options &options, Table &table);
void runFlood(const Options &options, Table &table);
void runWindowMember(const Options &options, Table &table);
void runWindowLines(const Options &options, Table &table);
void runLockout(const Options &options, Table &table);
void runStatusChurn(const Options &options, Table &table);
void runChurn(const Options &options, Table &table);
void runReconnectFlood(const Options &options, Table &table);
void runWeakClassroom(const Options &options, Table &table);
void runHostileHost(const Options &options, Table &table);
void runRosterJoin(const Options &options, Table &table);
void runSinks(const Options &options, Table &table);
// What the host owes slow readers under a flood, and the 1 MiB lines (owedrow.h).
void runOwed(const Options &options, Table &table);
void runNameRule(const Options &options, Table &table);
void runRejoin(const Options &options, Table &table);

} // namespace bench
