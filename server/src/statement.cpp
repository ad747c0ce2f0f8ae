// SPDX-License-Identifier: GPL-3.0-or-later
#include "statement.h"

#include "connection.h"
#include "databaseerror.h"

#include <sqlite3.h>

namespace vaultserver {

Statement::Statement(Connection &connection, std::string_view sql) : m_connection(connection)
{
    // The length is passed because a string_view need not end in a null byte. With no tail pointer
    // requested, SQL after the first statement would be ignored.
    if (sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr) !=
        SQLITE_OK)
        fail();
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::resetBindings()
{
    // SQLite refuses to bind to a statement that has been stepped and not reset. A reset keeps the
    // old values, so they are cleared separately, and a parameter left unbound is NULL.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void Statement::bindOne(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before step()
    // runs.
    if (sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail();
}

void Statement::bindOne(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(m_statement, index, number) != SQLITE_OK)
        fail();
}

void Statement::bindOne(int index, Blob blob)
{
    if (sqlite3_bind_blob(m_statement, index, blob.bytes.data(), static_cast<int>(blob.bytes.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
}

void Statement::bindOne(int index, const std::optional<std::string> &text)
{
    if (text)
        bindOne(index, *text);
    else if (sqlite3_bind_null(m_statement, index) != SQLITE_OK)
        fail();
}

bool Statement::step()
{
    // Anything but a row or the normal end, a busy database or a broken constraint for instance,
    // leaves through fail() as an exception.
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail();
}

void Statement::run()
{
    while (step()) {
    }
}

std::string Statement::text(int column) const
{
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. NULL becomes an empty string, indistinguishable from stored empty text.
    const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                 : std::string();
}

std::string Statement::blob(int column) const
{
    const auto *value = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
    // SQLite returns a null pointer for a zero-length blob as well as for NULL; both become an
    // empty string.
    return value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                 : std::string();
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

void Statement::fail() const
{
    // Both values describe the connection's latest failed call, so fail() has to run before
    // another call on that connection.
    throw DatabaseError(sqlite3_errmsg(m_connection.handle()), sqlite3_extended_errcode(m_connection.handle()));
}

} // namespace vaultserver
