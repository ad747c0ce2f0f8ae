// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vaultserver {

class ApiRoutes;
class Sharing;

/// @brief Sharing one account: granting and revoking access, and the requests for its credentials with
/// the owner's decision on them.
class SharingRoutes
{
public:
    static void addTo(ApiRoutes &routes, const Sharing &sharing);
};

} // namespace vaultserver
