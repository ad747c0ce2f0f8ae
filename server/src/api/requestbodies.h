// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apierror.h"
#include "vault/records.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace vaultserver {

/// @brief Reads and checks the request bodies with the rules the client applies before sending them; each
/// refusal is a 400 with a sentence naming the first broken rule.
class RequestBodies
{
public:
    static constexpr std::size_t maxNameLength = 60;
    static constexpr std::size_t maxLoginLength = 255;
    static constexpr std::size_t maxEmailLength = 254;
    static constexpr std::size_t maxUsernameLength = 255;
    static constexpr std::size_t maxPasswordLength = 1024;
    static constexpr std::size_t maxNotesLength = 4000;

    /// @brief The body as a JSON object; malformed JSON and any other JSON value are refused.
    [[nodiscard]] static Outcome<nlohmann::json> object(const std::string &body);

    [[nodiscard]] static Outcome<NewAccount> newAccount(const nlohmann::json &body);
    [[nodiscard]] static Outcome<AccessGrant> accessGrant(const nlohmann::json &body);
    /// @brief The address of an AccessRevoke.
    [[nodiscard]] static Outcome<std::string> accessRevoke(const nlohmann::json &body);
    [[nodiscard]] static Outcome<CredentialDecision> credentialDecision(const nlohmann::json &body);
    [[nodiscard]] static Outcome<StoredCredentials> storedCredentials(const nlohmann::json &body);
};

} // namespace vaultserver
