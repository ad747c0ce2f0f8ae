// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "http/connectionreception.h"
#include "http/workerpool.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>

namespace vaultserver {

/// @brief The HTTP library's server with its own way of reading requests: one thread receives every
/// connection (ConnectionReception) and frames each request strictly, within its deadlines and its budget
/// of bytes; only a whole request takes one of a bounded number of threads, which routes and answers it with
/// the library. A slow or idle client thus holds no thread a whole request waits for, and a request that
/// cannot be framed exactly is refused and its connection closed, never read on as if its rest were the
/// next request.
class VaultHttpServer : public httplib::Server
{
public:
    /// @param requestBytes the most one request may take, request line and headers included.
    /// @param maxWorkers the most requests answered at once.
    VaultHttpServer(std::size_t requestBytes, std::size_t maxWorkers);
    ~VaultHttpServer() override;

    /// @brief Called while answering a request: the connection closes after the answer.
    static void closeAfterAnswer();
    /// @brief On the thread serving a request: the time since its first byte arrived.
    static std::chrono::steady_clock::duration requestElapsed();

    /// @brief Why a request is refused from its head alone, before its body is received (host names, say).
    void setHeadCheck(ConnectionReception::HeadCheck check) { m_headCheck = std::move(check); }
    /// @brief The JSON body of a refusal made before any route sees the request; it is also where it is logged.
    void setRefusalBody(ConnectionReception::RefusalBody body) { m_refusalBody = std::move(body); }

    /// @brief After binding: lets connections queue for accepting as deep as the system allows. The library
    /// listens with a queue of 5, so a burst of new connections, a flood of bad requests among them, makes
    /// the system drop or reset those of other clients.
    void widenAcceptQueue();

    /// @brief After listening ends: closes every connection and lets the answers under way finish.
    void finish();

    /// @brief Client connections open now.
    std::size_t openConnections() const;

private:
    bool process_and_close_socket(socket_t socket) override;
    void answer(ConnectionReception::Arrival arrival);

    std::size_t m_requestBytes;
    ConnectionReception::HeadCheck m_headCheck;
    ConnectionReception::RefusalBody m_refusalBody;
    WorkerPool m_workers;
    std::once_flag m_receptionStarted;
    std::unique_ptr<ConnectionReception> m_reception;
    std::atomic<bool> m_receiving = false; ///< m_reception is there, for threads other than the listening one
};

} // namespace vaultserver
