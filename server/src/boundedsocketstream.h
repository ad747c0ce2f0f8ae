// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <array>
#include <chrono>
#include <cstddef>

namespace vaultserver {

/// @brief One client connection as the HTTP library reads and writes it, with a budget of bytes per request:
/// once a request has taken its budget, the connection reads as broken. The library's own stream reads a
/// request line or header line of any length into memory before judging it.
class BoundedSocketStream : public httplib::Stream
{
public:
    BoundedSocketStream(socket_t socket, std::chrono::milliseconds timeout);

    /// @brief Starts the next request on this connection with @p bytes to read.
    void startRequest(std::size_t bytes) { m_budget = bytes; }
    /// @brief Whether a request waits: buffered bytes, or bytes arriving within @p wait.
    bool waitForRequest(std::chrono::milliseconds wait) const;
    /// @brief Reads and drops what arrives, until the client closes, @p bytes have come or @p wait has passed.
    void discard(std::size_t bytes, std::chrono::milliseconds wait);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    bool ready(short events, std::chrono::milliseconds wait) const;

    socket_t m_socket;
    std::chrono::milliseconds m_timeout;
    std::size_t m_budget = 0;
    std::array<char, 4096> m_buffer{};
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace vaultserver
