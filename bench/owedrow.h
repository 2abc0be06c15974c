#pragma once
// The rows of what tavelin-host owes its connections (the sinks section), each on a fresh host
// with two members that behave, m000 and m001: the host's growth (its resident size plus what the
// kernel holds in the send queues of its sockets), sampled on a timer, and m000's chat lines to
// m001, timed.

#include "bench/benchutil.h"
#include "bench/hostprocess.h"
#include "bench/scenarios.h"

#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

namespace bench::owed {

constexpr qsizetype KiB = 1024;
constexpr qsizetype MiB = 1024 * 1024;
constexpr int SampleMs = 100;
constexpr int PingMs = 100;

QString mib(qint64 bytes);

// The host's ends of its connections, from the kernel's tables: the sockets whose local port is
// its port, with the bytes each has sent and not had acknowledged yet or not sent (tx_queue).
struct PortSockets
{
    qint64 sendQueued = 0;
    int established = 0;
};
PortSockets portSockets(quint16 port);

// The soft limit of open files of process pid, from /proc/<pid>/limits; -1 when unknown.
qint64 openFileLimit(qint64 pid);

// The host's growth over a baseline, sampled on a timer: resident size plus send queues.
class Growth
{
public:
    explicit Growth(const HostProcess &host) : m_host(host)
    {
        m_timer.setInterval(SampleMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sample(); });
    }
    void start()
    {
        m_baseline = now();
        m_peak = {};
        m_timer.start();
    }
    struct Sample
    {
        qint64 residentBytes = 0; // over the baseline
        qint64 queuedBytes = 0;
        qint64 total() const { return residentBytes + queuedBytes; }
    };
    Sample sample()
    {
        const Sample s = now();
        const Sample over{s.residentBytes - m_baseline.residentBytes, s.queuedBytes - m_baseline.queuedBytes};
        if (over.total() > m_peak.total())
            m_peak = over;
        return over;
    }
    Sample peak() const { return m_peak; }
    qint64 baselineResident() const { return m_baseline.residentBytes; }

private:
    Sample now() const
    {
        return {m_host.residentKiB() * KiB, portSockets(m_host.port()).sendQueued};
    }

    const HostProcess &m_host;
    QTimer m_timer;
    Sample m_baseline;
    Sample m_peak;
};

// m000's chat lines to m001, each timed from its sending to its arrival.
class Pings
{
public:
    Pings(Member &from, int intervalMs) : m_from(from)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { send(); });
    }
    void start()
    {
        send();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    int send()
    {
        m_sentNs.push_back(nowNs());
        m_arrivedNs.push_back(0);
        m_from.sendLine(QStringLiteral("[Message]m000: ping %1").arg(m_sentNs.size() - 1));
        return int(m_sentNs.size()) - 1;
    }
    // Called with each line m001 receives; true for a ping.
    bool take(QByteArrayView line, qint64 ns)
    {
        static constexpr QByteArrayView Prefix = "[Message]m000: ping ";
        if (!line.startsWith(Prefix))
            return false;
        const qsizetype k = line.sliced(Prefix.size()).toLongLong();
        if (k >= 0 && k < qsizetype(m_arrivedNs.size()) && m_arrivedNs[size_t(k)] == 0)
            m_arrivedNs[size_t(k)] = ns;
        return true;
    }
    bool arrived(int k) const { return m_arrivedNs[size_t(k)] != 0; }
    // "12.3", or "> 5000" for a ping still on its way.
    QString latency(int k) const
    {
        const qint64 ns = m_arrivedNs[size_t(k)];
        return ns ? number(double(ns - m_sentNs[size_t(k)]) / 1e6, 1)
                  : QStringLiteral("> %1").arg(number(double(nowNs() - m_sentNs[size_t(k)]) / 1e6, 0));
    }
    QString worst(int count) const
    {
        int worst = -1;
        qint64 worstNs = -1;
        for (int k = 0; k < count; ++k) {
            const qint64 ns = (m_arrivedNs[size_t(k)] ? m_arrivedNs[size_t(k)] : nowNs()) - m_sentNs[size_t(k)];
            if (ns > worstNs) {
                worst = k;
                worstNs = ns;
            }
        }
        return worst < 0 ? QStringLiteral("none sent") : latency(worst);
    }
    int count() const { return int(m_sentNs.size()); }
    // The first count pings' times in milliseconds, one still on its way counted until now.
    QList<double> latenciesMs(int count) const
    {
        QList<double> ms;
        for (int k = 0; k < count; ++k)
            ms << double((m_arrivedNs[size_t(k)] ? m_arrivedNs[size_t(k)] : nowNs()) - m_sentNs[size_t(k)]) / 1e6;
        return ms;
    }

private:
    Member &m_from;
    QTimer m_timer;
    std::vector<qint64> m_sentNs;
    std::vector<qint64> m_arrivedNs;
};

// A host with m000 and m001, its growth sampled and m000's pings timed at m001.
struct Row
{
    explicit Row(const Options &options) : host(options.hostProgram), growth(host) {}
    bool start(const QString &prefix, Table &table)
    {
        if (!host.start()) {
            table.addNote(prefix + QStringLiteral(": ") + host.error());
            return false;
        }
        members = joinMeeting(host.port(), 2);
        if (members.empty()) {
            table.addNote(prefix + QStringLiteral(": the members could not join"));
            return false;
        }
        pings = std::make_unique<Pings>(*members[0], PingMs);
        return true;
    }
    // One more ping after the input, waited for at most timeoutMs.
    QString nextPing(int timeoutMs)
    {
        const int k = pings->send();
        waitUntil([&] { return pings->arrived(k); }, timeoutMs);
        return pings->latency(k);
    }

    HostProcess host;
    Growth growth;
    Members members;
    std::unique_ptr<Pings> pings;
};

// The rows of the host's growth at its peak and holdMs after the input, against their target.
void addGrowthRows(Table &table, const QString &prefix, const Growth::Sample &peak, const Growth::Sample &after,
                   int holdMs, const QString &parameters);

// 30 members that read 40 KB a second while another member floods public lines.
void runSlowReaders(const Options &options, Table &table);
// One member sends 30 public lines of 1 MiB while everybody reads.
void runLongLines(const Options &options, Table &table);

} // namespace bench::owed
