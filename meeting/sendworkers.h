#pragma once
// The writes of one send-timer tick, spread over threads that each own a share of the
// connections (the connection's index modulo the shares the tick is cut into). The meeting's
// logic stays on its own thread: it hands a tick's writes over, writes the first share itself
// and waits until every share is written, so no socket is written by two threads, and nothing
// else of the meeting (reading, closing, Qt's own writing) runs while the workers write. A write
// is one non-blocking send of one line on the descriptor; what the kernel does not take is
// reported back, and the socket's own buffer keeps it.
//
// Waking a thread costs about as much as several writes, more on a virtual machine, and a write
// costs less where the writes before it ran (the loopback's and the kernel's TCP work stay on
// one core), so a tick uses as few threads as keep its writes within a share time each (700 µs
// of the millisecond between two ticks): the meeting's thread times its own writes and cuts the
// next tick by what they took. Only the workers a tick uses are woken,
// each with a system call of its own, and the meeting's thread, whose share is as large as the
// others', waits for them spinning a few microseconds before it sleeps, since they mostly end
// when it does. The threads meet through atomics (which ThreadSanitizer sees); the kernel's
// futex only puts them to sleep and wakes them.

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

class TlsLink;

class SendWorkers
{
public:
    struct Write
    {
        int descriptor = -1;
        int connection = 0; // whose line it is; its share follows from it
        const char *data = nullptr; // the line, held by the caller until write() returns
        qsizetype size = 0;
        qsizetype sent = 0; // what the kernel took
        int error = 0;      // errno of a write that failed or was cut short, EAGAIN included
        // An encrypted link's: the line is sealed on the writing thread, and sent and error
        // are of its records, which sealed holds.
        TlsLink *tls = nullptr;
        QByteArray sealed = {};
    };

    // Below this many writes a tick is written on the meeting's thread alone: waking the workers
    // would cost more than they save.
    static constexpr size_t MinWritesToShare = 32;
    // What one share of a tick should take at most, of the millisecond between two ticks.
    static constexpr std::chrono::microseconds DefaultShareTime{700};
    static constexpr int MaxThreads = 4;
    // The workers' name, as the system shows threads (top -H, /proc/<pid>/task/<tid>/comm).
    static constexpr const char *ThreadName = "meeting-send";
    // The threads for a machine with that many cores: one on one or two cores, as the writes
    // would otherwise compete with the meeting and the members' own programs for them.
    static int threadsFor(int cores);
    static int availableCores();

    // The worker threads start with the first tick that is shared out. A shareTime of 0 shares
    // every tick of MinWritesToShare writes or more among all the threads.
    explicit SendWorkers(int threads = threadsFor(availableCores()),
                         std::chrono::microseconds shareTime = DefaultShareTime);
    ~SendWorkers();
    SendWorkers(const SendWorkers &) = delete;
    SendWorkers &operator=(const SendWorkers &) = delete;

    // The one write of a line: a non-blocking send on its descriptor, on whichever thread calls it
    // (sealed first on an encrypted link).
    static void make(Write &write);

    int threads() const { return m_threads; }
    // What one share of the next ticks should take at most (0: every tick of MinWritesToShare
    // writes or more among all the threads).
    void setShareTime(std::chrono::microseconds shareTime) { m_shareTime = shareTime; }
    // Makes every write, each on the thread of its share; returns when all are made.
    void write(std::vector<Write> &writes);

private:
    struct Worker
    {
        std::thread thread;
        alignas(64) std::atomic<std::uint32_t> ticks{0}; // counts the ticks handed to it
    };
    void work(Worker &worker, int share);
    int shareOf(const Write &write) const;
    void writeShare(int share);
    void waitForWorkers();
    int sharesFor(size_t writes) const;

    int m_threads;
    std::chrono::microseconds m_shareTime;
    // shares 1 and up; share 0 is the meeting's thread. Started all at once, with the first tick
    // that is shared out.
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<Write> *m_writes = nullptr; // the tick's, published by the workers' ticks
    int m_shares = 1;                       // likewise
    double m_writeNs = 5000;                // what a write took lately on the meeting's thread
    std::atomic<std::uint32_t> m_pending{0};    // workers still writing this tick
    std::atomic<bool> m_ownerSleeps{false};     // the meeting's thread waits in the kernel
    std::atomic<bool> m_stopping{false};
};
