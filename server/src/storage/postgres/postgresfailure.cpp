// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/postgres/postgresfailure.h"

#include <libpq-fe.h>


namespace vaultserver {

DatabaseError postgresFailure(pg_conn *db, const pg_result *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string message =
        result && *PQresultErrorMessage(result) ? PQresultErrorMessage(result) : PQerrorMessage(db);
    // No SQLSTATE at all: the connection failed before the server could say anything.
    return DatabaseError::fromPostgres(message, state ? state : (PQstatus(db) == CONNECTION_OK ? "" : "08000"));
}

} // namespace vaultserver
