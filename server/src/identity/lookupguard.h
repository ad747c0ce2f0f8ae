// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "core/clock.h"
#include "core/person.h"
#include "identity/ratelimiter.h"
#include "identity/tokencache.h"

#include <semaphore>
#include <string>
#include <utility>

namespace vaultserver {

/// @brief Keeps tokens that are not remembered from reaching the identity service too often: each such
/// token is a look-up that holds a request thread and spends the identity project's quota. A refused token
/// is refused again from memory; look-ups run a few at a time; each client address, and each person whose
/// address is not verified yet (whose tokens are never remembered), may cause only so many.
class LookupGuard
{
public:
    /// @brief Held for the duration of one look-up.
    class Permit
    {
    public:
        explicit Permit(std::counting_semaphore<> &slots) : m_slots(&slots) {}
        Permit(Permit &&other) noexcept : m_slots(std::exchange(other.m_slots, nullptr)) {}
        Permit &operator=(Permit &&) = delete;
        ~Permit();

    private:
        std::counting_semaphore<> *m_slots;
    };

    explicit LookupGuard(Clock clock);

    /// @brief A permit to look @p token up for a request from @p clientAddress, or the answer instead: 401
    /// for a token refused lately, 429 when the address or the token's unverified person has asked too
    /// often, 503 when every look-up slot is taken.
    [[nodiscard]] Outcome<Permit> admit(const std::string &token, const std::string &clientAddress);

    /// @brief The identity service refused @p token: it is refused from memory until @p tokenExpiry, or for a
    /// minute at most.
    void refused(const std::string &token, std::int64_t tokenExpiry);
    /// @brief @p token belongs to @p person, whose address is not verified: their next look-ups count
    /// against them, although each is still made, so a verification shows at once.
    void unverified(const std::string &token, const Person &person, std::int64_t tokenExpiry);

private:
    TokenCache m_refused;    ///< tokens only; the person stored is empty
    TokenCache m_unverified; ///< whose the token is, not what they may do
    RateLimiter m_byAddress;
    RateLimiter m_byPerson;
    std::counting_semaphore<> m_slots;
};

} // namespace vaultserver
