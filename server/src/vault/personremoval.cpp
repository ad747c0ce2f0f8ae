// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/personremoval.h"

#include "identity/removedpeople.h"
#include "storage/connectionpool.h"
#include "storage/statement.h"
#include "storage/transaction.h"

namespace vaultserver {

PersonRemoval::PersonRemoval(VaultContext context) : m_context(std::move(context)) {}

Outcome<void> PersonRemoval::remove(const Person &person, const std::function<Outcome<void>()> &deleteSignIn) const
{
    removeVault(person);
    if (auto deleted = deleteSignIn(); !deleted)
        return deleted;
    removeVault(person);
    return {};
}

void PersonRemoval::removeVault(const Person &person) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    Transaction transaction(db, Transaction::Kind::Write);
    // What they did on other owners' accounts stays in those owners' logs.
    Statement(db, "DELETE FROM events WHERE owner_uid = ?").bind(person.uid).run();
    Statement(db, "DELETE FROM accounts WHERE owner_uid = ?").bind(person.uid).run();
    // Anyone can sign up with an address before its holder does; only a verified address is theirs.
    if (person.emailVerified) {
        Statement(db, "DELETE FROM grants WHERE email = ?").bind(person.email).run();
        Statement(db, "DELETE FROM credential_requests WHERE email = ?").bind(person.email).run();
    }
    // Before the sign-in goes, so that no server trusts a token of theirs from memory once it has gone.
    RemovedPeople::record(db, person.uid, m_context.clock());
    transaction.commit();
}

} // namespace vaultserver
