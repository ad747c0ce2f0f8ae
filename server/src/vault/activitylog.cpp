// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/activitylog.h"

#include "crypto/randomid.h"
#include "storage/statement.h"
#include "vault/accountaccess.h"

namespace vaultserver {

// Keeps a bounded log of events per account and reads back the part of it that one person may see.
// recordCopy writes through record, so its events are trimmed in the same way, and latest merges
// the events of the person's own accounts with those of accounts shared with them.
void ActivityLog::record(Connection &connection, const AccountAccess &account, const Person &actor,
                         const std::string &action, std::int64_t now, const std::optional<std::string> &member)
{
    Statement insert(connection, "INSERT INTO events (id, account_id, owner_uid, account_name, actor, action, created,"
                                 " member) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.bind(randomId(), account.id, account.ownerUid, account.name, actor.email, action, now, member).run();
    // Runs after the insert, so the new event counts towards the limit: with 200 kept, one more
    // makes 201 and the oldest goes. Among events of equal time, the higher seq counts as newer.
    Statement(connection, "DELETE FROM events WHERE account_id = ?1 AND seq NOT IN (SELECT seq FROM events"
                          " WHERE account_id = ?1 ORDER BY created DESC, seq DESC LIMIT ?2)")
        .bind(account.id, keptPerAccount)
        .run();
}

void ActivityLog::recordCopy(Connection &connection, const AccountAccess &account, const Person &person,
                             std::int64_t now)
{
    constexpr const char *copied = "Copied a code";
    Statement earlier(connection, "SELECT 1 FROM events WHERE account_id = ? AND member = ? AND action = ?"
                                  " AND created >= ?");
    // The subtraction gives the start of the current period: at 95000 it is 95000 - 5000 = 90000.
    // Periods are fixed, not sliding, so a copy at 89000 does not suppress one at 95000.
    if (earlier.bind(account.id, person.email, copied, now - now % copyPeriodMs).step())
        return;
    record(connection, account, person, copied, now, person.email);
}

std::vector<ActivityEvent> ActivityLog::latest(Connection &connection, const Person &person)
{
    // UNION ALL keeps duplicates, so the owner_uid <> ?1 test is what stops an event from being
    // listed twice. Columns 5 and 6 are created and seq; seq is selected only to order events of
    // equal time.
    Statement query(connection, "SELECT id, action, account_name, actor, created, seq FROM events"
                                " WHERE owner_uid = ?1"
                                " UNION ALL"
                                " SELECT e.id, e.action, e.account_name, e.actor, e.created, e.seq"
                                " FROM grants g JOIN events e ON e.account_id = g.account_id"
                                " WHERE g.email = ?2 AND e.owner_uid <> ?1 AND e.created >= g.created"
                                "   AND (e.member IS NULL OR e.member = ?2)"
                                " ORDER BY 5 DESC, 6 DESC LIMIT ?3");
    query.bind(person.uid, person.email, latestCount);
    std::vector<ActivityEvent> events;
    while (query.step())
        events.push_back({query.text(0), query.text(1), query.text(2), query.text(3), query.integer(4)});
    return events;
}

} // namespace vaultserver
