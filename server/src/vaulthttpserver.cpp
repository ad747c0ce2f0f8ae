// SPDX-License-Identifier: GPL-3.0-or-later
#include "vaulthttpserver.h"

#include "boundedsocketstream.h"
#include "workerpool.h"

#include <sys/socket.h>
#include <unistd.h>

namespace vaultserver {

namespace {

using namespace std::chrono;

// The answer is written on the thread that routed the request, which this loop also runs on.
thread_local bool closing = false;
thread_local steady_clock::time_point requestStarted;

constexpr milliseconds idleCheck{100};
// Enough for what fills the socket buffers of both ends before the client sees the answer.
constexpr std::size_t lingerBytes = 8 * 1024 * 1024;
constexpr milliseconds lingerTime{1000};
// Long enough that a steady stream of connections reuses threads rather than starting new ones.
constexpr milliseconds workerIdleLifetime{30'000};

} // namespace

VaultHttpServer::VaultHttpServer(std::size_t requestBytes, std::size_t maxWorkers) : m_requestBytes(requestBytes)
{
    // The library owns the pool for as long as it listens, and runs every connection on it.
    new_task_queue = [this, maxWorkers] {
        auto *pool = new WorkerPool(maxWorkers, workerIdleLifetime);
        m_pool = pool;
        return pool;
    };
}

bool VaultHttpServer::crowded() const
{
    const WorkerPool *pool = m_pool;
    return pool && pool->crowded();
}

void VaultHttpServer::closeAfterAnswer()
{
    closing = true;
}

steady_clock::duration VaultHttpServer::requestElapsed()
{
    return steady_clock::now() - requestStarted;
}

void VaultHttpServer::widenAcceptQueue()
{
    // Listening again on a listening socket only changes its queue.
    ::listen(svr_sock_, SOMAXCONN);
}

bool VaultHttpServer::process_and_close_socket(socket_t socket)
{
    ++m_open;
    BoundedSocketStream stream(socket, duration_cast<milliseconds>(seconds(read_timeout_sec_) +
                                                                   microseconds(read_timeout_usec_)));
    bool served = true;
    for (std::size_t left = keep_alive_max_count_; left > 0; --left) {
        // Between requests, wait while the client stays quiet, but no longer than the keep-alive period, not
        // once the server stops and not while other connections wait for this thread.
        const auto idleUntil = steady_clock::now() + seconds(keep_alive_timeout_sec_);
        bool waiting = false;
        while (!(waiting = stream.waitForRequest(idleCheck)) && steady_clock::now() < idleUntil &&
               svr_sock_ != INVALID_SOCKET && !crowded()) {
        }
        if (!waiting)
            break;
        requestStarted = steady_clock::now();
        stream.startRequest(m_requestBytes);
        closing = false;
        bool connectionClosed = false;
        served = process_request(stream, left == 1 || crowded(), connectionClosed, nullptr);
        if (!served || closing) {
            // Unread bytes may follow a failed or refused request, and closing on them would reset the
            // connection, which can destroy the answer before the client reads it; so end our side first
            // and let a little of the rest arrive.
            ::shutdown(socket, SHUT_WR);
            stream.discard(lingerBytes, lingerTime);
            break;
        }
        if (connectionClosed)
            break;
    }
    closing = false;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    --m_open;
    return served;
}

} // namespace vaultserver
