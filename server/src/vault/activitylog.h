// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/person.h"
#include "vault/records.h"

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
    /// The most events one account keeps, its oldest going first: enough for any person's latest, and a
    /// bound on what a busy account, or a member bent on filling it, can make the database hold.
    static constexpr int keptPerAccount = 200;
    /// Copies of one account's code by one person within one code period make one event.
    static constexpr std::int64_t copyPeriodMs = 30'000;

    /// @brief Adds an event inside the caller's transaction, so it is logged exactly when the change lands.
    /// @p member: the one member the event is about (acted on, or acting); none when it is about the account
    /// itself and every member may see it.
    static void record(Connection &connection, const AccountAccess &account, const Person &actor,
                       const std::string &action, std::int64_t now, const std::optional<std::string> &member);

    /// @brief Logs a copy of the account's code by @p person, unless they already copied it in this code period.
    static void recordCopy(Connection &connection, const AccountAccess &account, const Person &person,
                           std::int64_t now);

    /// @brief The person's latest events, newest first.
    static std::vector<ActivityEvent> latest(Connection &connection, const Person &person);
};

} // namespace vaultserver
