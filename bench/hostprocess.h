#pragma once
// tavelin-host as a separate process on a free port, for the benchmark and the soak, with what
// they read of it from outside: its send timer counts (with --stats), its status lines, and
// from the kernel's accounting of the process its CPU time, memory and open descriptors.

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace bench {

// The kernel's accounting of process pid: the scheduler's run time of each of its threads (by
// thread id) and of all of them, in nanoseconds. A field of its status is processStatusKiB's
// (benchutil.h).
QHash<qint64, qint64> threadCpuNs(qint64 pid);

// Whether the host program lists option among those of its --help.
bool hostHasOption(const QString &program, const QString &option);
qint64 processCpuNs(qint64 pid);

struct HostStats
{
    quint64 ticks = 0;
    qint64 sent = 0;
    qint64 queued = 0;
};

class HostProcess
{
public:
    // arguments follow "--port 0"; the benchmark's host answers --stats requests. Its members come
    // from a few loopback addresses, so a host that bounds the members of one address is given
    // room for them all unless arguments set that bound.
    explicit HostProcess(const QString &program,
                         const QStringList &arguments = {QStringLiteral("--name"), QStringLiteral("Host"),
                                                         QStringLiteral("--stats")},
                         bool roomPerAddress = true);
    ~HostProcess();
    HostProcess(const HostProcess &) = delete;
    HostProcess &operator=(const HostProcess &) = delete;

    bool start();                  // true once the host listens; otherwise error() says why
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString exitReport() const;    // "running", "crashed" or "exited with n"
    qint64 processId() const { return m_process.processId(); }

    int joinedCount() const { return m_joined; }      // status lines "... joined." printed so far
    qint64 outputLines() const { return m_outputLines; }
    std::optional<HostStats> stats(); // asks a host started with --stats

    qint64 cpuNs() const;          // user and system time of all its threads
    qint64 residentKiB() const;    // VmRSS
    qint64 peakRssKiB() const;     // VmHWM
    int openDescriptors() const;

private:
    void readOutput();

    QProcess m_process;
    QByteArray m_pending;
    QString m_error;
    quint16 m_port = 0;
    int m_joined = 0;
    qint64 m_outputLines = 0;
    std::optional<HostStats> m_lastStats;
};

} // namespace bench
