// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/connectionpool.h"

#include "storage/databaselocation.h"

namespace vaultserver {

ConnectionPool::Lease::Lease(ConnectionPool &pool, std::unique_ptr<Connection> connection)
    : m_pool(pool), m_connection(std::move(connection))
{
}

ConnectionPool::Lease::~Lease()
{
    // A connection that cannot be reused is closed by its unique_ptr instead of returning to
    // m_idle. The pool is held by reference and must outlive its leases.
    if (!m_connection->reusable())
        return;
    const std::lock_guard lock(m_pool.m_mutex);
    m_pool.m_idle.push_back(std::move(m_connection));
}

ConnectionPool::ConnectionPool(std::string location) : m_location(std::move(location))
{
    m_idle.push_back(DatabaseLocation::connect(m_location));
}

ConnectionPool::Lease ConnectionPool::lease()
{
    {
        // The inner block releases the mutex before connect() below, so opening a connection does
        // not hold up other threads. Nothing here caps how many are open.
        const std::lock_guard lock(m_mutex);
        if (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            return {*this, std::move(connection)};
        }
    }
    return {*this, DatabaseLocation::connect(m_location)};
}

} // namespace vaultserver
