#pragma once
// A member whose end of the connection is read on a thread of its own, with plain recv, as fast
// as the kernel hands the bytes on: what a member in a process of its own does while the host
// writes, whatever the host's thread is busy with. It only counts the lines that arrive.

#include <QString>
#include <atomic>
#include <memory>

class QThread;

namespace bench {

class DrainedMember
{
public:
    // Connects to port on this machine, sends "[Joined]" + name and starts reading.
    DrainedMember(quint16 port, const QString &name);
    ~DrainedMember();
    DrainedMember(const DrainedMember &) = delete;
    DrainedMember &operator=(const DrainedMember &) = delete;

    bool isConnected() const { return m_connected; }
    // CR LF lines received so far.
    qint64 linesReceived() const { return m_lines.load(std::memory_order_relaxed); }

private:
    void read();

    int m_fd = -1;
    bool m_connected = false;
    std::atomic<qint64> m_lines{0};
    std::unique_ptr<QThread> m_reader;
};

} // namespace bench
