// SPDX-License-Identifier: GPL-3.0-or-later
#include "removedpeople.h"

#include "connectionpool.h"
#include "statement.h"

namespace vaultserver {

namespace {

// Far beyond the token cache's minute and any identity look-up still under way when the removal committed.
constexpr std::int64_t keptMs = 60 * 60 * 1000;

} // namespace

RemovedPeople::RemovedPeople(ConnectionPool &pool) : m_pool(pool) {}

bool RemovedPeople::contains(const std::string &uid) const
{
    const auto lease = m_pool.lease();
    return Statement(*lease, "SELECT 1 FROM removed_people WHERE uid = ?").bind(uid).step();
}

void RemovedPeople::record(Connection &connection, const std::string &uid, std::int64_t now)
{
    Statement(connection, "DELETE FROM removed_people WHERE removed < ?").bind(now - keptMs).run();
    Statement(connection, "INSERT INTO removed_people (uid, removed) VALUES (?1, ?2)"
                          " ON CONFLICT (uid) DO UPDATE SET removed = ?2")
        .bind(uid, now)
        .run();
}

} // namespace vaultserver
