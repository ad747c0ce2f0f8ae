// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/connectfailure.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vaultserver {

namespace {

// Applies to each address, so a host with three silent addresses takes about 6 s, name resolution
// not counted.
constexpr int patienceMs = 2000;

// The error of a non-blocking connect to @p address, 0 when it connects, ETIMEDOUT when nothing answers.
int tryConnect(const addrinfo &address)
{
    // Non-blocking, so that connect returns at once and the poll below bounds the wait.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return errno;
    int error = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        socklen_t length = sizeof error;
        // A socket turns writable whether connecting succeeded or failed; SO_ERROR tells which,
        // and overwrites EINPROGRESS with 0 on success. A poll that itself fails counts as a
        // timeout too.
        if (::poll(&waiting, 1, patienceMs) <= 0)
            error = ETIMEDOUT;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
    }
    ::close(fd);
    return error;
}

} // namespace

std::string connectFailure(const std::string &host, int port)
{
    // getaddrinfo takes an IPv6 address without the URL's brackets: "[::1]", 5 characters, gives
    // the 3 from index 1, "::1".
    const std::string name = host.size() > 1 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return "the host name does not resolve";
    // Each address in turn, as the library tries them; the last one's failure is told.
    int error = 0;
    // Stops at the first address that connects, leaving 0; if one refuses and the next stays
    // silent, ETIMEDOUT remains.
    for (const addrinfo *address = found; address && (error = tryConnect(*address)) != 0;)
        address = address->ai_next;
    ::freeaddrinfo(found);
    switch (error) {
    case 0:
        return "the connection failed, but a new one succeeds";
    case ECONNREFUSED:
        return "connection refused";
    case ETIMEDOUT:
        return "no answer to connecting";
    case ENETUNREACH:
    case EHOSTUNREACH:
        return "no route to the host";
    default:
        return std::strerror(error);
    }
}

} // namespace vaultserver
