// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/connection.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vaultserver {

/// @brief Connections to one database, one per concurrent request, so that readers run side by side while
/// the store serialises the writers.
class ConnectionPool
{
public:
    /// @brief A connection on loan for one request; it goes back to the pool when the lease ends.
    class Lease
    {
    public:
        Lease(ConnectionPool &pool, std::unique_ptr<Connection> connection);
        ~Lease();
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

        Connection &operator*() const { return *m_connection; }

    private:
        ConnectionPool &m_pool;
        std::unique_ptr<Connection> m_connection;
    };

    /// @brief Opens the first connection at once, so that a bad location fails at start-up.
    explicit ConnectionPool(std::string location);

    Lease lease();

private:
    std::string m_location;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_idle;
};

} // namespace vaultserver
