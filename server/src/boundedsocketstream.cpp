// SPDX-License-Identifier: GPL-3.0-or-later
#include "boundedsocketstream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace vaultserver {

namespace {

using AddressOf = int (*)(int, sockaddr *, socklen_t *);

// Puts a socket behind the HTTP library's stream interface, with timed waits, a receive buffer and
// a byte budget. Reads drain the buffer and turn to the socket only when it is empty, while writes
// go straight out. startRequest() must come before the first read, since the budget starts at zero
// and a read without budget fails. Bytes still buffered when a request ends stay for the next one,
// and waitForRequest() counts them as a request waiting.
void numericAddress(socket_t socket, AddressOf addressOf, std::string &ip, int &port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    // When either call fails, ip and port keep the values the caller gave them.
    if (addressOf(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr *>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

} // namespace

BoundedSocketStream::BoundedSocketStream(socket_t socket, std::chrono::milliseconds timeout)
    : m_socket(socket), m_timeout(timeout)
{
}

bool BoundedSocketStream::ready(short events, std::chrono::milliseconds wait) const
{
    pollfd descriptor{m_socket, events, 0};
    int found = 0;
    do
        found = ::poll(&descriptor, 1, static_cast<int>(wait.count()));
    while (found < 0 && errno == EINTR);
    // Errors and hang-ups also give a positive count, so true does not promise data; the recv or
    // send that follows tells them apart.
    return found > 0;
}

bool BoundedSocketStream::waitForRequest(std::chrono::milliseconds wait) const
{
    return m_begin < m_end || ready(POLLIN, wait);
}

void BoundedSocketStream::discard(std::size_t bytes, std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    // Bytes already buffered are dropped too, without counting towards the limit.
    m_begin = m_end = 0;
    while (bytes > 0) {
        // Each pass gets only the rest of the wait: 300 ms into a wait of 1000, poll is given at
        // most 700.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ready(POLLIN, left))
            return;
        const ssize_t got = ::recv(m_socket, m_buffer.data(), std::min(bytes, m_buffer.size()), 0);
        if (got <= 0)
            return;
        bytes -= static_cast<std::size_t>(got);
    }
}

bool BoundedSocketStream::is_readable() const
{
    return waitForRequest(m_timeout);
}

bool BoundedSocketStream::is_writable() const
{
    return ready(POLLOUT, m_timeout);
}

ssize_t BoundedSocketStream::read(char *ptr, size_t size)
{
    if (m_budget == 0)
        return -1;
    // With 100 bytes of budget left, a call for 4096 gets at most 100. The budget is charged for
    // bytes handed out, not for those received into the buffer.
    size = std::min(size, m_budget);
    if (m_begin == m_end) {
        if (!ready(POLLIN, m_timeout))
            return -1;
        ssize_t got = 0;
        do
            got = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
        while (got < 0 && errno == EINTR);
        if (got <= 0)
            return got;
        m_begin = 0;
        m_end = static_cast<std::size_t>(got);
    }
    const std::size_t taken = std::min(size, m_end - m_begin);
    std::memcpy(ptr, m_buffer.data() + m_begin, taken);
    m_begin += taken;
    m_budget -= taken;
    return static_cast<ssize_t>(taken);
}

ssize_t BoundedSocketStream::write(const char *ptr, size_t size)
{
    if (!is_writable())
        return -1;
    ssize_t sent = 0;
    // MSG_NOSIGNAL makes a closed connection an error result; otherwise SIGPIPE would by default
    // end the process. Fewer bytes than asked may go out, and the caller gets the count.
    do
        sent = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent;
}

void BoundedSocketStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    numericAddress(m_socket, ::getpeername, ip, port);
}

void BoundedSocketStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    numericAddress(m_socket, ::getsockname, ip, port);
}

} // namespace vaultserver
