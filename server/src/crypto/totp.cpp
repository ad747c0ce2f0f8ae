// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/totp.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace vaultserver {

namespace {

using MacContext = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;

// HMAC-SHA-1 fetched once, in a context that every code copies: naming the MAC and its digest on every
// call looks both up again under the library's locks, which cost more than the code itself.
const EVP_MAC_CTX &hmacSha1()
{
    // Runs on first use only; if it throws, the static stays uninitialised and the next call tries
    // again. The prototype carries the digest but no key.
    static const MacContext prototype = [] {
        // The context holds its own reference to the MAC, so this handle can go when the lambda
        // ends.
        const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                                    &EVP_MAC_free);
        MacContext context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr, &EVP_MAC_CTX_free);
        char digest[] = "SHA1";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
        if (!context || EVP_MAC_CTX_set_params(context.get(), params) != 1)
            throw std::runtime_error("HMAC-SHA-1 is unavailable");
        return context;
    }();
    return *prototype;
}

} // namespace

// Keys a private copy of the prototype, authenticates the period number with it and cuts the
// result down to six digits. The prototype itself is never changed, so no key passes from one call
// to the next.
AccountCode Totp::at(const std::string &key, std::int64_t nowMs)
{
    // At 59'000 ms the counter is 1, and the code expires at 60'000.
    const std::int64_t counter = nowMs / periodMs;
    std::array<unsigned char, 8> message{};
    // Writes the counter big-endian, lowest byte last, whatever the machine's own byte order.
    for (int i = 7, shift = 0; i >= 0; --i, shift += 8)
        message[static_cast<std::size_t>(i)] = static_cast<unsigned char>((counter >> shift) & 0xFF);

    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    std::size_t macLength = 0;
    const MacContext context(EVP_MAC_CTX_dup(&hmacSha1()), &EVP_MAC_CTX_free);
    if (!context ||
        EVP_MAC_init(context.get(), reinterpret_cast<const unsigned char *>(key.data()), key.size(), nullptr) != 1 ||
        EVP_MAC_update(context.get(), message.data(), message.size()) != 1 ||
        EVP_MAC_final(context.get(), mac.data(), &macLength, mac.size()) != 1)
        throw std::runtime_error("HMAC-SHA-1 failed");

    // Dynamic truncation, RFC 4226 section 5.3.
    const unsigned offset = mac[macLength - 1] & 0x0F;
    // The offset is at most 15, so the four bytes end by index 18, within SHA-1's 20. Masking the
    // top bit leaves a 31-bit number.
    const std::uint32_t binary = (static_cast<std::uint32_t>(mac[offset] & 0x7F) << 24) |
                                 (static_cast<std::uint32_t>(mac[offset + 1]) << 16) |
                                 (static_cast<std::uint32_t>(mac[offset + 2]) << 8) | mac[offset + 3];
    std::string code = std::to_string(binary % 1'000'000);
    // to_string drops leading zeros: 42 gets four back and becomes "000042". The modulus must
    // match digits, or this subtraction could wrap.
    code.insert(0, digits - code.size(), '0');
    return {std::move(code), (counter + 1) * periodMs};
}

} // namespace vaultserver
