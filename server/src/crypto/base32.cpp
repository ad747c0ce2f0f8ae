// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/base32.h"

namespace vaultserver {

namespace {

// Checks setup keys and turns them into bytes, five bits a character, highest bits first. A
// character's value is its position in this string, so the order must not change. Decoding relies
// on the check having passed, because it stops silently at the first character outside the
// alphabet.
constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr std::size_t maxPadding = 6;

int valueOf(char c)
{
    const auto at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::optional<std::string> Base32::problem(std::string_view key)
{
    const auto bodyEnd = key.find_last_not_of('=') + 1; // 0 when the key is empty or all padding
    const std::string_view body = key.substr(0, bodyEnd);
    const std::size_t padding = key.size() - body.size();
    if (body.empty() || padding > maxPadding || body.find_first_not_of(alphabet) != std::string_view::npos)
        return "Use a valid Base32 setup key (letters A–Z and digits 2–7).";

    // A Base32 text cannot end after 1, 3 or 6 characters of a group of eight.
    const std::size_t remainder = body.size() % 8;
    if (body.size() < minLength || body.size() > maxLength || remainder == 1 || remainder == 3 || remainder == 6)
        return "Use a valid Base32 setup key between 16 and 128 characters.";

    // Bits beyond the last whole byte must be zero: 18 characters carry 90 bits, 11 bytes and 2
    // spare, so the last character's two low bits are tested.
    const int spareBits = static_cast<int>(body.size() * 5 % 8);
    if (spareBits != 0 && (valueOf(body.back()) & ((1 << spareBits) - 1)) != 0)
        return "The setup key has invalid Base32 padding bits. Check the full key.";

    // Padding may be left out, but if present it must fill the group: 18 characters need exactly
    // 6.
    if (padding > 0 && (key.size() % 8 != 0 || padding != (8 - remainder) % 8))
        return "The setup key has invalid Base32 padding.";
    return std::nullopt;
}

std::string Base32::decode(std::string_view key)
{
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : key) {
        const int value = valueOf(c);
        if (value < 0)
            break;
        // At most 12 bits are pending after this step; older ones may fall off the top.
        buffer = (buffer << 5) | static_cast<unsigned>(value);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return bytes;
}

} // namespace vaultserver
