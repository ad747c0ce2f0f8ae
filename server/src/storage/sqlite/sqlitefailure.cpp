// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/sqlite/sqlitefailure.h"

#include <sqlite3.h>

namespace vaultserver {

namespace {

bool storageRefused(int code)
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

} // namespace

DatabaseError sqliteFailure(const std::string &message, int code)
{
    return DatabaseError(message,
                         storageRefused(code) ? DatabaseError::Fault::Storage : DatabaseError::Fault::Statement);
}

} // namespace vaultserver
