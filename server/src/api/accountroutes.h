// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vaultserver {

class Accounts;
class ApiRoutes;

/// @brief The accounts under /api/accounts: listing them (with codes if asked), adding, removing, one
/// account's code, and telling that a code was copied.
class AccountRoutes
{
public:
    static void addTo(ApiRoutes &routes, const Accounts &accounts);
};

} // namespace vaultserver
