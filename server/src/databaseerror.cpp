// SPDX-License-Identifier: GPL-3.0-or-later
#include "databaseerror.h"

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
    DatabaseError error(message);
    error.m_storageRefused = postgresStorageRefused(state);
    return error;
}

} // namespace vaultserver
