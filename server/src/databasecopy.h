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
    static tl::expected<std::vector<TableCount>, std::string> copy(const std::string &from, const std::string &to);

    /// @brief The command line: @p argv[0] is the command, then FROM and TO. Exit status 0, 1 (failed) or
    /// 2 (usage).
    static int run(int argc, char **argv);
};

} // namespace vaultserver
