// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "person.h"
#include "records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vaultserver {

class Connection;
struct AccountAccess;

/// @brief The vault's activity log. An event is seen by the account's owner, and by its members for as
/// long as they are members.
class ActivityLog
{
public:
    static constexpr int latestCount = 60;

    /// @brief Adds an event inside the caller's transaction, so it is logged exactly when the change lands.
    static void record(Connection &connection, const AccountAccess &account, const Person &actor,
                       const std::string &action, std::int64_t now);

    /// @brief The person's latest events, newest first.
    static std::vector<ActivityEvent> latest(Connection &connection, const Person &person);
};

} // namespace vaultserver
