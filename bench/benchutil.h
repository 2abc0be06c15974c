#pragma once
// Small helpers of the benchmark: one monotonic clock for every timestamp, waiting while the
// event loop runs, and order statistics.

#include <QList>
#include <QProcess>
#include <functional>

namespace bench {

qint64 nowNs();
// Runs the event loop until done() is true or timeoutMs has passed; returns done().
bool waitUntil(const std::function<bool()> &done, int timeoutMs);
// Runs the event loop for ms milliseconds.
void runFor(int ms);
// Runs the event loop for ms milliseconds from startNs on and, about every millisecond, calls
// step with the time since startNs, at most ms: the pace of members that send on a schedule.
void paceFor(qint64 startNs, int ms, const std::function<void(qint64 elapsedNs)> &step);
// A size in KiB from /proc/<pid>/status ("VmRSS:", "VmHWM:"), -1 when it cannot be read.
qint64 processStatusKiB(qint64 pid, const char *field);
// Starts the peak resident size (VmHWM) of process pid again from its resident size now.
bool resetPeakRss(qint64 pid);
// Asks a running process to end, and kills it when it has not within 5 s.
void endProcess(QProcess &process);
// The p-th percentile (0..100) of the values, nearest rank; 0 for none.
double percentile(QList<double> values, double p);

} // namespace bench
