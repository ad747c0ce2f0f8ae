// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/query.h"

// Adapts the Query interface to one SQLite statement, held for as long as the object lives.
// Callers bind, step, then read columns of the current row, and call reset() before binding again.
struct sqlite3;
struct sqlite3_stmt;

namespace vaultserver {

class SqliteStatementCache;

/// @brief A statement on loan from its connection's cache, given back when the query ends.
class SqliteQuery final : public Query
{
public:
    SqliteQuery(sqlite3 *db, SqliteStatementCache &statements, std::string_view sql);
    ~SqliteQuery() override;
    // A copy would give the same statement back to the cache twice.
    SqliteQuery(const SqliteQuery &) = delete;
    SqliteQuery &operator=(const SqliteQuery &) = delete;

    void reset() override;
    void bindText(int index, std::string_view text) override;
    void bindInteger(int index, std::int64_t number) override;
    void bindBlob(int index, std::string_view bytes) override;
    void bindNull(int index) override;
    bool step() override;
    bool isNull(int column) const override;
    std::string text(int column) const override;
    std::string blob(int column) const override;
    std::int64_t integer(int column) const override;

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_db;
    SqliteStatementCache &m_statements;
    // Finalizing it is left to the cache.
    sqlite3_stmt *m_statement;
};

} // namespace vaultserver
