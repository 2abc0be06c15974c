/*
 * Gives the benchmark its clock, its waits, its readings from /proc and its percentiles. The waits
 * build on each other: paceFor adds a 1 ms timer to runFor, which passes waitUntil an end time as
 * its condition, and waitUntil processes events between checks. Timestamps compare because they
 * come from one clock, started by the first nowNs call.
 */
#include "bench/benchutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace bench {

qint64 nowNs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    // A steady poke, so that a wait without any event still ends on time.
    QTimer poke;
    poke.setInterval(20);
    poke.start();
    const qint64 deadline = nowNs() + qint64(timeoutMs) * 1000000;
    while (!done()) {
        if (nowNs() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void runFor(int ms)
{
    const qint64 end = nowNs() + qint64(ms) * 1000000;
    // The spare second keeps waitUntil's own timeout from ending the wait before the end time
    // does.
    waitUntil([end] { return nowNs() >= end; }, ms + 1000);
}

void paceFor(qint64 startNs, int ms, const std::function<void(qint64)> &step)
{
    const qint64 endNs = qint64(ms) * 1000000;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    pace.setInterval(1);
    // The cap keeps a late tick from asking step for work beyond the span.
    QObject::connect(&pace, &QTimer::timeout, [&] { step(std::min(nowNs() - startNs, endNs)); });
    pace.start();
    runFor(ms);
}

qint64 processStatusKiB(qint64 pid, const char *field)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // A line "VmRSS:  5120 kB" loses its label and padding, then gives 5120.
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

bool resetPeakRss(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // Five values at p 50 give ceil(2.5) = 3, the third smallest; p 0 gives rank 0, which the
    // clamp lifts to the first.
    const qsizetype rank = qsizetype(std::ceil(p / 100.0 * double(values.size())));
    return values.at(std::clamp<qsizetype>(rank - 1, 0, values.size() - 1));
}

} // namespace bench
