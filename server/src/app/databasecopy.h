// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tl/expected.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace vaultserver {

/// @brief `orvane-vault copy-database FROM TO`: moves a vault between stores (SQLite to PostgreSQL or back)
/// row by row. Sealed values are copied as they are, so the same key file opens the copy.
class DatabaseCopy
{
public:
    static constexpr const char *command = "copy-database";

    struct TableCount
    {
        std::string table;
        std::int64_t rows = 0;
    };

    /// @brief Brings both databases to this server's layout, refuses a target that holds anything, copies
    /// every table in one transaction on each side and compares the counts before committing. The rows of
    /// each table, or why nothing was copied.
    [[nodiscard]] static tl::expected<std::vector<TableCount>, std::string> copy(const std::string &from,
                                                                                 const std::string &to);

    /// @brief Copies the vault at @p from, as it is while its servers run (one snapshot), into a new SQLite
    /// file @p to that its owner alone may read, then opens that file again and checks every page and every
    /// table's rows. The database is not migrated: it must be at this server's layout. The rows of each
    /// table, or why there is no backup (a file begun is removed).
    [[nodiscard]] static tl::expected<std::vector<TableCount>, std::string> backUp(const std::string &from,
                                                                                   const std::string &to);

    /// @brief The command line: @p argv[0] is the command, then FROM and TO. Exit status 0, 1 (failed) or
    /// 2 (usage).
    static int run(int argc, char **argv);

    static constexpr const char *backupCommand = "backup";
    /// @brief `orvane-vault backup [--database PATH|URI] FILE`, the database by default the one
    /// ORVANE_VAULT_DATABASE names. Exit status 0, 1 (failed) or 2 (usage).
    static int runBackup(int argc, char **argv);
};

} // namespace vaultserver
