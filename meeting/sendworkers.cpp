#include "meeting/sendworkers.h"

#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>

namespace {

void make(SendWorkers::Write &write)
{
    const ssize_t sent = ::send(write.descriptor, write.bytes.constData(), size_t(write.bytes.size()),
                                MSG_DONTWAIT | MSG_NOSIGNAL);
    write.sent = sent > 0 ? qsizetype(sent) : 0;
    write.error = sent == write.bytes.size() ? 0 : sent < 0 ? errno : EAGAIN;
}

} // namespace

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

SendWorkers::SendWorkers(int threads) : m_threads(std::max(1, threads))
{
}

SendWorkers::~SendWorkers()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_start.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

void SendWorkers::write(std::vector<Write> &writes)
{
    if (m_threads == 1 || writes.size() < MinWritesToShare) {
        for (Write &write : writes)
            make(write);
        return;
    }
    for (int share = int(m_workers.size()) + 1; share < m_threads; ++share)
        m_workers.emplace_back([this, share] { work(share); });
    {
        const std::lock_guard lock(m_mutex);
        m_writes = &writes;
        m_pending = int(m_workers.size());
        ++m_generation;
    }
    m_start.notify_all();
    writeShare(0);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_pending == 0; });
    m_writes = nullptr;
}

void SendWorkers::writeShare(int share)
{
    for (Write &write : *m_writes) {
        if (write.share == share)
            make(write);
    }
}

void SendWorkers::work(int share)
{
    pthread_setname_np(pthread_self(), ThreadName);
    quint64 seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_start.wait(lock, [&] { return m_stopping || m_generation != seen; });
            if (m_stopping)
                return;
            seen = m_generation;
        }
        writeShare(share);
        const std::lock_guard lock(m_mutex);
        if (--m_pending == 0)
            m_done.notify_one();
    }
}
