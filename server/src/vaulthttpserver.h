// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>

namespace vaultserver {

class WorkerPool;

/// @brief The HTTP library's server with its own connection loop: every request may read a bounded number
/// of bytes, and a connection whose request was refused unread is closed instead of being read on as if the
/// rest of that request were the next one. Each connection has a thread of its own, up to a bound; past it,
/// new connections wait and the open ones close after their current request or when idle, so a waiting
/// client is served within a request's time instead of after other clients' keep-alive periods.
class VaultHttpServer : public httplib::Server
{
public:
    /// @param requestBytes the most one request may read, request line and headers included.
    /// @param maxWorkers the most connections served at once.
    VaultHttpServer(std::size_t requestBytes, std::size_t maxWorkers);

    /// @brief Called while answering a request whose body stays unread: the connection closes after the answer.
    static void closeAfterAnswer();
    /// @brief On the thread serving a request: the time since its first byte arrived.
    static std::chrono::steady_clock::duration requestElapsed();

    /// @brief After binding: lets connections queue for accepting as deep as the system allows. The library
    /// listens with a queue of 5, so a burst of new connections, a flood of bad requests among them, makes
    /// the system drop or reset those of other clients.
    void widenAcceptQueue();

    /// @brief Client connections open now.
    std::size_t openConnections() const { return m_open; }

private:
    bool process_and_close_socket(socket_t socket) override;
    /// @brief Whether connections wait for a thread; only asked on the pool's own threads, while it exists.
    bool crowded() const;

    std::size_t m_requestBytes;
    std::atomic<WorkerPool *> m_pool = nullptr;
    std::atomic<std::size_t> m_open = 0;
};

} // namespace vaultserver
