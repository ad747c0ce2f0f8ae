// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/receivedrequeststream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace vaultserver {

namespace {

using AddressOf = int (*)(int, sockaddr *, socklen_t *);

// An answer's head and a code's or an error's body fit many times over; a large body is sent as it comes.
constexpr std::size_t gatheredBytes = 16 * 1024;

void numericAddress(socket_t socket, AddressOf addressOf, std::string &ip, int &port)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    if (addressOf(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr *>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return;
    ip = host;
    port = std::atoi(service);
}

} // namespace

ReceivedRequestStream::ReceivedRequestStream(socket_t socket, const std::string &request,
                                             std::chrono::milliseconds writeTimeout)
    : m_socket(socket), m_request(request), m_writeTimeout(writeTimeout)
{
}

bool ReceivedRequestStream::is_readable() const
{
    return m_read < m_request.size();
}

bool ReceivedRequestStream::is_writable() const
{
    pollfd descriptor{m_socket, POLLOUT, 0};
    int found = 0;
    do
        found = ::poll(&descriptor, 1, static_cast<int>(m_writeTimeout.count()));
    while (found < 0 && errno == EINTR);
    return found > 0 && (descriptor.revents & (POLLERR | POLLHUP)) == 0;
}

ssize_t ReceivedRequestStream::read(char *ptr, size_t size)
{
    // Past the request lies nothing for the library: a short read there is a request cut short.
    const std::size_t taken = std::min(size, m_request.size() - m_read);
    if (taken == 0)
        return -1;
    std::memcpy(ptr, m_request.data() + m_read, taken);
    m_read += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t ReceivedRequestStream::write(const char *ptr, size_t size)
{
    if (m_gathered.size() + size <= gatheredBytes) {
        m_gathered.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    if (!flush() || !sendAll(ptr, size))
        return -1;
    return static_cast<ssize_t>(size);
}

bool ReceivedRequestStream::flush()
{
    const bool sent = sendAll(m_gathered.data(), m_gathered.size());
    m_gathered.clear();
    return sent;
}

bool ReceivedRequestStream::sendAll(const char *ptr, size_t size)
{
    // The socket does not block: an answer that fits the socket's buffer, as nearly all do, leaves at once,
    // and only one that finds the buffer full waits for room.
    while (size > 0) {
        const ssize_t sent = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!is_writable())
                return false;
            continue;
        }
        if (sent < 0)
            return false;
        ptr += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void ReceivedRequestStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    numericAddress(m_socket, ::getpeername, ip, port);
}

void ReceivedRequestStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    numericAddress(m_socket, ::getsockname, ip, port);
}

} // namespace vaultserver
