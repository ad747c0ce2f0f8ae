// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/integritycheck.h"

#include "storage/databaseerror.h"
#include "storage/statement.h"

#include <algorithm>

namespace vaultserver {

void requireIntactDatabase(Connection &connection, const std::string &path)
{
    const auto damaged = [&path](std::string finding, DatabaseError::Fault fault) {
        // The report may span lines; the start-up message is one.
        std::replace(finding.begin(), finding.end(), '\n', ' ');
        return DatabaseError("the database " + path + " is damaged (" + finding + "); restore it from a backup", fault);
    };
    std::string finding;
    try {
        // quick_check reads every page once (no index cross-check); the first finding is enough to refuse.
        Statement check(connection, "PRAGMA quick_check(1)");
        finding = check.step() ? check.text(0) : "no answer to the check";
    } catch (const DatabaseError &error) {
        throw damaged(error.what(), error.fault());
    }
    if (finding != "ok")
        throw damaged(finding, DatabaseError::Fault::Statement);
}

} // namespace vaultserver
