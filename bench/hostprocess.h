#pragma once
// tavelin-host as a separate process on a free port, with the figures the benchmark reads from
// outside: its send timer counts (through --stats), its CPU time and its peak resident size
// (from the kernel's accounting of the process).

#include <QProcess>
#include <QString>
#include <optional>

namespace bench {

struct HostStats
{
    quint64 ticks = 0;
    qint64 sent = 0;
    qint64 queued = 0;
};

class HostProcess
{
public:
    explicit HostProcess(const QString &program);
    ~HostProcess();

    bool start();                  // true once the host listens
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    int joinedCount() const { return m_joined; } // status lines "... joined." printed so far
    std::optional<HostStats> stats();
    qint64 cpuNs() const;          // user and system time of all its threads
    qint64 peakRssKiB() const;     // VmHWM

private:
    void readOutput();

    QString m_program;
    QProcess m_process;
    QByteArray m_pending;
    QString m_error;
    quint16 m_port = 0;
    int m_joined = 0;
    std::optional<HostStats> m_lastStats;
};

} // namespace bench
