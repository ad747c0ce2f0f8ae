// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/tokencache.h"

#include <openssl/sha.h>

#include <algorithm>

namespace vaultserver {

namespace {

// Pairs a hash map from digest to entry with a list of the same digests in order of use. Each
// entry holds the iterator of its list node, so the two must change together under the mutex. A
// caller reads generation(), asks the identity service, then calls store(), which drops the answer
// if forgetPerson() ran in between.
std::string digest(const std::string &token)
{
    std::string hash(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char *>(token.data()), token.size(),
           reinterpret_cast<unsigned char *>(hash.data()));
    return hash;
}

} // namespace

TokenCache::TokenCache(std::size_t capacity, std::int64_t lifetimeMs, Clock clock)
    : m_capacity(capacity), m_lifetimeMs(lifetimeMs), m_clock(std::move(clock))
{
}

std::optional<Person> TokenCache::find(const std::string &token)
{
    const std::string key = digest(token);
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return std::nullopt;
    // Expired entries leave only when looked up, evicted or forgotten, so size() may still count
    // them.
    if (found->second.until <= m_clock()) {
        m_recency.erase(found->second.recency);
        m_entries.erase(found);
        return std::nullopt;
    }
    // Splicing moves the node without invalidating the iterator kept in the entry.
    m_recency.splice(m_recency.begin(), m_recency, found->second.recency);
    return found->second.person;
}

void TokenCache::store(const std::string &token, const Person &person, std::int64_t tokenExpiry,
                       std::uint64_t generation)
{
    if (m_capacity == 0)
        return;
    const std::int64_t now = m_clock();
    // With a lifetime of 60 s, a token expiring in 20 s is kept for 20 s; one already expired is
    // not stored.
    const std::int64_t until = std::min(now + m_lifetimeMs, tokenExpiry);
    if (until <= now)
        return;
    std::string key = digest(token);
    const std::lock_guard lock(m_mutex);
    // Compared under the lock that forgetPerson() holds while it counts and scans, so no stale
    // answer can slip in after the scan.
    if (generation != m_generation)
        return;
    // Replacing the old entry first means a token stored again in a full cache evicts no other.
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        m_recency.erase(found->second.recency);
        m_entries.erase(found);
    }
    if (m_entries.size() >= m_capacity) {
        m_entries.erase(m_recency.back());
        m_recency.pop_back();
    }
    m_recency.push_front(key);
    m_entries.emplace(std::move(key), Entry{person, until, m_recency.begin()});
}

void TokenCache::forget(const std::string &token)
{
    const std::string key = digest(token);
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_entries.find(key); found != m_entries.end()) {
        m_recency.erase(found->second.recency);
        m_entries.erase(found);
    }
}

void TokenCache::forgetPerson(const std::string &uid)
{
    const std::lock_guard lock(m_mutex);
    // Counted even when nothing matches, since a lookup still under way has no entry to find yet.
    ++m_generation;
    // A scan of at most the capacity, once per deleted account: not worth an index by uid.
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry->second.person.uid == uid) {
            m_recency.erase(entry->second.recency);
            entry = m_entries.erase(entry);
        } else {
            ++entry;
        }
    }
}

std::uint64_t TokenCache::generation() const
{
    const std::lock_guard lock(m_mutex);
    return m_generation;
}

std::size_t TokenCache::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.size();
}

} // namespace vaultserver
