// A plain TCP member A sends a line of the given size and right after it a short one; timed is
// how long until the short line reaches the others: with the window hosting, until member B has
// it from the window; with the window as a member, until its meeting has shown it.
#include "bench/window/longlines.h"

#include "bench/benchutil.h"
#include "bench/member.h"
#include "meeting/meeting.h"
#include "meeting_window/frmmeet.h"
#include "meeting_window/rosterpanel.h"

#include <QLineEdit>
#include <memory>

namespace {

constexpr QByteArrayView NextLine = "[Message]A: next";

// The line of `bytes` bytes (CR LF included) that A sends before the short one.
QString longLine(qsizetype bytes)
{
    const QString prefix = QStringLiteral("[Message]A: ");
    return prefix + QString(bytes - prefix.size() - 2, u'x');
}

// Sends the long line and the short one; the milliseconds until arrived() is true, or -1.
double timeNextLine(bench::Member &sender, qsizetype bytes, const std::function<bool()> &arrived)
{
    const qint64 start = bench::nowNs();
    sender.sendLine(longLine(bytes));
    sender.sendLine(QString::fromLatin1(NextLine));
    if (!bench::waitUntil(arrived, 120000))
        return -1;
    return double(bench::nowNs() - start) / 1e6;
}

// The host is a meeting window, or the meeting alone.
void hosting(bool withWindow, const QList<qsizetype> &sizes, QTextStream &out)
{
    const char *what = withWindow ? "window-hosting" : "meeting-hosting";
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
        out << "note " << what << ": the members could not connect" << Qt::endl;
        return;
    }
    b.expectRoster(3);
    a.join();
    bench::waitUntil([&] { return host.roster().count() == 2; }, 5000);
    b.join();
    if (!bench::waitUntil([&] { return b.rosterArrivedNs() != 0; }, 10000)) {
        out << "note " << what << ": the members did not join" << Qt::endl;
        return;
    }
    for (const qsizetype bytes : sizes) {
        bool arrived = false;
        b.onLine = [&arrived](QByteArrayView line, qint64) { arrived = arrived || line == NextLine; };
        out << "longline " << what << ' ' << bytes << ' ' << timeNextLine(a, bytes, [&] { return arrived; })
            << Qt::endl;
    }
}

void windowAsMember(const QList<qsizetype> &sizes, QTextStream &out)
{
    Meeting host;
    host.becomeHost(QStringLiteral("Ann"), 0);
    const quint16 port = quint16(host.listeningPort());
    bench::Member a(QStringLiteral("A"));
    if (!a.connectTo(port)) {
        out << "note window-member: A could not connect" << Qt::endl;
        return;
    }
    a.join();
    frmMEET window;
    window.show();
    window.meeting().connectToHost(QStringLiteral("127.0.0.1"), QStringLiteral("Bob"), port);
    if (!bench::waitUntil([&] { return window.meeting().roster().count() == 3; }, 10000)) {
        out << "note window-member: it did not join" << Qt::endl;
        return;
    }
    const QString next = QString::fromLatin1(NextLine).mid(9);
    for (const qsizetype bytes : sizes) {
        window.meeting().ClearStuff(); // a fresh board each time: only the newest line counts
        out << "longline window-member " << bytes << ' '
            << timeNextLine(a, bytes, [&] { return window.meeting().boardText().endsWith(next); }) << Qt::endl;
    }
}

} // namespace

void runLongLines(const QList<qsizetype> &sizes, QTextStream &out)
{
    hosting(true, sizes, out);
    hosting(false, sizes, out);
    windowAsMember(sizes, out);
}
