// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/clock.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vaultserver {

/// @brief A token bucket per key (a client address, a person): @p burst at once, then @p perSecond. Holds at
/// most @p keys buckets; when full, the buckets that have refilled are dropped, since a full bucket is what
/// a new key gets anyway, and if none has, the new key is refused rather than an old limit forgotten.
class RateLimiter
{
public:
    RateLimiter(double burst, double perSecond, std::size_t keys, Clock clock);

    /// @brief Takes one from @p key's bucket; false when it is empty.
    bool take(const std::string &key);

private:
    struct Bucket
    {
        double tokens = 0;
        std::int64_t updated = 0;
    };
    double refilled(const Bucket &bucket, std::int64_t now) const;

    const double m_burst;
    const double m_perMs;
    const std::size_t m_keys;
    const Clock m_clock;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

} // namespace vaultserver
