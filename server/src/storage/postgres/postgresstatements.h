// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <postgres_ext.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;

namespace vaultserver {

/// @brief The statements one PostgreSQL connection has prepared on its server session, by text. A prepared
/// statement skips the server's parsing and planning on every later run, which was most of what a read
/// cost PostgreSQL.
class PostgresStatements
{
public:
    explicit PostgresStatements(pg_conn *db);

    /// @brief The name under which @p sql, with parameters of @p types, is prepared on the session; prepared
    /// now on first use. Null once the session holds as many as it keeps: the caller runs the text as it is.
    /// @throws DatabaseError when the server refuses to prepare it.
    const std::string *nameFor(const std::string &sql, const std::vector<Oid> &types);

private:
    pg_conn *m_db;
    /// By the text followed by the parameter types, as a statement's types are fixed when it is prepared.
    std::unordered_map<std::string, std::string> m_names;
};

} // namespace vaultserver
