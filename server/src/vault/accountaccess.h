// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"
#include "vault/records.h"

#include <string>

namespace vaultserver {

class Connection;

/// @brief How the signed-in person stands towards one account: its owner, or a member at some level.
struct AccountAccess
{
    std::string id;
    std::string name;
    std::string ownerUid;
    bool owner = false;
    AccessLevel level = AccessLevel::Tokens; ///< a member's level; the owner has every right

    /// @brief The person's access, or 404 when the account does not exist or is not theirs to see, so an
    /// id never tells whether someone else's account exists.
    [[nodiscard]] static Outcome<AccountAccess> resolve(Connection &connection, const std::string &accountId,
                                                        const Person &person);

    /// @brief As resolve, then 403 with @p refusal unless the person owns the account.
    [[nodiscard]] static Outcome<AccountAccess> resolveOwned(Connection &connection, const std::string &accountId,
                                                             const Person &person, const char *refusal);
};

} // namespace vaultserver
