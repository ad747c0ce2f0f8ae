// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/vaulthttpserver.h"

#include "http/receivedrequeststream.h"

#include <sys/socket.h>

namespace vaultserver {

namespace {

using namespace std::chrono;

// The answer is written on the thread that routed the request.
thread_local bool closing = false;
thread_local steady_clock::time_point requestStarted;

// Long enough that a steady stream of requests reuses threads rather than starting new ones.
constexpr milliseconds workerIdleLifetime{30'000};
// A request's line and headers, from its first byte: a client sends them in one go.
constexpr milliseconds headTime{10'000};
// A body, from the end of the headers: a fixed allowance and a second for every 16 KiB declared, so the
// largest body allowed (64 KiB) has 9 s.
constexpr milliseconds bodyTime{5'000};
constexpr std::size_t bodyBytesPerSecond = 16 * 1024;

// The library's loop hands each accepted connection over at once, on its own thread.
class HandOver : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

} // namespace

VaultHttpServer::VaultHttpServer(std::size_t requestBytes, std::size_t maxWorkers)
    : m_requestBytes(requestBytes), m_workers(maxWorkers, workerIdleLifetime)
{
    new_task_queue = [] { return new HandOver; };
}

VaultHttpServer::~VaultHttpServer()
{
    finish();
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

void VaultHttpServer::finish()
{
    if (m_reception)
        m_reception->stop();
    m_workers.shutdown();
}

std::size_t VaultHttpServer::openConnections() const
{
    return m_receiving ? m_reception->openConnections() : 0;
}

bool VaultHttpServer::process_and_close_socket(socket_t socket)
{
    // Started with the first connection, once the routes and timeouts are set.
    std::call_once(m_receptionStarted, [this] {
        const ConnectionReception::Limits limits{
            m_requestBytes, payload_max_length_, seconds(keep_alive_timeout_sec_), headTime,
            bodyTime,       bodyBytesPerSecond};
        m_reception = std::make_unique<ConnectionReception>(
            limits, m_headCheck ? m_headCheck : [](const RequestHead &) { return std::optional<HeadRefusal>(); },
            m_refusalBody ? m_refusalBody : [](const ConnectionReception::Refusal &) { return std::string("{}"); },
            [this](ConnectionReception::Arrival arrival) {
                m_workers.enqueue([this, arrival = std::move(arrival)]() mutable { answer(std::move(arrival)); });
            });
        m_receiving = true;
    });
    m_reception->admit(socket);
    return true;
}

void VaultHttpServer::answer(ConnectionReception::Arrival arrival)
{
    ReceivedRequestStream stream(
        arrival.socket, arrival.request,
        duration_cast<milliseconds>(seconds(write_timeout_sec_) + microseconds(write_timeout_usec_)));
    requestStarted = arrival.started;
    closing = false;
    bool connectionClosed = false;
    const bool last = arrival.served + 1 >= keep_alive_max_count_ || !is_running();
    const bool served = process_request(stream, last, connectionClosed, nullptr) && stream.flush();
    if (!served || closing || connectionClosed || last)
        m_reception->closeAfterAnswer(arrival.socket);
    else
        m_reception->admit(arrival.socket, std::move(arrival.rest), arrival.served + 1);
    closing = false;
}

} // namespace vaultserver
