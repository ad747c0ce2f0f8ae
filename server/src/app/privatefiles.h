// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vaultserver {

/// @brief Files the server makes are its user's alone: the database, its journals and the key file hold
/// addresses, names, logins, events and the key itself.
class PrivateFiles
{
public:
    /// @brief Every file this process creates from now on gets no group or other permissions.
    static void createOwnerOnly();

    /// @brief Takes group and other permissions away from the database at @p databasePath and its journals,
    /// where they exist: SQLite gives new journals the database file's own mode. Throws DatabaseError when
    /// it cannot.
    static void restrictDatabase(const std::string &databasePath);
};

} // namespace vaultserver
