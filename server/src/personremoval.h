// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apierror.h"
#include "person.h"
#include "vaultcontext.h"

#include <functional>

namespace vaultserver {

/// @brief Deletes everything the vault holds for a person who closes their account.
class PersonRemoval
{
public:
    explicit PersonRemoval(VaultContext context);

    /// @brief Removes the person's accounts (with their grants, requests, credentials and events) and, when
    /// their address is verified, their memberships and requests elsewhere, in one transaction; the events
    /// they caused on other owners' accounts stay. @p deleteSignIn runs last inside it: when it fails,
    /// nothing is removed.
    Outcome<void> remove(const Person &person, const std::function<Outcome<void>()> &deleteSignIn) const;

private:
    VaultContext m_context;
};

} // namespace vaultserver
