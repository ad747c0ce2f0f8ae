// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crypto/totp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vaultserver {

// The records that cross the HTTP interface, in the vault's own terms. jsonrecords.h gives their wire form.

enum class AccessLevel {
    Tokens, ///< codes only
    Both,   ///< codes and the stored credentials
};

/// @brief The validated body of an add request; the fixed code settings are checked, not kept.
struct NewAccount
{
    std::string name;
    std::string login;
    std::string secret; ///< Base32 as sent
    std::string category;
};

struct AccessGrant
{
    std::string email;
    AccessLevel access = AccessLevel::Tokens;
};

struct CredentialDecision
{
    std::string email;
    bool approve = false;
};

struct StoredCredentials
{
    std::string username;
    std::string password;
    std::string notes;
};

/// @brief One account as the signed-in person may see it.
struct AccountView
{
    std::string id;
    std::string name;
    std::string login;
    std::string category;
    bool shared = false;
    std::string owner; ///< only on accounts shared with the person
    std::vector<std::string> members;
    std::vector<std::string> credentialMembers;
    std::vector<std::string> credentialRequests;
    bool hasCredentials = false;
    bool canViewCredentials = false;
    bool credentialsRequested = false;
    /// Present when codes were asked for; empty when the setup key could not be opened.
    std::optional<std::optional<AccountCode>> code;
};

struct ActivityEvent
{
    std::string id;
    std::string action;
    std::string account;
    std::string actor;
    std::int64_t created = 0;
};

} // namespace vaultserver
