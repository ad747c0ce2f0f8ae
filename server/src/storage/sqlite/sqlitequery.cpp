// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/sqlite/sqlitequery.h"

#include "storage/sqlite/sqlitefailure.h"
#include "storage/sqlite/sqlitestatementcache.h"

#include <sqlite3.h>

namespace vaultserver {

// Runs one prepared statement through the SQLite C API. The constructor takes it from the
// connection's cache, the binds fill its parameters, step() moves through its rows and the column
// readers copy values out of the current one. The destructor hands the statement back, so the
// cache and the connection must outlive the query. A bind or step that SQLite rejects ends in
// fail(), which throws.
SqliteQuery::SqliteQuery(sqlite3 *db, SqliteStatementCache &statements, std::string_view sql)
    : m_db(db), m_statements(statements), m_statement(statements.take(sql))
{
}

SqliteQuery::~SqliteQuery()
{
    m_statements.giveBack(m_statement);
}

void SqliteQuery::reset()
{
    // SQLite refuses to bind to a statement that has been stepped and not reset. Clearing then
    // leaves every parameter that is not bound again as NULL.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void SqliteQuery::bindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may be
    // gone by the time step() runs.
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail();
}

void SqliteQuery::bindInteger(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK)
        fail();
}

void SqliteQuery::bindBlob(int index, std::string_view bytes)
{
    if (sqlite3_bind_blob(m_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail();
}

void SqliteQuery::bindNull(int index)
{
    if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        fail();
}

bool SqliteQuery::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail();
}

bool SqliteQuery::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string SqliteQuery::text(int column) const
{
    // The pointer is fetched before the byte count because fetching may convert the value to UTF-8
    // and change its length. NULL reads as an empty string; isNull() tells the two apart.
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                 : std::string();
}

std::string SqliteQuery::blob(int column) const
{
    const auto *value = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    return value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                 : std::string();
}

std::int64_t SqliteQuery::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

void SqliteQuery::fail() const
{
    throw sqliteFailure(sqlite3_errmsg(m_db), sqlite3_extended_errcode(m_db));
}

} // namespace vaultserver
