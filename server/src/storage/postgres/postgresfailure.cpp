// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/postgres/postgresfailure.h"

#include <libpq-fe.h>

namespace vaultserver {

namespace {

bool storageRefused(std::string_view state)
{
    // Classes 08 (connection), 53 (out of disk, memory or connections), 57P (shut down, starting) and 58
    // (I/O); 25006 a read-only server (a standby).
    const std::string_view stateClass = state.substr(0, 2);
    return stateClass == "08" || stateClass == "53" || stateClass == "58" || state.substr(0, 3) == "57P" ||
           state == "25006";
}

} // namespace

DatabaseError postgresFailure(const std::string &message, std::string_view state)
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
    return DatabaseError(line, storageRefused(state) ? DatabaseError::Fault::Storage : DatabaseError::Fault::Statement);
}

DatabaseError postgresFailure(pg_conn *db, const pg_result *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string message =
        result && *PQresultErrorMessage(result) ? PQresultErrorMessage(result) : PQerrorMessage(db);
    // No SQLSTATE at all: the connection failed before the server could say anything.
    return postgresFailure(message, state ? state : (PQstatus(db) == CONNECTION_OK ? "" : "08000"));
}

} // namespace vaultserver
