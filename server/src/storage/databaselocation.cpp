// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/databaselocation.h"

#include "storage/postgres/postgresconnection.h"
#include "storage/sqlite/sqliteconnection.h"

namespace vaultserver {

// Chooses the store by the location's prefix alone: connect() and describe() both ask
// isPostgres(), so the log names the kind of store that is opened. The match is case-sensitive,
// and an empty location counts as SQLite.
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

std::string DatabaseLocation::describe(const std::string &location)
{
    if (!isPostgres(location))
        return "the SQLite file " + location;
    return PostgresConnection::describe(location);
}

} // namespace vaultserver
