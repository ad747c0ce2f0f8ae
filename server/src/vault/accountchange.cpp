// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/accountchange.h"

#include "storage/connectionpool.h"
#include "storage/transaction.h"
#include "vault/accountaccess.h"
#include "vault/vaultcontext.h"

namespace vaultserver {

namespace {

// Runs a caller's change to one existing account in a single write transaction, after resolving
// the person's access on the same connection. Both public entry points end here: a null ownerOnly
// accepts whatever access the person has, while a text demands the owner and serves as the
// refusal.
Outcome<void> change(const VaultContext &context, const std::string &accountId, const Person &person,
                     const char *ownerOnly, const AccountChange::Change &change)
{
    const auto lease = context.pool.lease();
    Connection &db = *lease;
    // Declared after the lease, so it is destroyed first and ends while the connection is still
    // held.
    Transaction transaction(db, Transaction::Kind::Write);
    const auto access = ownerOnly ? AccountAccess::resolveOwned(db, accountId, person, ownerOnly)
                                  : AccountAccess::resolve(db, accountId, person);
    if (!access)
        return tl::unexpected(access.error());
    auto changed = change(db, *access);
    if (changed)
        transaction.commit();
    return changed;
}

} // namespace

Outcome<void> AccountChange::byAnyone(const VaultContext &context, const std::string &accountId, const Person &person,
                                      const Change &change)
{
    return vaultserver::change(context, accountId, person, nullptr, change);
}

Outcome<void> AccountChange::byOwner(const VaultContext &context, const std::string &accountId, const Person &owner,
                                     const char *refusal, const Change &change)
{
    return vaultserver::change(context, accountId, owner, refusal, change);
}

} // namespace vaultserver
