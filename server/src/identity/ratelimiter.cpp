// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/ratelimiter.h"

#include <algorithm>

namespace vaultserver {

// Refills buckets lazily: no timer runs, and take() works out what a bucket has gained since its
// last use, with one mutex guarding the whole map.
RateLimiter::RateLimiter(double burst, double perSecond, std::size_t keys, Clock clock)
    : m_burst(burst), m_perMs(perSecond / 1000), m_keys(keys), m_clock(std::move(clock))
{
}

double RateLimiter::refilled(const Bucket &bucket, std::int64_t now) const
{
    // At a burst of 20 and 5 per second, an empty bucket regains one token in 200 ms and stops at
    // 20 after 4 s.
    return std::min(m_burst, bucket.tokens + static_cast<double>(now - bucket.updated) * m_perMs);
}

bool RateLimiter::take(const std::string &key)
{
    const std::int64_t now = m_clock();
    const std::lock_guard lock(m_mutex);
    auto found = m_buckets.find(key);
    if (found == m_buckets.end()) {
        if (m_buckets.size() >= m_keys)
            std::erase_if(m_buckets, [&](const auto &entry) { return refilled(entry.second, now) >= m_burst; });
        if (m_buckets.size() >= m_keys)
            return false;
        found = m_buckets.emplace(key, Bucket{m_burst, now}).first;
    }
    Bucket &bucket = found->second;
    bucket.tokens = refilled(bucket, now);
    bucket.updated = now;
    // A refused call has already banked its fraction of a token, so frequent retries do not delay
    // the refill.
    if (bucket.tokens < 1)
        return false;
    bucket.tokens -= 1;
    return true;
}

} // namespace vaultserver
