// tavelin-host: hosts a meeting without a desktop. Members join it as they would join a host
// with a window; the status lines and the message board lines are printed as they appear.

#include "gbk/gbk.h"
#include "host/consolehost.h"
#include "host/epolldispatcher.h"
#include "host/hostoptions.h"
#include "host/operatorconsole.h"
#include "host/statsrequests.h"
#include "host/stopsignals.h"
#include "meeting/socket.h"
#include "translations/catalogues.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <malloc.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // A long-running host may serve many members: use every descriptor the system allows.
    MeetingSocket::raiseOpenFileLimit();
    // Line buffers of up to a megabyte come and go with members; blocks that large go back to
    // the system when freed instead of staying in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Every member's socket waits in one epoll set rather than in a poll() of all of them per tick.
    QCoreApplication::setEventDispatcher(new EpollEventDispatcher);
    QCoreApplication app(argc, argv);
    if (!gbk::checkAtStartUp(QStringLiteral("tavelin-host")))
        return 1;
    QCoreApplication::setApplicationName(QStringLiteral("tavelin-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    // Status lines, answers to commands and --help follow LANG / LC_MESSAGES / LC_ALL, as the window does.
    catalogues::install(QStringLiteral("tavelin-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("HostOptions", "Hosts an Orbisk meeting on this machine's network.") + QLatin1String("\n\n")
        + OperatorConsole::help());
    parser.addHelpOption();
    parser.addVersionOption();
    addHostOptions(parser);
    parser.process(app);
    const std::optional<HostOptions> options = hostOptions(parser);
    if (!options)
        return 2;

    QTextStream out(stdout);
    QTextStream err(stderr);
    ConsoleHost host(*options, out);
    if (!host.start())
        return 1;
    if (options->stats)
        answerStatsRequests(host.meeting(), out, &app);
    else
        (new OperatorConsole(host.meeting(), out, err, &app))->readFrom(STDIN_FILENO);
    // SIGTERM (systemctl stop) and SIGINT (Ctrl+C) close every member's connection and end with 0.
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &app, [&host] {
        host.stop();
        QCoreApplication::quit();
    });
    return app.exec();
}
