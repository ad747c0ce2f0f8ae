// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/postgres/postgresstatements.h"

#include "storage/postgres/postgresfailure.h"

#include <libpq-fe.h>

namespace vaultserver {

namespace {

// The vault's statements are fixed texts, far fewer than this; the bound only guards against a caller that
// builds its text from data.
constexpr std::size_t maxKept = 256;

} // namespace

PostgresStatements::PostgresStatements(pg_conn *db) : m_db(db) {}

const std::string *PostgresStatements::nameFor(const std::string &sql, const std::vector<Oid> &types)
{
    std::string key = sql;
    for (const Oid type : types)
        key += ' ' + std::to_string(type);
    if (const auto known = m_names.find(key); known != m_names.end())
        return &known->second;
    if (m_names.size() >= maxKept)
        return nullptr;

    std::string name = "vault_" + std::to_string(m_names.size() + 1);
    PGresult *result = PQprepare(m_db, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data());
    if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        const auto error = postgresFailure(m_db, result);
        PQclear(result);
        throw error;
    }
    PQclear(result);
    return &m_names.emplace(std::move(key), std::move(name)).first->second;
}

} // namespace vaultserver
