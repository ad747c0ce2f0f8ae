// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/query.h"

#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vaultserver {

class PostgresStatements;

/// @brief A statement run with its parameters apart from its text when first stepped, as a statement
/// prepared on the session; its rows are then read from the result. Texts and blobs travel as counted bytes
/// (binary TEXT and BYTEA), numbers as text that the server converts to the column's type.
class PostgresQuery final : public Query
{
public:
    PostgresQuery(pg_conn *db, PostgresStatements &statements, std::string_view sql);
    ~PostgresQuery() override;
    PostgresQuery(const PostgresQuery &) = delete;
    PostgresQuery &operator=(const PostgresQuery &) = delete;

    void reset() override;
    void bindText(int index, std::string_view text) override;
    void bindInteger(int index, std::int64_t number) override;
    void bindBlob(int index, std::string_view bytes) override;
    void bindNull(int index) override;
    bool step() override;
    bool isNull(int column) const override;
    std::string text(int column) const override;
    std::string blob(int column) const override;
    std::int64_t integer(int column) const override;

    /// @brief @p sql with `?` and `?N` written as PostgreSQL's `$N`; quoted text is left as it is.
    static std::string numberedParameters(std::string_view sql);

private:
    struct Parameter
    {
        std::optional<std::string> value;
        unsigned type = 0; ///< the Oid of text or bytea, sent as counted bytes; 0: a number, sent as text
    };
    Parameter &parameter(int index);
    void clearResult();

    pg_conn *m_db;
    PostgresStatements &m_statements;
    std::string m_sql;
    std::vector<Parameter> m_parameters;
    pg_result *m_result = nullptr;
    int m_row = -1;
};

} // namespace vaultserver
