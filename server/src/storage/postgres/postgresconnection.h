// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/connection.h"
#include "storage/postgres/postgresstatements.h"

#include <memory>
#include <string>

struct pg_conn;

namespace vaultserver {

/// @brief One connection to a PostgreSQL database given by a postgresql:// URI (libpq's own settings,
/// such as PGPASSWORD or ~/.pgpass, fill in what the URI leaves out). Several servers may share the
/// database: writers take one database-wide lock, as SQLite's writers take the file's.
class PostgresConnection final : public Connection
{
public:
    explicit PostgresConnection(const std::string &uri);
    /// @brief The database @p uri names, with its host and role, for the operator's log; never a password,
    /// whether in the URI or its parameters.
    static std::string describe(const std::string &uri);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection &) = delete;
    PostgresConnection &operator=(const PostgresConnection &) = delete;

    Dialect dialect() const override { return Dialect::Postgres; }
    void execute(const char *sql) override;
    std::unique_ptr<Query> prepare(std::string_view sql) override;
    void begin(TransactionKind kind) override;
    int schemaVersion() override;
    void setSchemaVersion(int version) override;
    bool reusable() const override;

private:
    pg_conn *m_db = nullptr;
    std::unique_ptr<PostgresStatements> m_statements;
};

} // namespace vaultserver
