// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "apierror.h"
#include "healthroutes.h"
#include "httpreply.h"
#include "person.h"
#include "requestframing.h"
#include "router.h"

#include <functional>
#include <optional>
#include <regex>

namespace vaultserver {

class Accounts;
class Authenticator;
class CredentialStore;
class HostNames;
class IdentityService;
class Metrics;
class PersonRemoval;
class RequestLog;
class Sharing;
class VaultHttpServer;
class WorkTurns;
struct RequestHead;
struct VaultContext;

/// @brief The vault's REST interface under "/api": every endpoint of the catalogue, the bearer-token gate,
/// and the error answer for every failure, including those the HTTP library raises itself.
class HttpApi
{
public:
    static constexpr std::size_t maxBodyBytes = 64 * 1024;
    /// The most one request may read: its body, and a request line and headers far beyond any real client's.
    static constexpr std::size_t maxRequestBytes = maxBodyBytes + 32 * 1024;

    struct Parts
    {
        const Authenticator &authenticator;
        const IdentityService &identity;
        const Accounts &accounts;
        const Sharing &sharing;
        const CredentialStore &credentials;
        const PersonRemoval &personRemoval;
        const VaultContext &vault;
        const HostNames &hosts;
        RequestLog &log;
        WorkTurns &turns;
        Metrics &metrics;
    };

    explicit HttpApi(Parts parts);

    /// @brief Routes, limits, error answers and the request log, installed on @p server.
    void install(VaultHttpServer &server);

private:
    enum class Gate {
        SignedIn, ///< any person with a valid token
        Verified, ///< the vault itself: a verified address only
    };
    using Handler = std::function<Outcome<HttpReply>(const httplib::Request &, const Person &, const std::string &)>;

    /// @brief Adds an endpoint whose path holds at most one group, the account id handed to @p handler.
    void route(const char *method, const std::string &pattern, Gate gate, Handler handler);
    void addEndpoints();
    /// @brief Why a request is refused before its body is read or its sender known, if it is: the host
    /// names (its framing the transport judges itself).
    std::optional<HeadRefusal> refusalFromHead(const RequestHead &head) const;

    Parts m_parts;
    HealthRoutes m_health;
    Router m_router;
};

} // namespace vaultserver
