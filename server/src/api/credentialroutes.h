// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vaultserver {

class ApiRoutes;
class CredentialStore;

/// @brief The stored credentials of one account: reading, saving and removing them.
class CredentialRoutes
{
public:
    static void addTo(ApiRoutes &routes, const CredentialStore &credentials);
};

} // namespace vaultserver
