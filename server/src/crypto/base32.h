// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vaultserver {

/// @brief RFC 4648 Base32 setup keys, held to the rules the client applies before it sends one.
class Base32
{
public:
    static constexpr std::size_t minLength = 16;
    static constexpr std::size_t maxLength = 128;

    /// @brief Why the key cannot be stored, as a sentence for the person; nothing when it is a valid key of
    /// 16 to 128 characters (upper case, optional "=" padding of the right length, zero trailing bits).
    [[nodiscard]] static std::optional<std::string> problem(std::string_view key);

    /// @brief The bytes of a key that has no problem; padding is ignored.
    static std::string decode(std::string_view key);
};

} // namespace vaultserver
