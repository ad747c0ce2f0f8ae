// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/postgres/postgresconnection.h"

#include "storage/postgres/postgresfailure.h"
#include "storage/postgres/postgresquery.h"

#include <libpq-fe.h>

#include <map>

namespace vaultserver {

namespace {

// pg_advisory_xact_lock's key for "a vault writer is in its transaction"; any number no other user of the
// database takes.
constexpr const char *writerLock = "SELECT pg_advisory_xact_lock(7307435412)";

void ignoreNotice(void *, const char *) {}

} // namespace

PostgresConnection::PostgresConnection(const std::string &uri) : m_db(PQconnectdb(uri.c_str()))
{
    if (!m_db)
        throw postgresFailure("cannot connect to PostgreSQL: out of memory", "53200");
    if (PQstatus(m_db) != CONNECTION_OK) {
        // The URI may hold a password: name the database by its parts, never by the URI.
        const std::string message = std::string("cannot connect to the PostgreSQL database ") + PQdb(m_db) + " on " +
                                    PQhost(m_db) + " port " + PQport(m_db) + ": " + PQerrorMessage(m_db);
        PQfinish(m_db);
        m_db = nullptr;
        throw postgresFailure(message, "08001");
    }
    // "relation already exists, skipping" and the like would otherwise go to stderr.
    PQsetNoticeProcessor(m_db, ignoreNotice, nullptr);
    m_statements = std::make_unique<PostgresStatements>(m_db);
    execute("SET client_encoding = 'UTF8'");
}

std::string PostgresConnection::describe(const std::string &uri)
{
    // libpq's own reading of the URI, so that what is named is what it connects to.
    PQconninfoOption *options = PQconninfoParse(uri.c_str(), nullptr);
    if (!options)
        return "a PostgreSQL database";
    std::map<std::string, std::string> given;
    for (const PQconninfoOption *option = options; option->keyword; ++option) {
        if (option->val && *option->val)
            given[option->keyword] = option->val;
    }
    PQconninfoFree(options);
    std::string text =
        "the PostgreSQL database " + (given.count("dbname") ? given["dbname"] : std::string("(default)"));
    if (given.count("host"))
        text += " on " + given["host"] + (given.count("port") ? ":" + given["port"] : std::string());
    if (given.count("user"))
        text += " as " + given["user"];
    return text;
}

PostgresConnection::~PostgresConnection()
{
    PQfinish(m_db);
}

void PostgresConnection::execute(const char *sql)
{
    PGresult *result = PQexec(m_db, sql);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const auto error = postgresFailure(m_db, result);
        PQclear(result);
        throw error;
    }
    PQclear(result);
}

std::unique_ptr<Query> PostgresConnection::prepare(std::string_view sql)
{
    return std::make_unique<PostgresQuery>(m_db, *m_statements, sql);
}

void PostgresConnection::begin(TransactionKind kind)
{
    if (kind == TransactionKind::Read) {
        // One snapshot for every query of the read; a read-only snapshot never fails to serialise.
        execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        return;
    }
    // Writers go one at a time across every server on the database, as SQLite's BEGIN IMMEDIATE makes them
    // on one file: each change then checks its rules (ownership, membership, what a deletion left) against
    // every change committed before it, so two owners' grants racing with a deletion cannot both pass on a
    // stale view. READ COMMITTED suffices under the lock, as each statement sees every commit before it;
    // SERIALIZABLE would give the same outcome but fail racing writers, to be retried whole.
    execute("BEGIN ISOLATION LEVEL READ COMMITTED");
    execute(writerLock);
}

// Made on first use rather than on connecting: Schema::migrate asks under the writers' lock, so that two
// servers starting on a new database never both create it.
constexpr const char *versionTable = "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)";

int PostgresConnection::schemaVersion()
{
    execute(versionTable);
    PostgresQuery query(m_db, *m_statements, "SELECT max(version) FROM schema_version");
    return query.step() && !query.isNull(0) ? static_cast<int>(query.integer(0)) : 0;
}

void PostgresConnection::setSchemaVersion(int version)
{
    execute(versionTable);
    execute("DELETE FROM schema_version");
    PostgresQuery insert(m_db, *m_statements, "INSERT INTO schema_version (version) VALUES (?)");
    insert.bindInteger(1, version);
    insert.step();
}

bool PostgresConnection::reusable() const
{
    return PQstatus(m_db) == CONNECTION_OK && PQtransactionStatus(m_db) == PQTRANS_IDLE;
}

} // namespace vaultserver
