// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/authenticator.h"

#include "core/textrules.h"
#include "identity/identityservice.h"
#include "identity/lookupguard.h"
#include "identity/removedpeople.h"
#include "identity/tokencache.h"
#include "identity/tokenclaims.h"
#include "telemetry/metrics.h"

namespace vaultserver {

namespace {

constexpr std::string_view bearerScheme = "bearer ";

tl::unexpected<ApiError> signInAgain(const char *code)
{
    return refuse(401, code, "Sign in again to continue.");
}

} // namespace

Authenticator::Authenticator(const IdentityService &identity, TokenCache &cache, LookupGuard &guard,
                             const RemovedPeople &removed, Metrics &metrics, std::string projectId, Clock clock)
    : m_identity(identity), m_cache(cache), m_guard(guard), m_removed(removed), m_projectId(std::move(projectId)),
      m_metrics(metrics), m_clock(std::move(clock))
{
}

std::optional<std::string> Authenticator::bearerToken(const std::string &authorization)
{
    if (TextRules::lowerCase(authorization.substr(0, bearerScheme.size())) != bearerScheme)
        return std::nullopt;
    std::string token(TextRules::trim(std::string_view(authorization).substr(bearerScheme.size())));
    if (token.empty() || token.find_first_of(" \t") != std::string::npos)
        return std::nullopt;
    return token;
}

Outcome<Person> Authenticator::authenticate(const std::string &authorization, const std::string &clientAddress) const
{
    const auto token = bearerToken(authorization);
    if (!token)
        return signInAgain("missing-token");
    const auto claims = TokenClaims::read(*token);
    const auto expiry = claims ? claims->expiry() : std::nullopt;
    if (!expiry)
        return signInAgain("invalid-token");
    if (*expiry <= m_clock())
        return signInAgain("token-expired");
    // The identity service vouches for the tokens of every project it serves, this one's or not.
    if (!claims->issuedFor(m_projectId))
        return signInAgain("invalid-token");
    if (auto person = m_cache.find(*token)) {
        if (!m_removed.latest(person->uid)) {
            m_metrics.countRememberedToken();
            return *person;
        }
        // Their account was deleted through some server: whether this sign-in went with it is the identity
        // service's to say (a deletion it refused leaves the person free to ask again).
        m_cache.forgetPerson(person->uid);
    }

    const auto permit = m_guard.admit(*token, clientAddress);
    if (!permit) {
        m_metrics.countHeldBack(permit.error().status == 401   ? Metrics::HeldBack::RefusedLately
                                : permit.error().status == 429 ? Metrics::HeldBack::RateLimited
                                                               : Metrics::HeldBack::Busy);
        return tl::unexpected(permit.error());
    }
    const auto generation = m_cache.generation();
    auto lookup = m_identity.lookup(*token);
    switch (lookup.verdict) {
    case IdentityService::Verdict::Refused:
        m_metrics.countLookup(Metrics::Lookup::Refused);
        m_guard.refused(*token, *expiry);
        return signInAgain("invalid-token");
    case IdentityService::Verdict::Unavailable:
        m_metrics.countLookup(Metrics::Lookup::Unavailable);
        return refuse(503, "identity-unavailable", "Sign-in cannot be checked right now. Try again in a moment.");
    case IdentityService::Verdict::Accepted:
        m_metrics.countLookup(Metrics::Lookup::Accepted);
        break;
    }
    lookup.person.removalSeen = m_removed.latest(lookup.person.uid);
    // Only verified people are remembered: someone who has just verified their address must be seen as
    // verified on their very next request, not after the cache forgets them.
    if (lookup.person.emailVerified)
        m_cache.store(*token, lookup.person, *expiry, generation);
    else
        m_guard.unverified(*token, lookup.person, *expiry);
    return std::move(lookup.person);
}

void Authenticator::forget(const std::string &authorization) const
{
    if (const auto token = bearerToken(authorization))
        m_cache.forget(*token);
}

void Authenticator::forgetPerson(const std::string &uid) const
{
    m_cache.forgetPerson(uid);
}

} // namespace vaultserver
