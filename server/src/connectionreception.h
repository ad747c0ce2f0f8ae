// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apierror.h"
#include "requestframing.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace vaultserver {

struct RequestHead;

/// @brief Receives every connection's requests on one thread, without blocking on any client, and hands a
/// request on only once it has arrived whole and framed beyond doubt. A connection that is sending slowly,
/// or sending nothing, thus holds no thread that a whole request could be answered on. Each request has
/// deadlines: its line and headers within a fixed time of its first byte, its body within a time that grows
/// with its declared length; an idle connection closes after the keep-alive period. A request that cannot
/// be framed exactly is answered here (400, or 411/413/415 from its head, or what the head check says) and
/// its connection closed, with nothing after it read as a request.
class ConnectionReception
{
public:
    struct Limits
    {
        std::size_t requestBytes;           ///< the most one request may take, line and headers included
        std::size_t bodyBytes;              ///< the longest body it may declare
        std::chrono::milliseconds idle;     ///< between requests, before the next one's first byte
        std::chrono::milliseconds head;     ///< from a request's first byte to the end of its headers
        std::chrono::milliseconds bodyBase; ///< from the end of its headers to the end of its body, plus:
        std::size_t bodyBytesPerSecond;     ///< the slowest rate at which a declared body may come
    };

    /// @brief A whole request: its bytes, what arrived after it, how many requests came before it on its
    /// connection, and when its first byte was taken.
    struct Arrival
    {
        int socket;
        std::string request;
        std::string rest;
        std::size_t served;
        std::chrono::steady_clock::time_point started;
    };

    /// @brief A request answered here: its head when it could be read, what it is refused with and why.
    struct Refusal
    {
        const RequestHead *head;
        ApiError error;
        std::string reason;
        std::chrono::steady_clock::time_point started; ///< when its first byte was taken
    };

    using Deliver = std::function<void(Arrival)>;
    using HeadCheck = std::function<std::optional<HeadRefusal>(const RequestHead &)>;
    /// @brief Gives the refusal's JSON body; it is also where the refusal is logged.
    using RefusalBody = std::function<std::string(const Refusal &)>;

    ConnectionReception(Limits limits, HeadCheck headCheck, RefusalBody refusalBody, Deliver deliver);
    ~ConnectionReception();

    ConnectionReception(const ConnectionReception &) = delete;
    ConnectionReception &operator=(const ConnectionReception &) = delete;

    /// @brief Takes @p socket to receive its next request, @p received being what has already arrived of it
    /// and @p served the requests answered on it before (0: a new connection, counted open until it closes
    /// here). From any thread; once stopped, the socket is closed instead.
    void admit(int socket, std::string received = {}, std::size_t served = 0);
    /// @brief Closes @p socket after its answer: the client may still be sending what the server will not
    /// read, and closing on unread bytes resets the connection, which can destroy the answer on its way; so
    /// the server's side ends first and a little of the rest is let in and dropped. From any thread.
    void closeAfterAnswer(int socket);
    /// @brief Closes every connection it holds and ends its thread.
    void stop();

    /// @brief Client connections open now, whether receiving here or being answered. From any thread.
    std::size_t openConnections() const { return m_open; }

private:
    enum class Phase { Idle, Head, Body, Lingering };
    struct Connection
    {
        int socket = -1;
        Phase phase = Phase::Idle;
        std::string received;
        std::size_t served = 0;
        std::size_t requestEnd = 0; ///< head and body, once the head is read
        std::size_t searched = 0;   ///< how much of the head has been searched for its end, so no byte twice
        std::size_t discarded = 0;
        std::chrono::steady_clock::time_point started; ///< the first byte of the request being received
        std::chrono::steady_clock::time_point deadline;
    };
    struct Admission
    {
        int socket;
        std::string received;
        std::size_t served;
        bool lingering;
    };

    void run();
    void enqueue(Admission admission);
    void takeAdmissions();
    void receive(Connection &connection);
    /// @brief Moves a connection on with what it has received; false once it is no longer held here.
    bool advance(Connection &connection);
    bool judgeHead(Connection &connection, std::size_t headBytes);
    void refuse(Connection &connection, const RequestHead *head, ApiError error, std::string reason);
    void expire(std::chrono::steady_clock::time_point now);
    void drop(int socket);
    void close(int socket);

    const Limits m_limits;
    const HeadCheck m_headCheck;
    const RefusalBody m_refusalBody;
    const Deliver m_deliver;
    int m_epoll = -1;
    int m_wake = -1;
    std::mutex m_mutex;
    std::vector<Admission> m_admissions;
    bool m_stopping = false;
    std::unordered_map<int, Connection> m_connections; ///< the reception thread's alone
    std::atomic<std::size_t> m_open = 0;
    std::thread m_thread;
};

} // namespace vaultserver
