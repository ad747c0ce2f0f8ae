// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace vaultserver {

/// @brief The statements one SQLite connection has prepared, kept for the next request that runs the same
/// text. Preparing costs more than running most of the vault's queries, and its parser's allocations were a
/// large share of a busy server's time.
class SqliteStatementCache
{
public:
    explicit SqliteStatementCache(sqlite3 *db);
    ~SqliteStatementCache();
    SqliteStatementCache(const SqliteStatementCache &) = delete;
    SqliteStatementCache &operator=(const SqliteStatementCache &) = delete;

    /// @brief A statement for @p sql with nothing bound: the kept one, or a new one while that is in use.
    /// @throws DatabaseError when SQLite cannot prepare it.
    sqlite3_stmt *take(std::string_view sql);
    /// @brief Resets @p statement and keeps it for the next take() of its text.
    void giveBack(sqlite3_stmt *statement);

private:
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    sqlite3 *m_db;
    /// By the statement's text; null while the kept statement is taken.
    std::unordered_map<std::string, sqlite3_stmt *, TextHash, std::equal_to<>> m_kept;
};

} // namespace vaultserver
