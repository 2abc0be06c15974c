/*
 * Declares the host's command-line options and turns a processed command line into checked
 * settings. addHostOptions must run before the parser processes the arguments and hostOptions
 * after, since the second reads by name what the first registered. The first failed check ends the
 * work with a line on standard error and an empty result, so a caller gets either settings that
 * passed or nothing. The meeting code and the state directory may also come from the environment.
 */
#include "host/hostoptions.h"

#include "host/admissionoptions.h"
#include "meeting/meetingcode.h"
#include "meeting/namepolicy.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Registering and reading share these names: asking the parser for a name it was not given yields
// only a warning and an empty or false answer at run time.
const QString NameOption = QStringLiteral("name");
const QString PortOption = QStringLiteral("port");
const QString StatsOption = QStringLiteral("stats");
const QString NoCatchUpOption = QStringLiteral("no-catch-up");
const QString CodeOption = QStringLiteral("code");
const QString CodeFileOption = QStringLiteral("code-file");
// The help text of --code-file spells this name out, so the two change together.
const char CodeVariable[] = "TAVELIN_MEETING_CODE";
const QString StateDirOption = QStringLiteral("state-dir");

// The service's state directory from systemd (the first of them), else the user's XDG state home.
QString defaultStateDirectory()
{
    // A list such as "/a:/b" gives "/a", which is used as it stands; only the fallback below
    // appends a directory of the program's own.
    const QString given = qEnvironmentVariable("STATE_DIRECTORY").section(u':', 0, 0);
    if (!given.isEmpty())
        return given;
    QString home = qEnvironmentVariable("XDG_STATE_HOME");
    // A variable set to an empty string counts as unset, which keeps the result from becoming
    // "/tavelin-host" at the root.
    if (home.isEmpty())
        home = QDir::homePath() + QLatin1String("/.local/state");
    return home + QLatin1String("/tavelin-host");
}

// Callers mark their text with QT_TRANSLATE_NOOP under the same "HostOptions" context, and the
// lookup happens here. Returning nullopt lets a failed check print and leave in one statement.
std::optional<HostOptions> refuse(const char *why)
{
    QTextStream(stderr) << "tavelin-host: " << QCoreApplication::translate("HostOptions", why) << Qt::endl;
    return std::nullopt;
}

// The code from --code-file (its first line), else $TAVELIN_MEETING_CODE, else --code; nullopt,
// after a line on standard error, when the file cannot be read.
std::optional<QString> meetingCode(const QCommandLineParser &parser)
{
    if (parser.isSet(CodeFileOption)) {
        QFile file(parser.value(CodeFileOption));
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "tavelin-host: "
                                << QCoreApplication::translate("HostOptions", "cannot read the code file %1: %2")
                                       .arg(file.fileName(), file.errorString())
                                << Qt::endl;
            return std::nullopt;
        }
        // Only line-end characters go, so spaces around the code reach the validity check. An
        // empty file gives an empty string, not nullopt; hostOptions tells that case apart.
        return QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r');
    }
    // Being set is what counts, not holding text: an empty variable still takes precedence over
    // --code.
    if (qEnvironmentVariableIsSet(CodeVariable))
        return qEnvironmentVariable(CodeVariable);
    return parser.value(CodeOption);
}

} // namespace

// Translations are looked up while this runs, so the catalogue has to be installed beforehand, as
// main does. An option given a value name takes a value; one without is a plain switch.
void addHostOptions(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(
        NoCatchUpOption, QCoreApplication::translate("HostOptions", "Do not send members who join late the drawing "
                                                                    "and the recent public lines.")));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("n"), NameOption},
                                        QCoreApplication::translate("HostOptions", "The host's name in the meeting."),
                                        QCoreApplication::translate("HostOptions", "name"), QStringLiteral("Host")));
    // The default is text that hostOptions parses like typed input. The help string repeats the
    // number, so both change together.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("p"), PortOption},
                                        QCoreApplication::translate("HostOptions", "The TCP port to listen on (default 600)."),
                                        QCoreApplication::translate("HostOptions", "port"), QStringLiteral("600")));
    parser.addOption(QCommandLineOption(
        StatsOption, QCoreApplication::translate("HostOptions", "Answer each line on standard input with the send timer's "
                                                                "figures (for the benchmark) instead of taking operator "
                                                                "commands.")));
    parser.addOption(QCommandLineOption(
        CodeFileOption,
        QCoreApplication::translate("HostOptions", "Members must give the meeting code on the first line of this file "
                                                   "to join; copies that cannot give one are refused. The code may "
                                                   "also come from the environment variable TAVELIN_MEETING_CODE."),
        QCoreApplication::translate("HostOptions", "file")));
    parser.addOption(QCommandLineOption(
        CodeOption,
        QCoreApplication::translate("HostOptions", "The meeting code itself (every user of this machine can read a "
                                                   "command line: prefer --code-file)."),
        QCoreApplication::translate("HostOptions", "code")));
    parser.addOption(QCommandLineOption(
        StateDirOption,
        QCoreApplication::translate("HostOptions", "Where the host's key and certificate are kept (default: "
                                                   "$STATE_DIRECTORY, else $XDG_STATE_HOME/tavelin-host)."),
        QCoreApplication::translate("HostOptions", "directory")));
    addAdmissionOptions(parser);
}

std::optional<HostOptions> hostOptions(const QCommandLineParser &parser)
{
    HostOptions options;
    options.name = parser.value(NameOption);
    bool portOk = false;
    // toInt gives 0 for text that is no number, and 0 is inside the range, so portOk is what
    // refuses "abc"; "70000" converts and fails the upper bound instead.
    options.port = parser.value(PortOption).toInt(&portOk);
    if (!portOk || options.port < 0 || options.port > 65535)
        return refuse(QT_TRANSLATE_NOOP("HostOptions", "the port must be a whole number from 0 to 65535"));
    if (NamePolicy::isBlank(options.name))
        return refuse(QT_TRANSLATE_NOOP("HostOptions", "the host's name (--name) must not be blank"));
    const auto limits = admissionLimits(parser);
    if (!limits)
        return refuse(QT_TRANSLATE_NOOP("HostOptions", "the bounds of connections must be whole numbers from 1"));
    options.limits = *limits;
    const auto budget = sendBudget(parser);
    if (!budget)
        return refuse(QT_TRANSLATE_NOOP("HostOptions", "the send budget must be a whole number of MiB from 1"));
    options.budget = *budget;
    const std::optional<QString> code = meetingCode(parser);
    // meetingCode has already said why on standard error; refuse would add a second line.
    if (!code)
        return std::nullopt;
    // An empty code file is a mistake, not a meeting without a code.
    if ((!code->isEmpty() || parser.isSet(CodeFileOption)) && !MeetingCode::isValid(*code))
        return refuse(QT_TRANSLATE_NOOP("HostOptions", "the meeting code must be one line of at most 255 characters "
                                                       "that GBK can carry, not blank"));
    // Still empty here only when no code file was named, which means a meeting without a code.
    options.code = *code;
    options.catchUp = !parser.isSet(NoCatchUpOption);
    options.stats = parser.isSet(StatsOption);
    options.stateDirectory = parser.isSet(StateDirOption) ? parser.value(StateDirOption) : defaultStateDirectory();
    return options;
}
