// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <string>

namespace vaultserver {

class Router;
struct VaultContext;

/// @brief GET /healthz (the process answers) and GET /readyz (its database answers and holds the value
/// sealed with this server's key), for load balancers, orchestrators and monitoring. They need no token,
/// take no turn behind the vault's requests, and tell nothing of the vault: a fixed body, or the reason
/// it is not ready in a few fixed words. A probe names the server by its address, not by the public
/// name that --host-names lists, so these two paths answer whatever the Host header says.
class HealthRoutes
{
public:
    explicit HealthRoutes(const VaultContext &vault);

    static bool isHealthPath(const std::string &path);

    void addTo(Router &router);

private:
    /// @brief Why the vault cannot serve, or empty when it can; a change of state is logged once.
    std::string notReadyBecause();

    const VaultContext &m_vault;
    std::atomic<bool> m_wasReady = true;
};

} // namespace vaultserver
