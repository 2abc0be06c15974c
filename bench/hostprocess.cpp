/*
 * Runs the host program as a child process and turns its standard output into state: the port, a
 * count of joins and the latest stats. Output arrives through a signal and is parsed in
 * readOutput(), while start() and stats() wait until the field they need has been set there. CPU
 * time, memory and descriptor counts bypass the child's output and are read by process id.
 */
#include "bench/hostprocess.h"

#include "bench/benchutil.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace bench {

HostProcess::HostProcess(const QString &program, const QStringList &arguments)
{
    m_process.setProgram(program);
    // Port 0 lets the system pick a free port, so the real one is known only from the line the
    // host prints.
    m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Its status lines are read as they stand in the source, whatever the caller's language.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // GNU gettext consults LANGUAGE ahead of LC_ALL, so setting LC_ALL alone could still leave
    // translated lines.
    environment.remove(QStringLiteral("LANGUAGE"));
    m_process.setProcessEnvironment(environment);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { readOutput(); });
}

HostProcess::~HostProcess()
{
    endProcess(m_process);
}

bool HostProcess::start()
{
    m_process.start();
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(m_process.program(), m_process.errorString());
        return false;
    }
    // The wait also ends when the process dies, so an early exit need not use up the 10 s; the
    // port is tested again because the wait can then succeed without one.
    if (!waitUntil([this] { return m_port != 0 || !isRunning(); }, 10000) || m_port == 0) {
        m_error = QStringLiteral("%1 did not report its port").arg(m_process.program());
        return false;
    }
    return true;
}

QString HostProcess::exitReport() const
{
    if (isRunning())
        return QStringLiteral("running");
    return m_process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                          : QStringLiteral("exited with %1").arg(m_process.exitCode());
}

void HostProcess::readOutput()
{
    static const QRegularExpression statsLine(QStringLiteral("^stats ticks=(\\d+) sent=(\\d+) queued=(\\d+)$"));
    m_pending += m_process.readAllStandardOutput();
    qsizetype end;
    // A read can end inside a line: the tail stays in m_pending until its newline arrives.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end));
        m_pending.remove(0, end + 1);
        ++m_outputLines;
        // The prefix is 18 characters long, so "listening on port 40123" yields 40123. Once a port
        // is set, later such lines leave it alone.
        if (m_port == 0 && line.startsWith(QLatin1String("listening on port ")))
            m_port = quint16(line.mid(18).toUInt());
        else if (line.endsWith(QLatin1String(" joined.")))
            ++m_joined;
        else if (const auto match = statsLine.match(line); match.hasMatch())
            m_lastStats = HostStats{match.captured(1).toULongLong(), match.captured(2).toLongLong(),
                                    match.captured(3).toLongLong()};
    }
}

std::optional<HostStats> HostProcess::stats()
{
    // Clearing the previous value makes the wait end on a stats line parsed after this point, not
    // on an old one.
    m_lastStats.reset();
    m_process.write("\n");
    if (!waitUntil([this] { return m_lastStats.has_value(); }, 10000))
        return std::nullopt;
    return m_lastStats;
}

QHash<qint64, qint64> threadCpuNs(qint64 pid)
{
    // The scheduler's run time of every thread, in nanoseconds (finer than the clock ticks of stat).
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    QHash<qint64, qint64> threads;
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks + u'/' + task + QLatin1String("/schedstat"));
        // A thread may end between the listing and the open; it is then left out.
        if (file.open(QIODevice::ReadOnly))
            threads.insert(task.toLongLong(), file.readAll().split(' ').value(0).toLongLong());
    }
    return threads;
}

// Sums the threads that exist now, so the time of a thread that has ended drops out and a later
// total can be smaller.
qint64 processCpuNs(qint64 pid)
{
    qint64 total = 0;
    for (const qint64 ns : threadCpuNs(pid))
        total += ns;
    return total;
}

qint64 HostProcess::cpuNs() const
{
    return processCpuNs(m_process.processId());
}

qint64 HostProcess::residentKiB() const
{
    return processStatusKiB(m_process.processId(), "VmRSS:");
}

qint64 HostProcess::peakRssKiB() const
{
    return processStatusKiB(m_process.processId(), "VmHWM:");
}

int HostProcess::openDescriptors() const
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(m_process.processId()));
    // Links to sockets and pipes have no target in the file system, and QDir lists such links only
    // with System. The result is -1 once the process's directory is gone.
    return fds.exists() ? int(fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size()) : -1;
}

} // namespace bench
