// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vaultserver {

/// @brief The threads that answer requests, started as requests arrive and ended after a while idle. Beyond
/// @p maxWorkers requests wait for a thread in arrival order.
class WorkerPool : public httplib::TaskQueue
{
public:
    WorkerPool(std::size_t maxWorkers, std::chrono::milliseconds idleLifetime);
    ~WorkerPool() override;

    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    void enqueue(std::function<void()> task) override;
    /// @brief Runs what is queued, then ends every thread.
    void shutdown() override;

private:
    void work();
    /// @brief Takes the threads that ended on their own, for joining once the lock is released.
    std::vector<std::thread> takeRetired();

    const std::size_t m_maxWorkers;
    const std::chrono::milliseconds m_idleLifetime;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::map<std::thread::id, std::thread> m_workers;
    std::vector<std::thread> m_retired;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace vaultserver
