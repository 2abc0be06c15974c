// tavelin-host: hosts a meeting without a desktop. Members join it as they would join a host
// with a window; the status lines and the message board lines are printed as they appear.

#include "discovery/dnssd.h"
#include "discovery/meetingannouncement.h"
#include "host/admissionoptions.h"
#include "host/operatorconsole.h"
#include "host/printable.h"
#include "host/statsrequests.h"
#include "host/stopsignals.h"
#include "meeting/gbk.h"
#include "meeting/meeting.h"
#include "meeting/messageprompter.h"
#include "meeting/namepolicy.h"
#include "meeting/socket.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <malloc.h>
#include <unistd.h>

namespace {

// Message boxes become lines on standard error, answered with OK.
class ConsolePrompter final : public MessagePrompter
{
public:
    int showMessageBox(const QString &text, int, const QString &title, const QString &, int) override
    {
        QTextStream(stderr) << (title.isEmpty() ? ApplicationTitle : title) << ": " << text << Qt::endl;
        return messagebox::ResultOk;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // A long-running host may serve many members: use every descriptor the system allows.
    MeetingSocket::raiseOpenFileLimit();
    // Line buffers of up to a megabyte come and go with members; blocks that large go back to
    // the system when freed instead of staying in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QCoreApplication app(argc, argv);
    if (!gbk::checkAtStartUp(QStringLiteral("tavelin-host")))
        return 1;
    QCoreApplication::setApplicationName(QStringLiteral("tavelin-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Hosts an Orbisk meeting on this machine's network.\n\n"
        "Operator commands, one a line on standard input:\n"
        "  who            the index, name and address of each member\n"
        "  kick NAME      remove the member\n"
        "  ban NAME       remove the member and refuse its address until unbanned\n"
        "                 (this keeps out every copy on that machine)\n"
        "  unban ADDRESS  let the address in again\n"
        "  lock           refuse every new connection; members stay\n"
        "  unlock         let newcomers in again\n"
        "  say TEXT       a public line from the host\n"
        "Names compare with surrounding spaces trimmed and case folded. Bans and the lock last until\n"
        "lifted or the host ends. The end of standard input ends the commands, not the meeting."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption nameOption(QStringList{QStringLiteral("n"), QStringLiteral("name")},
                                        QStringLiteral("The host's name in the meeting."),
                                        QStringLiteral("name"), QStringLiteral("Host"));
    const QCommandLineOption portOption(QStringList{QStringLiteral("p"), QStringLiteral("port")},
                                        QStringLiteral("The TCP port to listen on (default 600)."),
                                        QStringLiteral("port"), QStringLiteral("600"));
    const QCommandLineOption statsOption(QStringLiteral("stats"),
                                         QStringLiteral("Answer each line on standard input with the send timer's "
                                                        "figures (for the benchmark) instead of taking "
                                                        "operator commands."));
    const QCommandLineOption noCatchUpOption(QStringLiteral("no-catch-up"),
                                             QStringLiteral("Do not send members who join late the drawing "
                                                            "and the recent public lines."));
    parser.addOption(noCatchUpOption);
    parser.addOption(nameOption);
    parser.addOption(portOption);
    parser.addOption(statsOption);
    addAdmissionOptions(parser);
    parser.process(app);

    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port < 0 || port > 65535) {
        QTextStream(stderr) << "tavelin-host: the port must be a whole number from 0 to 65535" << Qt::endl;
        return 2;
    }

    if (NamePolicy::isBlank(parser.value(nameOption))) {
        QTextStream(stderr) << "tavelin-host: the host's name (--name) must not be blank" << Qt::endl;
        return 2;
    }

    const auto limits = admissionLimits(parser);
    if (!limits) {
        QTextStream(stderr) << "tavelin-host: the bounds of waiting connections must be whole numbers from 1" << Qt::endl;
        return 2;
    }

    ConsolePrompter prompter;
    Meeting meeting(&prompter);
    meeting.setAdmissionLimits(*limits);
    // Every board line is printed; with no window to show or save the board, a tail will do.
    meeting.setDialogLimit(64 * 1024);
    QTextStream out(stdout);
    QObject::connect(&meeting, &Meeting::statusAppended, &app, [&out](const QString &line) {
        out << printable(line) << Qt::endl;
    });
    QObject::connect(&meeting, &Meeting::dialogAppended, &app, [&out](const QString &line) {
        out << "> " << printable(line) << Qt::endl;
    });

    // The meeting is announced on the network while it is hosted (where an Avahi daemon runs).
    const std::unique_ptr<discovery::DnsSd> dnsSd = discovery::DnsSd::create();
    const discovery::MeetingAnnouncement announcement(meeting, dnsSd->newAnnouncer());
    meeting.setCatchUp(!parser.isSet(noCatchUpOption));
    meeting.becomeHost(parser.value(nameOption), port);
    if (!meeting.bHost())
        return 1;
    out << "listening on port " << meeting.listeningPort() << Qt::endl;
    QTextStream err(stderr);
    if (parser.isSet(statsOption))
        answerStatsRequests(meeting, out, &app);
    else
        (new OperatorConsole(meeting, out, err, &app))->readFrom(STDIN_FILENO);
    // SIGTERM (systemctl stop) and SIGINT (Ctrl+C) close every member's connection and end with 0.
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &app, [&meeting] {
        meeting.leave();
        QCoreApplication::quit();
    });
    return app.exec();
}
