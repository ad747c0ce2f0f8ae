// SPDX-License-Identifier: GPL-3.0-or-later
#include "personremoval.h"

#include "connectionpool.h"
#include "statement.h"
#include "transaction.h"

namespace vaultserver {

PersonRemoval::PersonRemoval(VaultContext context) : m_context(std::move(context)) {}

Outcome<void> PersonRemoval::remove(const Person &person, const std::function<Outcome<void>()> &deleteSignIn) const
{
    // The lease is declared before the transaction, so it is destroyed after it and the connection
    // returns to the pool only once the transaction has ended.
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    Transaction transaction(db, Transaction::Kind::Write);
    Statement(db, "DELETE FROM events WHERE owner_uid = ? OR actor = ?").bind(person.uid, person.email).run();
    // Grants, requests and credentials of these accounts go through ON DELETE CASCADE; events
    // carry no foreign key, hence their own DELETE.
    Statement(db, "DELETE FROM accounts WHERE owner_uid = ?").bind(person.uid).run();
    Statement(db, "DELETE FROM grants WHERE email = ?").bind(person.email).run();
    Statement(db, "DELETE FROM credential_requests WHERE email = ?").bind(person.email).run();
    // Returning here skips commit(), so a failed sign-in deletion does not commit the deletes
    // above.
    if (auto deleted = deleteSignIn(); !deleted)
        return deleted;
    transaction.commit();
    return {};
}

} // namespace vaultserver
