// orbisk-bench-window: a meeting window on the offscreen platform, driven by the benchmark.
//
// As a member (--connect port --expect people): joins the host on loopback, shows the drawing
// board (with --page 1 the message board), prints "ready" once it holds a roster of that many
// people, then counts every line it receives and times a 10 ms timer of its event loop until
// "[Message]sender: end" arrives, and prints
//   window lines=<lines> seconds=<first to last line> cpu=<seconds of its CPU meanwhile>
//          lateness50=<ms> lateness99=<ms>
//
// As a host (--port 0 --name name --stats, as tavelin-host takes them): hosts in its window and
// prints what tavelin-host prints, so that the benchmark can run it in tavelin-host's place.
//
// With --long-lines bytes,...: times the next chat line after a long one of each size, hosting
// and as a member (bench/window/longlines.h), prints a line per figure and exits.
#include "bench/benchutil.h"
#include "bench/window/longlines.h"
#include "host/statsrequests.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/meetingarea.h"
#include "meeting_window/tabstrip.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <ctime>

namespace {

qint64 cpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int runMember(frmMEET &window, quint16 port, int people, int page, QTextStream &out)
{
    Meeting &meeting = window.meeting();
    window.Frame1()->TabStrp()->selectTab(page);
    meeting.connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("window"), port);

    bool ready = false;
    qint64 lines = 0;
    qint64 first = 0;
    qint64 last = 0;
    qint64 firstCpu = 0;
    qint64 lastCpu = 0;
    QList<double> lateness;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(10);
    qint64 previous = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = bench::nowNs();
        if (previous != 0)
            lateness.append(std::max(0.0, double(now - previous) / 1e6 - 10.0));
        previous = now;
    });
    QObject::connect(&meeting, &Meeting::rosterChanged, [&] {
        if (!ready && meeting.roster().count() == people) {
            ready = true;
            watch.start();
            out << "ready" << Qt::endl;
        }
    });
    QObject::connect(&meeting, &Meeting::lineReceived, [&](const QString &text) {
        if (!ready)
            return;
        if (text.endsWith(QLatin1String("[Message]sender: end"))) {
            out << "window lines=" << lines << " seconds=" << double(last - first) / 1e9
                << " cpu=" << double(lastCpu - firstCpu) / 1e9 << " lateness50=" << bench::percentile(lateness, 50) << " lateness99=" << bench::percentile(lateness, 99)
                << Qt::endl;
            QCoreApplication::exit(0);
            return;
        }
        const qint64 now = bench::nowNs();
        if (lines++ == 0) {
            first = now;
            firstCpu = cpuNs();
        }
        last = now;
        lastCpu = cpuNs();
    });
    return QApplication::exec();
}

int runHost(frmMEET &window, const QString &name, int port, bool stats, QTextStream &out)
{
    Meeting &meeting = window.meeting();
    QObject::connect(&meeting, &Meeting::statusAppended, [&out](const QString &line) { out << line << Qt::endl; });
    QObject::connect(&meeting, &Meeting::boardAppended, [&out](const QString &line) { out << "> " << line << Qt::endl; });
    meeting.becomeHost(name, port);
    if (!meeting.bHost())
        return 1;
    out << "listening on port " << meeting.listeningPort() << Qt::endl;
    if (stats)
        answerStatsRequests(meeting, out, &window);
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption connectOption(QStringLiteral("connect"), QStringLiteral("Join the host on this port."),
                                           QStringLiteral("port"));
    const QCommandLineOption expectOption(QStringLiteral("expect"), QStringLiteral("People in the meeting."),
                                          QStringLiteral("people"), QStringLiteral("3"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Host on this port."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("The host's name."),
                                        QStringLiteral("name"), QStringLiteral("Host"));
    const QCommandLineOption statsOption(QStringLiteral("stats"), QStringLiteral("Answer stats requests."));
    const QCommandLineOption longLinesOption(QStringLiteral("long-lines"),
                                             QStringLiteral("Time the next line after lines of these sizes."),
                                             QStringLiteral("bytes"));
    const QCommandLineOption pageOption(QStringLiteral("page"),
                                        QStringLiteral("The page a member shows: 1 the message board, 2 the drawing."),
                                        QStringLiteral("page"), QStringLiteral("2"));
    parser.addOptions({connectOption, expectOption, pageOption, portOption, nameOption, statsOption, longLinesOption});
    parser.process(app);

    QTextStream out(stdout);
    if (parser.isSet(longLinesOption)) {
        QList<qsizetype> sizes;
        for (const QString &size : parser.value(longLinesOption).split(u',', Qt::SkipEmptyParts))
            sizes.append(size.toLongLong());
        runLongLines(sizes, out);
        return 0;
    }
    frmMEET *window = new frmMEET;
    window->show();
    if (parser.isSet(connectOption))
        return runMember(*window, quint16(parser.value(connectOption).toUInt()), parser.value(expectOption).toInt(),
                         parser.value(pageOption).toInt(), out);
    return runHost(*window, parser.value(nameOption), parser.value(portOption).toInt(), parser.isSet(statsOption), out);
}
