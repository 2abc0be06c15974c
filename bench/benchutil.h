#pragma once
// Small helpers of the benchmark: one monotonic clock for every timestamp, waiting while the
// event loop runs, and order statistics.

#include <QList>
#include <functional>

namespace bench {

qint64 nowNs();
// Runs the event loop until done() is true or timeoutMs has passed; returns done().
bool waitUntil(const std::function<bool()> &done, int timeoutMs);
// Runs the event loop for ms milliseconds.
void runFor(int ms);
// The p-th percentile (0..100) of the values, nearest rank; 0 for none.
double percentile(QList<double> values, double p);

} // namespace bench
