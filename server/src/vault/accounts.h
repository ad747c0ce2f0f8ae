// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"
#include "vault/records.h"
#include "vault/vaultcontext.h"

#include <string>
#include <vector>

namespace vaultserver {

/// @brief The authenticator accounts: listing, adding, removing, and their codes.
class Accounts
{
public:
    explicit Accounts(VaultContext context);

    /// @brief The person's own accounts, then those shared with them, each in the order they were made.
    std::vector<AccountView> list(const Person &person, bool withCodes) const;

    /// @brief Stores a validated account owned by the person and returns its new id.
    [[nodiscard]] Outcome<std::string> add(const Person &person, const NewAccount &account) const;

    [[nodiscard]] Outcome<void> remove(const Person &person, const std::string &accountId) const;
    [[nodiscard]] Outcome<AccountCode> code(const Person &person, const std::string &accountId) const;
    [[nodiscard]] Outcome<void> reportCopied(const Person &person, const std::string &accountId) const;

    /// @brief The associated data that binds a sealed setup key to its account.
    static std::string secretContext(const std::string &accountId);

private:
    std::optional<AccountCode> codeFor(const std::string &accountId, const std::string &sealedSecret,
                                       std::int64_t now) const;

    VaultContext m_context;
};

} // namespace vaultserver
