// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vaultserver {

/// @brief The claims of an ID token (a JWT) that the server reads without checking its signature: the identity
/// service checks the token; the claims only bound how long the server may trust that check and which project
/// the token says it is for. The payload is read once for all of them, as every request brings a token.
class TokenClaims
{
public:
    /// @brief The claims of @p token; nothing when the text is not a JWT whose payload is a JSON object.
    static std::optional<TokenClaims> read(std::string_view token);

    /// @brief The "exp" claim in milliseconds since the Unix epoch; nothing when it is not a positive integer.
    std::optional<std::int64_t> expiry() const { return m_expiry; }

    /// @brief Whether the token says it was issued by Firebase Authentication for @p projectId: its "aud" is
    /// the project id and its "iss" https://securetoken.google.com/<project id>.
    bool issuedFor(std::string_view projectId) const;

private:
    std::optional<std::int64_t> m_expiry;
    std::string m_audience;
    std::string m_issuer;
};

} // namespace vaultserver
