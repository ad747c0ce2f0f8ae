// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/connection.h"
#include "storage/sqlite/sqlitestatementcache.h"

#include <memory>
#include <string>

struct sqlite3;

namespace vaultserver {

/// @brief One SQLite connection, set up the way the vault needs it: WAL journal, foreign keys enforced,
/// and a wait instead of an immediate failure while another connection writes.
class SqliteConnection final : public Connection
{
public:
    explicit SqliteConnection(const std::string &path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    Dialect dialect() const override { return Dialect::Sqlite; }
    void execute(const char *sql) override;
    std::unique_ptr<Query> prepare(std::string_view sql) override;
    void begin(TransactionKind kind) override;
    int schemaVersion() override;
    void setSchemaVersion(int version) override;
    bool reusable() const override;

private:
    sqlite3 *m_db = nullptr;
    std::unique_ptr<SqliteStatementCache> m_statements;
};

} // namespace vaultserver
