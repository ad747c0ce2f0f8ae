// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/privatefiles.h"

#include "storage/databaseerror.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace vaultserver {

// Keeps the server's files to their owner: the umask governs files created after the call, and the
// second pass corrects ones that already exist.
void PrivateFiles::createOwnerOnly()
{
    ::umask(S_IRWXG | S_IRWXO);
}

void PrivateFiles::restrictDatabase(const std::string &databasePath)
{
    for (const std::string &path : {databasePath, databasePath + "-wal", databasePath + "-shm"}) {
        struct stat info = {};
        if (::stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
            continue;
        // Keeps the owner's own bits, so 0644 becomes 0600 and 0444 becomes 0400.
        if (::chmod(path.c_str(), info.st_mode & S_IRWXU) != 0)
            throw DatabaseError("cannot make " + path + " readable by its owner only: " + std::strerror(errno));
    }
}

} // namespace vaultserver
