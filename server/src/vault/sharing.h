// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"
#include "vault/records.h"
#include "vault/vaultcontext.h"

#include <string>

namespace vaultserver {

/// @brief Who besides the owner may read an account: grants by e-mail address, level changes, revocation,
/// and members' requests for the stored credentials with the owner's decisions.
class Sharing
{
public:
    explicit Sharing(VaultContext context);

    /// @brief Adds a member, or changes a member's level. "both" needs stored credentials.
    [[nodiscard]] Outcome<void> grant(const Person &owner, const std::string &accountId,
                                      const AccessGrant &grant) const;

    /// @brief Takes a member's access away, with any request of theirs.
    [[nodiscard]] Outcome<void> revoke(const Person &owner, const std::string &accountId,
                                       const std::string &email) const;

    /// @brief A member without credential access asks for it; asking again changes nothing.
    [[nodiscard]] Outcome<void> requestCredentials(const Person &member, const std::string &accountId) const;

    /// @brief Approving raises the member to "both" and needs stored credentials; declining drops the request.
    [[nodiscard]] Outcome<void> decide(const Person &owner, const std::string &accountId,
                                       const CredentialDecision &decision) const;

private:
    VaultContext m_context;
};

} // namespace vaultserver
