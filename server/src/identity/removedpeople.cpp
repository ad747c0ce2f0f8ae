// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/removedpeople.h"

#include "core/person.h"
#include "storage/connectionpool.h"
#include "storage/statement.h"

namespace vaultserver {

namespace {

// Far beyond the token cache's minute and any identity look-up still under way when the removal committed.
constexpr std::int64_t keptMs = 60 * 60 * 1000;

} // namespace

RemovedPeople::RemovedPeople(ConnectionPool &pool) : m_pool(pool) {}

std::optional<std::int64_t> RemovedPeople::latest(const std::string &uid) const
{
    const auto lease = m_pool.lease();
    return latest(*lease, uid);
}

std::optional<std::int64_t> RemovedPeople::latest(Connection &connection, const std::string &uid)
{
    Statement removal(connection, "SELECT removed FROM removed_people WHERE uid = ?");
    if (!removal.bind(uid).step())
        return std::nullopt;
    return removal.integer(0);
}

bool RemovedPeople::removedMeanwhile(Connection &connection, const Person &person)
{
    // A mark forgotten since (after an hour) is no removal under way.
    const auto mark = latest(connection, person.uid);
    return mark && mark != person.removalSeen;
}

void RemovedPeople::record(Connection &connection, const std::string &uid, std::int64_t now)
{
    // The time doubles as the removal's mark, so each removal of a person, even within one millisecond,
    // leaves another.
    Statement(connection, "DELETE FROM removed_people WHERE removed < ?").bind(now - keptMs).run();
    Statement(connection, "INSERT INTO removed_people (uid, removed) VALUES (?1, ?2)"
                          " ON CONFLICT (uid) DO UPDATE SET removed ="
                          " CASE WHEN removed_people.removed >= ?2 THEN removed_people.removed + 1 ELSE ?2 END")
        .bind(uid, now)
        .run();
}

} // namespace vaultserver
