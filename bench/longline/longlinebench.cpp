// orbisk-longline-bench: a long chat line against the meeting window. A plain TCP member A sends a
// line of 1 KB, 100 KB or 1 MiB and right after it a short one; timed is how long until the short
// line reaches the others, with the window hosting (member B receives it from the window), and
// with the window as a member (its meeting has shown it). It checks nothing.
#include "bench/benchutil.h"
#include "bench/member.h"
#include "bench/table.h"
#include "meeting/meeting.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/preferences.h"
#include "meeting_window/rosterpanel.h"

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

namespace {

constexpr QByteArrayView NextLine = "[Message]A: next";

struct Size
{
    QString name;
    qsizetype bytes;
};

// The line of about `bytes` bytes (CR LF included) that A sends before the short one.
QString longLine(qsizetype bytes)
{
    const QString prefix = QStringLiteral("[Message]A: ");
    return prefix + QString(bytes - prefix.size() - 2, u'x');
}

// Sends the long line and the short one; the milliseconds until arrived() is true.
double timeNextLine(bench::Member &sender, qsizetype bytes, const std::function<bool()> &arrived)
{
    const qint64 start = bench::nowNs();
    sender.sendLine(longLine(bytes));
    sender.sendLine(QString::fromLatin1(NextLine));
    if (!bench::waitUntil(arrived, 120000))
        return -1;
    return double(bench::nowNs() - start) / 1e6;
}

// The host is a meeting window, or for comparison the meeting alone.
void hosting(bool withWindow, const QList<Size> &sizes, bench::Table &table)
{
    const QString what = withWindow ? QStringLiteral("window hosting") : QStringLiteral("meeting alone hosting");
    std::unique_ptr<frmMEET> window;
    std::unique_ptr<Meeting> alone;
    if (withWindow) {
        window = std::make_unique<frmMEET>();
        window->show();
        window->www()->txtName()->setText(QStringLiteral("Ann"));
    } else {
        alone = std::make_unique<Meeting>();
    }
    Meeting &host = withWindow ? window->meeting() : *alone;
    host.becomeHost(QStringLiteral("Ann"), 0);
    const quint16 port = quint16(host.listeningPort());
    bench::Member a(QStringLiteral("A"));
    bench::Member b(QStringLiteral("B"));
    if (!a.connectTo(port) || !b.connectTo(port)) {
        table.addNote(what + QStringLiteral(": the members could not connect"));
        return;
    }
    b.expectRoster(3);
    a.join();
    bench::waitUntil([&] { return host.roster().count() == 2; }, 5000);
    b.join();
    if (!bench::waitUntil([&] { return b.rosterArrivedNs() != 0; }, 10000)) {
        table.addNote(what + QStringLiteral(": the members did not join"));
        return;
    }
    for (const Size &size : sizes) {
        bool arrived = false;
        b.onLine = [&arrived](QByteArrayView line, qint64) { arrived = arrived || line == NextLine; };
        const double ms = timeNextLine(a, size.bytes, [&] { return arrived; });
        table.add({what + QStringLiteral(": next line after a %1 line").arg(size.name), bench::number(ms, 1), "ms",
                   QStringLiteral("A's long line and a short one; until B has the short one"),
                   withWindow ? QStringLiteral("< 100") : QString()});
    }
}

void windowAsMember(const QList<Size> &sizes, bench::Table &table)
{
    Meeting host;
    host.becomeHost(QStringLiteral("Ann"), 0);
    const quint16 port = quint16(host.listeningPort());
    bench::Member a(QStringLiteral("A"));
    if (!a.connectTo(port)) {
        table.addNote(QStringLiteral("window as a member: A could not connect"));
        return;
    }
    a.join();
    frmMEET window;
    window.show();
    window.meeting().connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), port);
    if (!bench::waitUntil([&] { return window.meeting().roster().count() == 3; }, 10000)) {
        table.addNote(QStringLiteral("window as a member: it did not join"));
        return;
    }
    for (const Size &size : sizes) {
        const QString next = QString::fromLatin1(NextLine).mid(9);
        window.meeting().ClearStuff(); // a fresh board each time: only the newest line counts
        const double ms = timeNextLine(a, size.bytes, [&] { return window.meeting().dialogText().endsWith(next); });
        table.add({QStringLiteral("member window: next line after a %1 line").arg(size.name), bench::number(ms, 1),
                   "ms", QStringLiteral("A's long line and a short one, through a host; until the window shows it"),
                   "< 100"});
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes its port in a settings folder of its own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    // The cap of a line is 1 MiB; the longest one stays a little under it.
    const QList<Size> sizes{{"1 KB", 1000}, {"100 KB", 100000}, {"1 MiB", 1024 * 1024 - 64}};

    QTextStream out(stdout);
    out << "Orbisk long-line benchmark, " << QDateTime::currentDateTime().toString(Qt::ISODate) << Qt::endl
        << Qt::endl;
    bench::Table table;
    hosting(true, sizes, table);
    hosting(false, sizes, table);
    windowAsMember(sizes, table);
    out << table.toText();
    return 0;
}
