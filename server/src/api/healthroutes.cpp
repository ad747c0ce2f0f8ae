// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/healthroutes.h"

#include "api/httpreply.h"
#include "api/router.h"
#include "storage/connectionpool.h"
#include "storage/databaseerror.h"
#include "telemetry/serverlog.h"
#include "vault/vaultcontext.h"
#include "vault/vaultkey.h"

namespace vaultserver {

namespace {

// Answers the two probe paths directly on the Router, past the token check and work turns of
// ApiRoutes. The first always says alive; the second runs notReadyBecause, which tries the
// database and the key on each probe and remembers the last result to log changes only.
constexpr const char *alivePath = "/healthz";
constexpr const char *readyPath = "/readyz";

} // namespace

HealthRoutes::HealthRoutes(const VaultContext &vault) : m_vault(vault) {}

// Compares the exact path, so a caller must cut off any query string first.
bool HealthRoutes::isHealthPath(const std::string &path)
{
    return path == alivePath || path == readyPath;
}

// After a ready state, a first failure swaps true for false and logs a warning; a second finds
// false already there and stays silent.
std::string HealthRoutes::notReadyBecause()
{
    std::string reason;
    std::string detail;
    try {
        // Leased inside the try, so a DatabaseError raised while getting a connection also counts
        // as not ready.
        const auto lease = m_vault.pool.lease();
        if (!VaultKey::sealedWith(*lease, m_vault.cipher)) {
            reason = "its database holds no value sealed with this server's key";
            detail = reason;
        }
    } catch (const DatabaseError &error) {
        reason = "its database does not answer";
        detail = error.what();
    }
    // Probes come every second or so: the operator hears of a change, not of every probe.
    if (m_wasReady.exchange(reason.empty()) != reason.empty())
        reason.empty() ? ServerLog::info("ready again") : ServerLog::warning("not ready: " + detail);
    return reason;
}

void HealthRoutes::addTo(Router &router)
{
    router.add("GET", alivePath, [](const auto &, auto &response, const auto &) {
        HttpReply{200, {{"status", "alive"}}}.writeTo(response);
    });
    router.add("GET", readyPath, [this](const auto &, auto &response, const auto &) {
        const std::string reason = notReadyBecause();
        if (reason.empty())
            return HttpReply{200, {{"status", "ready"}}}.writeTo(response);
        HttpReply::writeError(response, {503, "not-ready", "The vault is not ready: " + reason + "."});
    });
}

} // namespace vaultserver
