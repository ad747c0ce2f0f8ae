// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

namespace vaultserver {

class Query;

/// @brief The SQL a connection speaks where the two stores differ (column types, the schema version).
enum class Dialect {
    Sqlite,
    Postgres,
};

enum class TransactionKind {
    Read,  ///< a consistent snapshot for a multi-query read
    Write, ///< the one writer at a time, taken at once, so two writers never deadlock upgrading their locks
};

/// @brief One connection to the vault's database, SQLite's file or a PostgreSQL server: the storage
/// interface every vault operation works through.
class Connection
{
public:
    virtual ~Connection() = default;

    virtual Dialect dialect() const = 0;
    /// @brief Runs statements that take no parameters and return no rows.
    virtual void execute(const char *sql) = 0;
    /// @brief A statement whose parameters are written `?` (in order) or `?N` (the Nth).
    virtual std::unique_ptr<Query> prepare(std::string_view sql) = 0;
    virtual void begin(TransactionKind kind) = 0;
    /// @brief The layout version the database records; 0 for a new one.
    virtual int schemaVersion() = 0;
    virtual void setSchemaVersion(int version) = 0;
    /// @brief False once the connection cannot serve another request (its server went away, or a
    /// transaction could not be ended), so that the pool drops it instead of lending it again.
    virtual bool reusable() const = 0;
};

} // namespace vaultserver
