// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/clock.h"
#include "core/person.h"

#include <optional>
#include <string>

namespace vaultserver {

class IdentityService;
class LookupGuard;
class Metrics;
class RemovedPeople;
class TokenCache;

/// @brief Knows a person by the bearer token of a request alone: a malformed or expired token, or one
/// issued for another identity project, is refused at once, a remembered one is answered from the cache, any other is
/// checked with the identity service as far as the lookup guard lets it. A remembered person whose account was deleted,
/// through this server or another on the same database, is checked afresh.
class Authenticator
{
public:
    Authenticator(const IdentityService &identity, TokenCache &cache, LookupGuard &guard, const RemovedPeople &removed,
                  Metrics &metrics, std::string projectId, Clock clock);

    /// @brief The person, or 401 (no, malformed or refused token), 429 (too many look-ups from
    /// @p clientAddress or for this person) or 503 (the identity service cannot answer, or is busy).
    [[nodiscard]] Outcome<Person> authenticate(const std::string &authorization,
                                               const std::string &clientAddress) const;

    /// @brief Drops the token from the cache, so a signed-out token is checked afresh.
    void forget(const std::string &authorization) const;

    /// @brief Drops every remembered token of the person with @p uid: once their account is deleted, a token
    /// from another sign-in must be refused too, which the identity service does when asked afresh.
    void forgetPerson(const std::string &uid) const;

    /// @brief The token of an "Authorization: Bearer <token>" header value.
    [[nodiscard]] static std::optional<std::string> bearerToken(const std::string &authorization);

private:
    const IdentityService &m_identity;
    TokenCache &m_cache;
    LookupGuard &m_guard;
    const RemovedPeople &m_removed;
    const std::string m_projectId;
    Metrics &m_metrics;
    Clock m_clock;
};

} // namespace vaultserver
