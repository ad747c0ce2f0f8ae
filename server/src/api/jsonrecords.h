// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/person.h"
#include "vault/records.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace vaultserver {

/// @brief The wire form of the records: exactly the member names the client reads.
class JsonRecords
{
public:
    static nlohmann::json account(const AccountView &account);
    static nlohmann::json accounts(const std::vector<AccountView> &accounts);
    static nlohmann::json code(const AccountCode &code);
    static nlohmann::json credentialsReply(const std::optional<StoredCredentials> &credentials);
    static nlohmann::json events(const std::vector<ActivityEvent> &events);
    /// @brief The session reply, merged by the client over its identity session.
    static nlohmann::json person(const Person &person);
};

} // namespace vaultserver
