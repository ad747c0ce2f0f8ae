// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/workerpool.h"

namespace vaultserver {

namespace {

// Runs queued tasks on threads that are started on demand and give up after idling. enqueue() and
// work() meet in m_tasks under m_mutex; a thread that gives up moves its own handle to m_retired,
// and the next enqueue() or shutdown() joins it.
void joinAll(std::vector<std::thread> &threads)
{
    for (auto &thread : threads)
        thread.join();
}

} // namespace

WorkerPool::WorkerPool(std::size_t maxWorkers, std::chrono::milliseconds idleLifetime)
    : m_maxWorkers(maxWorkers), m_idleLifetime(idleLifetime)
{
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> task)
{
    std::vector<std::thread> retired;
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // With one idle thread and two queued tasks, 2 > 1 starts another, up to the maximum.
        if (m_tasks.size() > m_idle && m_workers.size() < m_maxWorkers) {
            // The new thread waits in work() for the mutex held here, so its entry is in m_workers
            // before it can look itself up.
            std::thread worker([this] { work(); });
            const auto id = worker.get_id();
            m_workers.emplace(id, std::move(worker));
        }
        retired = takeRetired();
    }
    m_wake.notify_one();
    joinAll(retired);
}

void WorkerPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        threads = takeRetired();
        for (auto &[id, worker] : m_workers)
            threads.push_back(std::move(worker));
        m_workers.clear();
    }
    m_wake.notify_all();
    // The threads need the mutex to wake and drain the queue, so joining them under it would never
    // end.
    joinAll(threads);
}

void WorkerPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        const bool woken = m_wake.wait_for(lock, m_idleLifetime, [this] { return m_stopping || !m_tasks.empty(); });
        --m_idle;
        // The queue decides, not m_stopping: tasks left at shutdown still run before the thread
        // ends.
        if (m_tasks.empty()) {
            // On shutdown the pool joins this thread; otherwise it ends here, joined by whoever comes next.
            if (!woken && !m_stopping) {
                const auto self = m_workers.find(std::this_thread::get_id());
                m_retired.push_back(std::move(self->second));
                m_workers.erase(self);
            }
            return;
        }
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

std::vector<std::thread> WorkerPool::takeRetired()
{
    return std::exchange(m_retired, {});
}

} // namespace vaultserver
