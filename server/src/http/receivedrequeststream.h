// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace vaultserver {

/// @brief One request as the HTTP library reads it and its answer as the library writes it: the library
/// reads the request's bytes, received whole beforehand, and nothing past them; the answer goes to the
/// client's socket, each send waiting at most a given time for room. The library writes an answer's head and
/// body apart; small writes are gathered until flush(), so that a small answer leaves in one segment and
/// the client takes it in one wake-up instead of two.
class ReceivedRequestStream : public httplib::Stream
{
public:
    ReceivedRequestStream(socket_t socket, const std::string &request, std::chrono::milliseconds writeTimeout);

    /// @brief Sends what the writes have gathered; false when the client took not all of it in time.
    bool flush();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override { return m_socket; }

private:
    bool sendAll(const char *ptr, size_t size);

    socket_t m_socket;
    const std::string &m_request;
    std::size_t m_read = 0;
    std::chrono::milliseconds m_writeTimeout;
    std::string m_gathered;
};

} // namespace vaultserver
