// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/sqlite/sqliteconnection.h"

#include "storage/databaseerror.h"
#include "storage/sqlite/sqlitefailure.h"
#include "storage/sqlite/sqlitequery.h"

#include <sqlite3.h>

#include <cstring>

namespace vaultserver {

namespace {

constexpr int busyTimeoutMs = 5000;

} // namespace

SqliteConnection::SqliteConnection(const std::string &path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int code = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr); code != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw sqliteFailure("cannot open the database " + path + ": " + reason, code);
    }
    m_statements = std::make_unique<SqliteStatementCache>(m_db);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    sqlite3_extended_result_codes(m_db, 1);
    // FULL: in WAL mode NORMAL leaves the last commits to a later checkpoint's sync, so a power loss could
    // take back a change the client was told had been made.
    try {
        execute("PRAGMA journal_mode = WAL; PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL;");
    } catch (const DatabaseError &error) {
        // The first read of the file: where a damaged or foreign file shows, so say which file it was.
        m_statements.reset();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw DatabaseError("cannot use the database " + path + ": " + error.what(), error.fault());
    }
}

SqliteConnection::~SqliteConnection()
{
    m_statements.reset();
    sqlite3_close_v2(m_db);
}

void SqliteConnection::execute(const char *sql)
{
    // A single statement, such as every transaction's BEGIN and COMMIT, is kept prepared like any query;
    // scripts of several go through sqlite3_exec.
    if (!std::strchr(sql, ';')) {
        SqliteQuery statement(m_db, *m_statements, sql);
        while (statement.step()) {
        }
        return;
    }
    char *message = nullptr;
    if (const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, &message); code != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw sqliteFailure(reason, code);
    }
}

std::unique_ptr<Query> SqliteConnection::prepare(std::string_view sql)
{
    return std::make_unique<SqliteQuery>(m_db, *m_statements, sql);
}

void SqliteConnection::begin(TransactionKind kind)
{
    // IMMEDIATE takes the file's one write lock at once; other processes on the file wait for it too.
    execute(kind == TransactionKind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

int SqliteConnection::schemaVersion()
{
    SqliteQuery query(m_db, *m_statements, "PRAGMA user_version");
    return query.step() ? static_cast<int>(query.integer(0)) : 0;
}

void SqliteConnection::setSchemaVersion(int version)
{
    execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

bool SqliteConnection::reusable() const
{
    return sqlite3_get_autocommit(m_db) != 0;
}

} // namespace vaultserver
