// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/lookupguard.h"

namespace vaultserver {

namespace {

constexpr std::size_t rememberedTokens = 10'000;
constexpr std::int64_t rememberedMs = 60'000;
constexpr std::size_t limitedKeys = 10'000;
// A client signs in with one look-up and is then remembered; these leave room for a household behind one
// address and for someone waiting for their verification mail, and little for anything else.
constexpr double addressBurst = 20;
constexpr double addressPerSecond = 5;
constexpr double personBurst = 10;
constexpr double personPerSecond = 1;
// Fewer than the HTTP library's request threads, so look-ups can never hold all of them.
constexpr std::ptrdiff_t concurrentLookups = 4;

} // namespace

LookupGuard::Permit::~Permit()
{
    if (m_slots)
        m_slots->release();
}

LookupGuard::LookupGuard(Clock clock)
    : m_refused(rememberedTokens, rememberedMs, clock), m_unverified(rememberedTokens, rememberedMs, clock),
      m_byAddress(addressBurst, addressPerSecond, limitedKeys, clock),
      m_byPerson(personBurst, personPerSecond, limitedKeys, clock), m_slots(concurrentLookups)
{
}

Outcome<LookupGuard::Permit> LookupGuard::admit(const std::string &token, const std::string &clientAddress)
{
    if (m_refused.find(token))
        return refuse(401, "invalid-token", "Sign in again to continue.");
    const auto person = m_unverified.find(token);
    if ((person && !m_byPerson.take(person->uid)) || !m_byAddress.take(clientAddress))
        return refuse(429, "too-many-requests", "Too many sign-in checks. Try again in a moment.");
    if (!m_slots.try_acquire())
        return refuse(503, "identity-busy", "Sign-in cannot be checked right now. Try again in a moment.");
    return Permit(m_slots);
}

void LookupGuard::refused(const std::string &token, std::int64_t tokenExpiry)
{
    m_refused.store(token, Person{}, tokenExpiry, m_refused.generation());
}

void LookupGuard::unverified(const std::string &token, const Person &person, std::int64_t tokenExpiry)
{
    m_unverified.store(token, person, tokenExpiry, m_unverified.generation());
}

} // namespace vaultserver
