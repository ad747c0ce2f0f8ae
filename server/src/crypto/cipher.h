// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vaultserver {

/// @brief AES-256-GCM sealing of the values the vault keeps secret (setup keys, stored credentials).
///
/// Every value gets a fresh random nonce, and the context (which field of which record) is bound as
/// associated data, so a sealed value moved to another record or field no longer opens.
class Cipher
{
public:
    static constexpr std::size_t keySize = 32;

    /// @brief @p key must hold exactly keySize bytes.
    explicit Cipher(std::string key);
    ~Cipher();
    Cipher(const Cipher &) = delete;
    Cipher &operator=(const Cipher &) = delete;

    /// @brief Version byte, nonce, ciphertext and authentication tag in one blob.
    std::string seal(std::string_view plaintext, std::string_view context) const;

    /// @brief The plaintext, or nothing when the blob was altered, sealed with another key or for another
    /// context.
    [[nodiscard]] std::optional<std::string> open(std::string_view sealed, std::string_view context) const;

private:
    std::string m_key;
};

} // namespace vaultserver
