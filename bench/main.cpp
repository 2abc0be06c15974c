// orbisk-bench: figures of the meeting's send path. It starts tavelin-host as a separate process
// on a free loopback port, connects plain TCP members to it, measures a few things in this
// process on the meeting library itself, and prints one table. It checks nothing.
#include "bench/scenarios.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <sched.h>

namespace {

// Counts the cores this process may be scheduled on, not those installed: pinned to 2 cores of an
// 8-core machine it gives 2. If the affinity mask cannot be read it gives -1, which is printed as
// it is.
int coreCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orbisk-bench"));

    const QStringList sections{"relay", "latency", "join",      "idle",         "memory", "tick",
                               "process", "classroom", "classroom200", "crowd", "flood", "window", "windowline", "catchup",
                               "longline", "hostile", "lockout", "statuschurn", "hostilehost", "rosterjoin", "sinks", "names", "rejoin",
                               "owed", "weakclassroom", "classroom-tls", "classroom200-tls", "handshakes", "reconnectflood", "churn"};
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Measures the send path of an Orbisk meeting."));
    parser.addHelpOption();
    const QCommandLineOption quickOption(QStringLiteral("quick"), QStringLiteral("Small sizes: a run of seconds."));
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("The tavelin-host program."),
                                        QStringLiteral("path"), QStringLiteral(TAVELIN_HOST_PATH));
    const QCommandLineOption onlyOption(QStringLiteral("only"),
                                        QStringLiteral("Comma-separated sections to run, of: ") + sections.join(u','),
                                        QStringLiteral("sections"), sections.join(u','));
    const QCommandLineOption relayMembersOption(QStringLiteral("relay-members"),
                                                QStringLiteral("Comma-separated meeting sizes of the relay runs."),
                                                QStringLiteral("sizes"));
    const QCommandLineOption relayLinesOption(QStringLiteral("relay-lines"),
                                              QStringLiteral("Strokes the sender sends in a relay run."),
                                              QStringLiteral("lines"));
    const QCommandLineOption rosterMembersOption(QStringLiteral("roster-members"),
                                                 QStringLiteral("Comma-separated idle meeting sizes of the rosterjoin runs."),
                                                 QStringLiteral("sizes"));
    const QCommandLineOption largeDrawersOption(QStringLiteral("large-drawers"),
                                                QStringLiteral("Comma-separated drawer counts of the classroom200 runs."),
                                                QStringLiteral("counts"));
    const QCommandLineOption refhostOption(QStringLiteral("refhost"),
                                QStringLiteral("The reference relay's C source, built with cc for the classroom200 rows."),
                                QStringLiteral("source"), QStringLiteral(REFHOST_SOURCE_PATH));
    const QCommandLineOption refhostArgumentsOption(QStringLiteral("refhost-args"),
                                                    QStringLiteral("Space-separated options for the reference relay."),
                                                    QStringLiteral("options"));
    parser.addOptions({quickOption, hostOption, onlyOption, relayMembersOption, relayLinesOption, largeDrawersOption,
                       refhostOption, refhostArgumentsOption, rosterMembersOption});
    parser.process(app);

    bench::Options options = parser.isSet(quickOption) ? bench::Options::quick() : bench::Options();
    if (options.mode.isEmpty())
        options.mode = QStringLiteral("full");
    options.hostProgram = parser.value(hostOption);
    options.refhostSource = parser.value(refhostOption);
    options.refhostArguments = parser.value(refhostArgumentsOption).split(u' ', Qt::SkipEmptyParts);
    if (parser.isSet(relayMembersOption)) {
        options.relayMembers.clear();
        for (const QString &size : parser.value(relayMembersOption).split(u',', Qt::SkipEmptyParts))
            options.relayMembers.append(std::max(1, size.toInt()));
    }
    if (parser.isSet(rosterMembersOption)) {
        options.rosterJoinMembers.clear();
        for (const QString &size : parser.value(rosterMembersOption).split(u',', Qt::SkipEmptyParts))
            options.rosterJoinMembers.append(std::max(2, size.toInt()));
    }
    if (parser.isSet(largeDrawersOption)) {
        options.largeDrawers.clear();
        for (const QString &count : parser.value(largeDrawersOption).split(u',', Qt::SkipEmptyParts))
            options.largeDrawers.append(std::max(1, count.toInt()));
    }
    if (parser.isSet(relayLinesOption))
        options.relayLines = std::max(1, parser.value(relayLinesOption).toInt());
    const QStringList only = parser.value(onlyOption).split(u',', Qt::SkipEmptyParts);

    QTextStream out(stdout);
    out << "Orbisk send path benchmark, " << QDateTime::currentDateTime().toString(Qt::ISODate) << Qt::endl
        << "cores (nproc): " << coreCount() << "; sizes: " << options.mode << "; host: " << options.hostProgram
        << Qt::endl
        << Qt::endl;

    bench::Table table;
    const std::pair<QString, void (*)(const bench::Options &, bench::Table &)> runs[] = {
        {"relay", bench::runRelay},     {"latency", bench::runLatency}, {"join", bench::runJoinCost},
        {"idle", bench::runIdleCost},   {"memory", bench::runMemory},   {"tick", bench::runTickCost},
        {"process", bench::runProcessData}, {"classroom", bench::runClassroom},
        {"classroom200", bench::runLargeClassroom}, {"crowd", bench::runCrowd}, {"flood", bench::runFlood},
        {"window", bench::runWindowMember}, {"windowline", bench::runWindowLines},
        {"catchup", bench::runCatchUp},
        {"longline", bench::runLongLine}, {"hostile", bench::runHostile},
        {"lockout", bench::runLockout}, {"statuschurn", bench::runStatusChurn},
        {"hostilehost", bench::runHostileHost}, {"rosterjoin", bench::runRosterJoin},
        {"sinks", bench::runSinks},     {"names", bench::runNameRule},
        {"rejoin", bench::runRejoin},   {"owed", bench::runOwed},
        {"weakclassroom", bench::runWeakClassroom},
        {"classroom-tls", bench::runClassroomTls}, {"classroom200-tls", bench::runLargeClassroomTls},
        {"handshakes", bench::runHandshakeStorm},
        // Last: the hundred thousand connections the churn closes slow the rows after it for a
        // minute or so (a flood that reconnects for every line got through 500 lines in 10 s,
        // not 30,000, and its chat median was 100 ms); the reconnecting flood's own are fewer.
        {"reconnectflood", bench::runReconnectFlood}, {"churn", bench::runChurn},
    };
    QTextStream progress(stderr);
    for (const auto &[name, run] : runs) {
        if (!only.contains(name))
            continue;
        progress << "running " << name << "..." << Qt::endl;
        run(options, table);
    }
    out << table.toText();
    return 0;
}
