#pragma once
// The writes of one send-timer tick, spread over threads that each own a fixed share of the
// connections. The meeting's logic stays on its own thread: it hands a tick's writes over,
// writes the first share itself and waits until every share is written, so no socket is written
// by two threads, and nothing else of the meeting (reading, closing, Qt's own writing) runs
// while the workers write. A write is one non-blocking send of one line on the descriptor;
// what the kernel does not take is reported back, and the socket's own buffer keeps it.
// The hand-over uses the standard library's mutex and condition variable, which
// ThreadSanitizer sees through (it cannot see into an uninstrumented Qt's).

#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class SendWorkers
{
public:
    struct Write
    {
        int descriptor = -1;
        int share = 0;      // the thread that writes it: the connection's index modulo threads()
        int socket = 0;     // whose write it is, for the caller
        QByteArray bytes;
        qsizetype sent = 0; // what the kernel took
        int error = 0;      // errno of a write that failed or was cut short, EAGAIN included
    };

    // Below this many writes a tick is written on the meeting's thread alone: waking the workers
    // would cost more than they save.
    static constexpr size_t MinWritesToShare = 32;
    static constexpr int MaxThreads = 4;
    // The workers' name, as the system shows threads (top -H, /proc/<pid>/task/<tid>/comm).
    static constexpr const char *ThreadName = "meeting-send";
    // The threads for a machine with that many cores: one on one or two cores, as the writes
    // would otherwise compete with the meeting and the members' own programs for them.
    static int threadsFor(int cores);
    static int availableCores();

    // The worker threads start with the first tick that is shared out.
    explicit SendWorkers(int threads = threadsFor(availableCores()));
    ~SendWorkers();
    SendWorkers(const SendWorkers &) = delete;
    SendWorkers &operator=(const SendWorkers &) = delete;

    int threads() const { return m_threads; }
    int shareOf(int connection) const { return (connection < 0 ? 0 : connection) % threads(); }
    // Makes every write, each on the thread of its share; returns when all are made.
    void write(std::vector<Write> &writes);

private:
    void work(int share);
    void writeShare(int share);

    int m_threads;
    std::vector<std::thread> m_workers; // shares 1 and up; share 0 is the meeting's thread
    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    quint64 m_generation = 0;
    int m_pending = 0;
    bool m_stopping = false;
    std::vector<Write> *m_writes = nullptr;
};
