// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <httplib.h>

#include <cstddef>

namespace vaultserver {

/// @brief The HTTP library's server with its own connection loop: every request may read a bounded number
/// of bytes, and a connection whose request was refused unread is closed instead of being read on as if the
/// rest of that request were the next one.
class VaultHttpServer : public httplib::Server
{
public:
    /// @param requestBytes the most one request may read, request line and headers included.
    explicit VaultHttpServer(std::size_t requestBytes);

    /// @brief Called while answering a request whose body stays unread: the connection closes after the answer.
    static void closeAfterAnswer();

    /// @brief After binding: lets connections queue for accepting as deep as the system allows. The library
    /// listens with a queue of 5, so a burst of new connections, a flood of bad requests among them, makes
    /// the system drop or reset those of other clients.
    void widenAcceptQueue();

private:
    bool process_and_close_socket(socket_t socket) override;

    std::size_t m_requestBytes;
};

} // namespace vaultserver
