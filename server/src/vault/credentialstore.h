// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"
#include "vault/records.h"
#include "vault/vaultcontext.h"

#include <optional>
#include <string>

namespace vaultserver {

class Connection;

/// @brief The login details kept beside an account's codes, sealed as one value per account.
class CredentialStore
{
public:
    explicit CredentialStore(VaultContext context);

    /// @brief For the owner and members at level "both"; nothing when none are saved.
    [[nodiscard]] Outcome<std::optional<StoredCredentials>> read(const Person &person,
                                                                 const std::string &accountId) const;

    [[nodiscard]] Outcome<void> save(const Person &owner, const std::string &accountId,
                                     const StoredCredentials &credentials) const;

    /// @brief Also withdraws every member's credential access and drops the pending requests; codes stay.
    [[nodiscard]] Outcome<void> remove(const Person &owner, const std::string &accountId) const;

    /// @brief Whether the account has stored credentials, inside the caller's transaction.
    static bool exist(Connection &connection, const std::string &accountId);

    /// @brief The associated data that binds sealed credentials to their account.
    static std::string sealContext(const std::string &accountId);

private:
    VaultContext m_context;
};

} // namespace vaultserver
