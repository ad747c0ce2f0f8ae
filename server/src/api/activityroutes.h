// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vaultserver {

class ApiRoutes;
struct VaultContext;

/// @brief The activity log under /api/events: the latest events of the accounts the person sees.
class ActivityRoutes
{
public:
    static void addTo(ApiRoutes &routes, const VaultContext &vault);
};

} // namespace vaultserver
