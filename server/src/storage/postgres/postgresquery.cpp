// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/postgres/postgresquery.h"

#include "storage/postgres/postgresfailure.h"
#include "storage/postgres/postgresstatements.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>

namespace vaultserver {

namespace {

// Runs one statement through libpq. The constructor rewrites the placeholders, the bind methods
// collect values in m_parameters, and the first step() sends both and holds the whole result;
// later steps only move m_row through it. The column readers use that row, so they need a step()
// that returned true. Call reset() before binding for another run, as a held result is not sent
// again.
constexpr Oid byteaType = 17;
constexpr Oid textType = 25;

} // namespace

// A doubled quote inside a literal flips the flag twice, so the literal stays quoted. An explicit
// number does not advance the count: "?, '?', ?" becomes "$1, '?', $2", but "?2, ?" becomes "$2,
// $1".
std::string PostgresQuery::numberedParameters(std::string_view sql)
{
    std::string numbered;
    numbered.reserve(sql.size() + 16);
    int next = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'')
            quoted = !quoted;
        if (c != '?' || quoted) {
            numbered += c;
            continue;
        }
        std::size_t digits = i + 1;
        while (digits < sql.size() && std::isdigit(static_cast<unsigned char>(sql[digits])))
            ++digits;
        numbered += '$';
        if (digits > i + 1) {
            numbered.append(sql.substr(i + 1, digits - i - 1));
            // Stops on the last digit, as the loop's own ++i steps past it.
            i = digits - 1;
        } else {
            numbered += std::to_string(++next);
        }
    }
    return numbered;
}

PostgresQuery::PostgresQuery(pg_conn *db, PostgresStatements &statements, std::string_view sql)
    : m_db(db), m_statements(statements), m_sql(numberedParameters(sql))
{
}

PostgresQuery::~PostgresQuery()
{
    clearResult();
}

void PostgresQuery::clearResult()
{
    // PQclear accepts null, so this also works before the first run. Row -1 lets the next step()
    // land on row 0.
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
}

void PostgresQuery::reset()
{
    clearResult();
    m_parameters.clear();
}

PostgresQuery::Parameter &PostgresQuery::parameter(int index)
{
    // Indexes start at 1 and may come in any order; a skipped one stays without a value and is
    // sent as NULL.
    if (m_parameters.size() < static_cast<std::size_t>(index))
        m_parameters.resize(static_cast<std::size_t>(index));
    return m_parameters[static_cast<std::size_t>(index - 1)];
}

void PostgresQuery::bindText(int index, std::string_view text)
{
    parameter(index) = {std::string(text), textType};
}

void PostgresQuery::bindInteger(int index, std::int64_t number)
{
    parameter(index) = {std::to_string(number), 0};
}

void PostgresQuery::bindBlob(int index, std::string_view bytes)
{
    parameter(index) = {std::string(bytes), byteaType};
}

void PostgresQuery::bindNull(int index)
{
    parameter(index) = {std::nullopt, 0};
}

bool PostgresQuery::step()
{
    if (!m_result) {
        std::vector<Oid> types;
        std::vector<const char *> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const Parameter &p : m_parameters) {
            types.push_back(p.type);
            // A null pointer means SQL NULL, while an empty string keeps a real pointer with
            // length 0. The pointers borrow from m_parameters, which must not change before the
            // call returns.
            values.push_back(p.value ? p.value->data() : nullptr);
            lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
            // libpq reads a parameter in text format up to its first NUL, whatever its length says; text and
            // bytea travel as counted bytes instead (text's binary form is its bytes), so the server sees
            // every byte and refuses what its text cannot hold rather than storing it cut short.
            formats.push_back(p.type != 0 ? 1 : 0);
        }
        const int count = static_cast<int>(m_parameters.size());
        // The final 0 in either call asks for results as text, which blob() and integer() rely on.
        if (const std::string *name = m_statements.nameFor(m_sql, types))
            m_result = PQexecPrepared(m_db, name->c_str(), count, values.data(), lengths.data(), formats.data(), 0);
        else
            m_result = PQexecParams(m_db, m_sql.c_str(), count, types.data(), values.data(), lengths.data(),
                                    formats.data(), 0);
        const ExecStatusType status = PQresultStatus(m_result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            // Built before clearResult(), which frees the result the message and SQLSTATE are read
            // from.
            const auto error = postgresFailure(m_db, m_result);
            clearResult();
            throw error;
        }
    }
    // With two rows m_row goes 0, 1, 2, giving true, true, false; a command without rows gives
    // false at once.
    return ++m_row < PQntuples(m_result);
}

bool PostgresQuery::isNull(int column) const
{
    return PQgetisnull(m_result, m_row, column) != 0;
}

std::string PostgresQuery::text(int column) const
{
    return std::string(PQgetvalue(m_result, m_row, column),
                       static_cast<std::size_t>(PQgetlength(m_result, m_row, column)));
}

std::string PostgresQuery::blob(int column) const
{
    std::size_t length = 0;
    unsigned char *bytes =
        PQunescapeBytea(reinterpret_cast<const unsigned char *>(PQgetvalue(m_result, m_row, column)), &length);
    if (!bytes)
        throw DatabaseError("out of memory reading a value");
    std::string value(reinterpret_cast<const char *>(bytes), length);
    PQfreemem(bytes);
    return value;
}

std::int64_t PostgresQuery::integer(int column) const
{
    // A NULL column reads as empty text and so as 0 here; only isNull() tells them apart.
    const std::string value = text(column);
    std::int64_t number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

} // namespace vaultserver
