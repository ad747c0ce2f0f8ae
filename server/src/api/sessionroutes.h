// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vaultserver {

class ApiRoutes;
class Authenticator;
class IdentityService;
class PersonRemoval;

/// @brief The session under /api/auth: who the token names, signing out, and deleting one's own account.
class SessionRoutes
{
public:
    static void addTo(ApiRoutes &routes, const Authenticator &authenticator, const IdentityService &identity,
                      const PersonRemoval &personRemoval);
};

} // namespace vaultserver
