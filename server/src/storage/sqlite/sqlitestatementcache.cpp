// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/sqlite/sqlitestatementcache.h"

#include "storage/sqlite/sqlitefailure.h"

#include <sqlite3.h>

#include <utility>

namespace vaultserver {

namespace {

// The vault's statements are fixed texts, far fewer than this; the bound only guards against a caller that
// builds its text from data.
constexpr std::size_t maxKept = 256;

} // namespace

SqliteStatementCache::SqliteStatementCache(sqlite3 *db) : m_db(db) {}

SqliteStatementCache::~SqliteStatementCache()
{
    for (const auto &[text, statement] : m_kept)
        sqlite3_finalize(statement);
}

sqlite3_stmt *SqliteStatementCache::take(std::string_view sql)
{
    if (const auto kept = m_kept.find(sql); kept != m_kept.end() && kept->second)
        return std::exchange(kept->second, nullptr);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        throw sqliteFailure(sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
    return statement;
}

void SqliteStatementCache::giveBack(sqlite3_stmt *statement)
{
    // A failed run's error was reported by its step already; reset repeats it.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    const std::string_view text = sqlite3_sql(statement);
    if (const auto kept = m_kept.find(text); kept != m_kept.end()) {
        if (!kept->second) {
            kept->second = statement;
            return;
        }
    } else if (m_kept.size() < maxKept) {
        m_kept.emplace(text, statement);
        return;
    }
    sqlite3_finalize(statement);
}

} // namespace vaultserver
