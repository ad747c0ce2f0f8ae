// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace vaultserver {

class Connection;

/// @brief Where the vault lives: a postgresql:// (or postgres://) URI names a PostgreSQL database, anything
/// else an SQLite file.
class DatabaseLocation
{
public:
    static bool isPostgres(const std::string &location);
    static std::unique_ptr<Connection> connect(const std::string &location);
    /// @brief Which store @p location is, for the operator's log: the SQLite file, or the PostgreSQL
    /// database with its host and role. Never a password, whether in the URI or its parameters.
    static std::string describe(const std::string &location);
};

} // namespace vaultserver
