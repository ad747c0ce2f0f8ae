// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/tokenclaims.h"

#include <nlohmann/json.hpp>

#include <string>

namespace vaultserver {

namespace {

// Splits a token at its two dots, decodes only the middle part and keeps three claims from its
// JSON. A token that is too long, wrongly divided or undecodable yields nothing. A missing or
// mistyped claim only leaves its field empty, and without an audience or issuer issuedFor()
// answers false.
constexpr std::size_t maxTokenLength = 8192;

std::optional<std::string> base64UrlDecode(std::string_view text)
{
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const auto value = alphabet.find(c);
        if (value == std::string_view::npos)
            return std::nullopt;
        // At most 12 bits are pending here; older ones shift out of the unsigned buffer
        // harmlessly.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Leftover bits are dropped: two characters carry 12 bits, giving one byte and 4 spare.
    return bytes;
}

} // namespace

std::optional<TokenClaims> TokenClaims::read(std::string_view token)
{
    if (token.size() > maxTokenLength)
        return std::nullopt;
    const auto firstDot = token.find('.');
    // Without a first dot, npos + 1 would wrap to 0 and search from the start.
    const auto secondDot = token.find('.', firstDot == std::string_view::npos ? firstDot : firstDot + 1);
    if (firstDot == std::string_view::npos || secondDot == std::string_view::npos ||
        token.find('.', secondDot + 1) != std::string_view::npos)
        return std::nullopt;

    const auto payload = base64UrlDecode(token.substr(firstDot + 1, secondDot - firstDot - 1));
    if (!payload)
        return std::nullopt;
    // With exceptions off, malformed JSON gives a discarded value, which is_object() rejects.
    const auto claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!claims.is_object())
        return std::nullopt;

    TokenClaims read;
    if (const auto exp = claims.find("exp"); exp != claims.end() && exp->is_number_integer()) {
        const auto seconds = exp->get<std::int64_t>();
        // The upper bound keeps the conversion to milliseconds from overflowing.
        if (seconds > 0 && seconds <= INT64_MAX / 1000)
            read.m_expiry = seconds * 1000;
    }
    const auto text = [&claims](const char *name) {
        const auto found = claims.find(name);
        return found != claims.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    read.m_audience = text("aud");
    read.m_issuer = text("iss");
    return read;
}

bool TokenClaims::issuedFor(std::string_view projectId) const
{
    return !projectId.empty() && m_audience == projectId &&
           m_issuer == "https://securetoken.google.com/" + std::string(projectId);
}

} // namespace vaultserver
