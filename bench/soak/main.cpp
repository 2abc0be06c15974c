// orbisk-soak: a minute of load and faults from 50 plain TCP members against tavelin-host on
// the loopback interface, bounded in count and time. It prints what held, with figures, and
// exits with 1 if anything did not.

#include "bench/hostprocess.h"
#include "bench/soak/storm.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Takes the options, starts the host and runs the storm against it; a failed start and a failed
// storm both exit with 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Soak test of tavelin-host on the loopback interface."));
    parser.addHelpOption();
    // The default path is compiled in through the TAVELIN_HOST_PATH macro, which has to be a
    // string literal.
    const QCommandLineOption hostOption(QStringLiteral("host"), QStringLiteral("The tavelin-host program."),
                                        QStringLiteral("path"), QStringLiteral(TAVELIN_HOST_PATH));
    const QCommandLineOption membersOption(QStringLiteral("members"), QStringLiteral("Members (50)."),
                                           QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption churnersOption(QStringLiteral("churners"),
                                            QStringLiteral("Of them, members that are reset and rejoin (6)."),
                                            QStringLiteral("n"), QStringLiteral("6"));
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Length of the storm (60)."),
                                           QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the storm's choices (6)."),
                                        QStringLiteral("n"), QStringLiteral("6"));
    parser.addOptions({hostOption, membersOption, churnersOption, secondsOption, seedOption});
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // that parsed.
    parser.process(app);

    SoakOptions options;
    // Text that is no number reads as 0 and is then raised to the lower bound, so "--members x"
    // gives 2 members.
    options.members = qBound(2, parser.value(membersOption).toInt(), 500);
    // Needs the bounded member count from the line before: at least one member is always left that
    // does not churn. With 4 members, 9 churners become 3.
    options.churners = qBound(0, parser.value(churnersOption).toInt(), options.members - 1);
    options.seconds = qBound(1, parser.value(secondsOption).toInt(), 3600);
    options.seed = parser.value(seedOption).toUInt();

    // Declared before the storm, so the storm is destroyed first, while the host object still
    // exists.
    bench::HostProcess host(parser.value(hostOption), {QStringLiteral("--name"), QStringLiteral("Ann")});
    if (!host.start()) {
        QTextStream(stderr) << "soak: " << host.error() << Qt::endl;
        return 1;
    }
    Storm storm(options, host);
    return storm.run() ? 0 : 1;
}
