// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/accountaccess.h"

#include "storage/statement.h"

namespace vaultserver {

// Works out a person's rights to an account from the database. The accounts row settles ownership
// by uid, and only someone who is not the owner is looked up in grants, by email. resolveOwned()
// adds an ownership check on top, so a stranger gets 404 and a member 403.
Outcome<AccountAccess> AccountAccess::resolve(Connection &connection, const std::string &accountId,
                                              const Person &person)
{
    Statement account(connection, "SELECT name, owner_uid FROM accounts WHERE id = ?");
    if (!account.bind(accountId).step())
        return refuse(404, "account-not-found", "This account does not exist or you no longer have access.");
    AccountAccess access{accountId, account.text(0), account.text(1)};
    if (access.ownerUid == person.uid) {
        access.owner = true;
        access.level = AccessLevel::Both;
        return access;
    }
    Statement grant(connection, "SELECT access FROM grants WHERE account_id = ? AND email = ?");
    // Must stay identical to the refusal above, or the difference would reveal that the account
    // exists.
    if (!grant.bind(accountId, person.email).step())
        return refuse(404, "account-not-found", "This account does not exist or you no longer have access.");
    // Any stored value other than "both" reads as Tokens.
    access.level = grant.text(0) == "both" ? AccessLevel::Both : AccessLevel::Tokens;
    return access;
}

Outcome<AccountAccess> AccountAccess::resolveOwned(Connection &connection, const std::string &accountId,
                                                   const Person &person, const char *refusal)
{
    auto access = resolve(connection, accountId, person);
    // A refusal from resolve() passes through unchanged.
    if (access && !access->owner)
        return refuse(403, "owner-only", refusal);
    return access;
}

} // namespace vaultserver
