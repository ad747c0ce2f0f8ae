// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"
#include "core/person.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace vaultserver {

/// @brief Remembers people whose ID token the identity service confirmed, so that a burst of requests costs
/// one lookup. Bounded in size (least recently used first out) and in time: an entry lives for at most the
/// cache's lifetime and never past its token's own expiry. Keys are SHA-256 digests, not the tokens.
class TokenCache
{
public:
    TokenCache(std::size_t capacity, std::int64_t lifetimeMs, Clock clock);

    std::optional<Person> find(const std::string &token);
    /// @brief Remembers @p person unless forgetPerson() ran since @p generation was read: a lookup that was
    /// under way while a person was forgotten may vouch for someone who is gone.
    void store(const std::string &token, const Person &person, std::int64_t tokenExpiry, std::uint64_t generation);
    void forget(const std::string &token);
    /// @brief Drops every token of the person with @p uid, so each is checked afresh with the identity service.
    void forgetPerson(const std::string &uid);
    /// @brief To be read before asking the identity service, and handed to store() with its answer.
    std::uint64_t generation() const;

    std::size_t size() const;

private:
    struct Entry
    {
        Person person;
        std::int64_t until = 0;
        std::list<std::string>::iterator recency;
    };

    const std::size_t m_capacity;
    const std::int64_t m_lifetimeMs;
    const Clock m_clock;
    mutable std::mutex m_mutex;
    std::list<std::string> m_recency; ///< digests, most recently used first
    std::unordered_map<std::string, Entry> m_entries;
    std::uint64_t m_generation = 0; ///< forgetPerson() calls so far
};

} // namespace vaultserver
