// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/person.h"
#include "vault/vaultcontext.h"

#include <functional>

namespace vaultserver {

/// @brief Deletes everything the vault holds for a person who closes their account.
class PersonRemoval
{
public:
    explicit PersonRemoval(VaultContext context);

    /// @brief Removes the person's accounts (with their grants, requests, credentials and events) and, when
    /// their address is verified, their memberships and requests elsewhere; the events they caused on other
    /// owners' accounts stay. The vault goes first, in one transaction, and @p deleteSignIn runs after it
    /// with no lock held: a sign-in that is gone while its vault stays could never be used to finish the
    /// job, whereas a sign-in whose deletion failed can ask again. What another sign-in of theirs added
    /// while @p deleteSignIn ran is removed once it has succeeded. Every server on the database checks
    /// their remembered tokens afresh from the first sweep on (RemovedPeople).
    [[nodiscard]] Outcome<void> remove(const Person &person, const std::function<Outcome<void>()> &deleteSignIn) const;

private:
    void removeVault(const Person &person) const;

    VaultContext m_context;
};

} // namespace vaultserver
