#include "meeting/sendworkers.h"

#include "meeting/tlslink.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// How long the meeting's thread waits for the workers before it sleeps: about what a few writes
// take, against the several microseconds of being put to sleep and woken.
constexpr std::chrono::microseconds SpinTime{15};

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t)
              && std::atomic<std::uint32_t>::is_always_lock_free);

void futexWait(std::atomic<std::uint32_t> &word, std::uint32_t expected)
{
    // Returns at once when the word no longer holds expected; spurious returns are re-checked.
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t *>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void futexWake(std::atomic<std::uint32_t> &word, int count)
{
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t *>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

} // namespace

void SendWorkers::make(Write &write)
{
    if (write.tls) {
        write.sealed = write.tls->seal(write.data, write.size);
        write.data = write.sealed.constData();
        write.size = write.sealed.size();
    }
    const ssize_t sent = ::send(write.descriptor, write.data, size_t(write.size), MSG_DONTWAIT | MSG_NOSIGNAL);
    write.sent = sent > 0 ? qsizetype(sent) : 0;
    write.error = sent == write.size ? 0 : sent < 0 ? errno : EAGAIN;
}

int SendWorkers::threadsFor(int cores)
{
    return cores <= 2 ? 1 : std::min(MaxThreads, cores - 1);
}

int SendWorkers::availableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

SendWorkers::SendWorkers(int threads, std::chrono::microseconds shareTime)
    : m_threads(std::max(1, threads)), m_shareTime(shareTime)
{
}

SendWorkers::~SendWorkers()
{
    m_stopping.store(true);
    for (const auto &worker : m_workers) {
        worker->ticks.fetch_add(1);
        futexWake(worker->ticks, 1);
        worker->thread.join();
    }
}

int SendWorkers::sharesFor(size_t writes) const
{
    if (m_threads == 1 || writes < MinWritesToShare)
        return 1;
    if (m_shareTime.count() <= 0)
        return m_threads;
    const double shareNs = double(std::chrono::nanoseconds(m_shareTime).count());
    const double shares = std::ceil(double(writes) * m_writeNs / shareNs);
    return std::clamp(int(std::min(shares, double(m_threads))), 1, m_threads);
}

void SendWorkers::write(std::vector<Write> &writes)
{
    m_shares = sharesFor(writes.size());
    if (m_shares > 1) {
        for (int share = int(m_workers.size()) + 1; share < m_threads; ++share) {
            m_workers.push_back(std::make_unique<Worker>());
            Worker &worker = *m_workers.back();
            worker.thread = std::thread([this, &worker, share] { work(worker, share); });
        }
        m_writes = &writes;
        m_pending.store(std::uint32_t(m_shares - 1), std::memory_order_relaxed);
        for (int share = 1; share < m_shares; ++share) {
            Worker &worker = *m_workers[size_t(share - 1)];
            worker.ticks.fetch_add(1, std::memory_order_release);
            futexWake(worker.ticks, 1);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    size_t own = 0;
    for (Write &write : writes) {
        if (m_shares == 1 || shareOf(write) == 0) {
            make(write);
            ++own;
        }
    }
    // The cost of a write, from this thread's own: the lines of a tick are much alike.
    if (own > 0) {
        const double ns = double(std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count());
        m_writeNs += (ns / double(own) - m_writeNs) / 8;
    }
    if (m_shares > 1) {
        waitForWorkers();
        m_writes = nullptr;
    }
}

void SendWorkers::waitForWorkers()
{
    const auto spinEnd = std::chrono::steady_clock::now() + SpinTime;
    for (unsigned spin = 1; m_pending.load(std::memory_order_acquire) != 0; ++spin) {
        // The clock is read now and then only: reading it costs more than a look at the count.
        if (spin % 64 != 0 || std::chrono::steady_clock::now() < spinEnd) {
            relax();
            continue;
        }
        // The last worker wakes this thread if it sees it asleep, or this thread sees it done.
        m_ownerSleeps.store(true);
        if (const std::uint32_t left = m_pending.load(); left != 0)
            futexWait(m_pending, left);
        m_ownerSleeps.store(false);
    }
}

int SendWorkers::shareOf(const Write &write) const
{
    return write.connection % m_shares;
}

void SendWorkers::writeShare(int share)
{
    for (Write &write : *m_writes) {
        if (shareOf(write) == share)
            make(write);
    }
}

void SendWorkers::work(Worker &worker, int share)
{
    pthread_setname_np(pthread_self(), ThreadName);
    std::uint32_t seen = 0;
    for (;;) {
        std::uint32_t now;
        while ((now = worker.ticks.load(std::memory_order_acquire)) == seen)
            futexWait(worker.ticks, seen);
        if (m_stopping.load())
            return;
        seen = now;
        writeShare(share);
        if (m_pending.fetch_sub(1) == 1 && m_ownerSleeps.load())
            futexWake(m_pending, 1);
    }
}
