// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace vaultserver {

/// @brief A verification code and the moment it stops being valid (ms since the Unix epoch).
struct AccountCode
{
    std::string code;
    std::int64_t expiresAt = 0;
};

/// @brief RFC 6238 time-based codes with the vault's only settings: HMAC-SHA-1, six digits, 30 seconds.
class Totp
{
public:
    static constexpr std::int64_t periodMs = 30'000;
    static constexpr int digits = 6;

    /// @brief The code of the period that holds @p nowMs, expiring at the end of that period.
    static AccountCode at(const std::string &key, std::int64_t nowMs);
};

} // namespace vaultserver
