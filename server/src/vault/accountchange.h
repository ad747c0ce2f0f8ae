// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"

#include <functional>
#include <string>

namespace vaultserver {

class Connection;
struct AccountAccess;
struct VaultContext;

/// @brief The opening every change to an existing account shares: a leased connection, a write transaction
/// on it, the person's access to the account resolved inside that transaction (so a deletion cannot land
/// between the check and the change), and the commit once @p change succeeds. A refusal, from the access or
/// from @p change, rolls back whatever the change had begun.
class AccountChange
{
public:
    using Change = std::function<Outcome<void>(Connection &db, const AccountAccess &access)>;

    /// @brief @p change with any access the person has to the account.
    [[nodiscard]] static Outcome<void> byAnyone(const VaultContext &context, const std::string &accountId,
                                                const Person &person, const Change &change);
    /// @brief @p change by the account's owner; anyone else is refused with 403 and @p refusal.
    [[nodiscard]] static Outcome<void> byOwner(const VaultContext &context, const std::string &accountId,
                                               const Person &owner, const char *refusal, const Change &change);
};

} // namespace vaultserver
