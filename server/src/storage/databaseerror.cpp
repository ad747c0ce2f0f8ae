// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/databaseerror.h"

#include <sqlite3.h>

namespace vaultserver {

namespace {

bool sqliteStorageRefused(int code)
{
    // A file-size limit comes back as an I/O error (EFBIG), a full disk as SQLITE_FULL, a file that may not
    // be written as an I/O error or a read-only database, a journal that cannot be created as CANTOPEN.
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

bool postgresStorageRefused(std::string_view state)
{
    // Classes 08 (connection), 53 (out of disk, memory or connections), 57P (shut down, starting) and 58
    // (I/O); 25006 a read-only server (a standby).
    const std::string_view stateClass = state.substr(0, 2);
    return stateClass == "08" || stateClass == "53" || stateClass == "58" || state.substr(0, 3) == "57P" ||
           state == "25006";
}

} // namespace

DatabaseError::DatabaseError(const std::string &message, int sqliteCode)
    : std::runtime_error(message), m_sqliteCode(sqliteCode), m_storageRefused(sqliteStorageRefused(sqliteCode))
{
}

DatabaseError DatabaseError::fromPostgres(const std::string &message, std::string_view state)
{
    // libpq's messages span lines (a detail, a hint); the server's log and start-up failure are one line each.
    std::string line;
    for (const char c : message) {
        if (c != '\n' && c != '\t')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    DatabaseError error(line);
    error.m_storageRefused = postgresStorageRefused(state);
    return error;
}

} // namespace vaultserver
