// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace vaultserver {

class Connection;

/// @brief The database layout, versioned (SQLite's user_version, PostgreSQL's schema_version table) and brought up to
/// date step by step.
class Schema
{
public:
    /// @brief Applies every migration the database has not seen yet, each in its own transaction. Throws a
    /// DatabaseError for a database written by a newer server, which this one must not touch.
    static void migrate(Connection &connection) { migrate(connection, currentVersion()); }
    /// @brief Brings the database up to @p target only: what a database of an older server looks like.
    static void migrate(Connection &connection, int target) { migrate(connection, target, {}); }

    /// @brief Told before a migration runs: the version it starts from and what it changes.
    using Announce = std::function<void(int fromVersion, const char *summary)>;
    /// @brief As migrate(), telling @p announce of each migration before it runs.
    static void migrate(Connection &connection, int target, const Announce &announce);

    static int currentVersion();
};

} // namespace vaultserver
