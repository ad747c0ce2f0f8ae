// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/databaselocation.h"

#include "storage/postgres/postgresconnection.h"
#include "storage/sqlite/sqliteconnection.h"

#include <libpq-fe.h>

#include <map>

namespace vaultserver {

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
    // libpq's own reading of the URI, so that what is named is what it connects to.
    PQconninfoOption *options = PQconninfoParse(location.c_str(), nullptr);
    if (!options)
        return "a PostgreSQL database";
    std::map<std::string, std::string> given;
    for (const PQconninfoOption *option = options; option->keyword; ++option) {
        if (option->val && *option->val)
            given[option->keyword] = option->val;
    }
    PQconninfoFree(options);
    std::string text = "the PostgreSQL database " + (given.count("dbname") ? given["dbname"] : std::string("(default)"));
    if (given.count("host"))
        text += " on " + given["host"] + (given.count("port") ? ":" + given["port"] : std::string());
    if (given.count("user"))
        text += " as " + given["user"];
    return text;
}

} // namespace vaultserver
