// orbisk-browse: lists the meetings announced on the network, one line each (name, address,
// port, member count), anew whenever the list changes. Ends after --seconds, or as soon as a
// line holds the text given with --until (exit status 0); at the time limit the status is 1
// when --until was given.

#include "discovery/dnssd.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lists the Orbisk meetings announced on the network."));
    parser.addHelpOption();
    const QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("How long to browse."),
                                           QStringLiteral("seconds"), QStringLiteral("10"));
    const QCommandLineOption untilOption(QStringLiteral("until"), QStringLiteral("End when a line holds this text."),
                                         QStringLiteral("text"));
    parser.addOption(secondsOption);
    parser.addOption(untilOption);
    parser.process(app);

    const std::shared_ptr<discovery::DnsSd> dnsSd = discovery::systemDnsSd();
    const std::unique_ptr<discovery::Browser> browser = dnsSd->newBrowser();
    QTextStream out(stdout);
    const QString until = parser.value(untilOption);
    QObject::connect(browser.get(), &discovery::Browser::entriesChanged, &app, [&] {
        out << "--" << Qt::endl;
        bool done = false;
        for (const discovery::MeetingEntry &entry : browser->entries()) {
            const QString line = QStringLiteral("%1\t%2\t%3\t%4")
                                     .arg(entry.name, entry.address)
                                     .arg(entry.port)
                                     .arg(entry.memberCount);
            out << line << Qt::endl;
            done = done || (!until.isEmpty() && line.contains(until));
        }
        if (done)
            app.exit(0);
    });
    QTimer::singleShot(parser.value(secondsOption).toInt() * 1000, &app, [&] { app.exit(until.isEmpty() ? 0 : 1); });
    return app.exec();
}
