// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "person.h"
#include "records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vaultserver {

class Connection;
struct AccountAccess;

/// @brief The vault's activity log. The account's owner sees every event on it. A member sees, while a
/// member and from the moment they were given access, the events about the account itself and those about
/// themselves; what the owner does with other members, and what those members do, stays the owner's.
class ActivityLog
{
public:
    static constexpr int latestCount = 60;

    /// @brief Adds an event inside the caller's transaction, so it is logged exactly when the change lands.
    /// @p member: the one member the event is about (acted on, or acting); none when it is about the account
    /// itself and every member may see it.
    static void record(Connection &connection, const AccountAccess &account, const Person &actor,
                       const std::string &action, std::int64_t now, const std::optional<std::string> &member);

    /// @brief The person's latest events, newest first.
    static std::vector<ActivityEvent> latest(Connection &connection, const Person &person);
};

} // namespace vaultserver
