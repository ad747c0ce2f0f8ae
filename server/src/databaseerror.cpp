// SPDX-License-Identifier: GPL-3.0-or-later
#include "databaseerror.h"

#include <sqlite3.h>

namespace vaultserver {

DatabaseError::DatabaseError(const std::string &message, int sqliteCode)
    : std::runtime_error(message), m_sqliteCode(sqliteCode)
{
}

bool DatabaseError::storageRefused() const
{
    // A file-size limit comes back as an I/O error (EFBIG), a full disk as SQLITE_FULL, a file that may not
    // be written as an I/O error or a read-only database, a journal that cannot be created as CANTOPEN.
    switch (m_sqliteCode & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return true;
    default:
        return false;
    }
}

} // namespace vaultserver
