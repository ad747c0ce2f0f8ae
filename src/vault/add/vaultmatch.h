// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/newaccount.h"
#include "api/vaultaccount.h"

#include <QList>

namespace vault {

/// @brief Whether an account about to be added is already in the vault: same service, same login and same key.
///
/// The vault never hands a key back, only each account's current code. Two accounts share a key when the
/// candidate's key gives the vault's code for the same 30-second period, so that code is worked out here for
/// that comparison alone: it is never shown or kept. Service and login compare without regard to letter case,
/// as the person reads them; an account whose code the vault did not send cannot be compared and never matches.
class VaultMatch
{
public:
    /// @param candidate a checked account, its key normalised
    static bool isInVault(const api::NewAccount &candidate, const QList<api::VaultAccount> &vault);
    static bool sameAccount(const api::NewAccount &candidate, const api::VaultAccount &account);
    /// @brief Whether two checked accounts are the same by the same rule, their keys compared directly.
    static bool sameSetup(const api::NewAccount &left, const api::NewAccount &right);
};

} // namespace vault
