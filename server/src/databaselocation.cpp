// SPDX-License-Identifier: GPL-3.0-or-later
#include "databaselocation.h"

#include "postgresconnection.h"
#include "sqliteconnection.h"

namespace vaultserver {

// Chooses the store by the start of the location alone: a PostgreSQL scheme, matched
// case-sensitively, selects PostgreSQL, and everything else, even an empty text, goes to SQLite.
bool DatabaseLocation::isPostgres(const std::string &location)
{
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Connection> DatabaseLocation::connect(const std::string &location)
{
    if (isPostgres(location))
        return std::make_unique<PostgresConnection>(location);
    return std::make_unique<SqliteConnection>(location);
}

} // namespace vaultserver
