// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/randomid.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace vaultserver {

// Draws 16 bytes from OpenSSL's generator and writes each as two hex digits, high half first; a
// failed draw throws instead of yielding a predictable id.
std::string randomId()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the random generator failed");
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        // 0xA7 becomes "a7".
        id.push_back(hex[byte >> 4]);
        id.push_back(hex[byte & 0x0F]);
    }
    return id;
}

} // namespace vaultserver
