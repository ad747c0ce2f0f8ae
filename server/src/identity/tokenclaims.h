// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace vaultserver {

/// @brief Reads the expiry claim of an ID token (a JWT) without checking its signature: the identity service
/// checks the token; the claim only bounds how long the server may trust that check.
class TokenClaims
{
public:
    /// @brief The "exp" claim in milliseconds since the Unix epoch; nothing when the text is not a JWT with a
    /// numeric "exp".
    static std::optional<std::int64_t> expiry(std::string_view token);

    /// @brief Whether the token says it was issued by Firebase Authentication for @p projectId: its "aud" is
    /// the project id and its "iss" https://securetoken.google.com/<project id>.
    static bool issuedFor(std::string_view token, std::string_view projectId);

private:
    /// @brief The claims of a JWT, undecoded signature aside; nothing when the text is not one.
    static std::optional<nlohmann::json> claims(std::string_view token);
};

} // namespace vaultserver
