// SPDX-License-Identifier: GPL-3.0-or-later
#include "totp.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

namespace vaultserver {

// Derives a time-based one-time code from the raw key bytes: the time becomes a period counter,
// whose HMAC-SHA-1 is cut down to a decimal code and returned with its expiry.
AccountCode Totp::at(const std::string &key, std::int64_t nowMs)
{
    const std::int64_t counter = nowMs / periodMs;
    std::array<unsigned char, 8> message{};
    // Big-endian, lowest byte last: counter 258 ends in the bytes 1, 2.
    for (int i = 7, shift = 0; i >= 0; --i, shift += 8)
        message[static_cast<std::size_t>(i)] = static_cast<unsigned char>((counter >> shift) & 0xFF);

    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int macLength = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), mac.data(),
              &macLength))
        throw std::runtime_error("HMAC-SHA-1 failed");

    // Dynamic truncation, RFC 4226 section 5.3.
    const unsigned offset = mac[macLength - 1] & 0x0F;
    // The offset is at most 15, so the last index read is 18, within SHA-1's 20 bytes.
    const std::uint32_t binary = (static_cast<std::uint32_t>(mac[offset] & 0x7F) << 24) |
                                 (static_cast<std::uint32_t>(mac[offset + 1]) << 16) |
                                 (static_cast<std::uint32_t>(mac[offset + 2]) << 8) | mac[offset + 3];
    std::string code = std::to_string(binary % 1'000'000);
    // to_string drops leading zeros; this restores them.
    code.insert(0, digits - code.size(), '0');
    // The expiry is the first millisecond of the next period.
    return {std::move(code), (counter + 1) * periodMs};
}

} // namespace vaultserver
