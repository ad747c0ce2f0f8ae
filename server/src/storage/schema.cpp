// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/schema.h"

#include "storage/connection.h"
#include "storage/databaseerror.h"
#include "storage/transaction.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace vaultserver {

namespace {

// Migration n takes the database from version n to n + 1. Published entries never change; a new layout
// is a new entry at the end. Where the two stores' SQL differs, an entry names the difference in braces
// (see dialectSql): PostgreSQL's tables carry a rowid of their own where the vault orders by SQLite's
// implicit one, and number their events with an identity column where SQLite's seq is the rowid.
constexpr std::array migrations = {
    R"sql(
    CREATE TABLE settings (
        name  TEXT PRIMARY KEY,
        value {blob} NOT NULL
    );
    CREATE TABLE accounts (
        {rowid}
        id          TEXT PRIMARY KEY,
        owner_uid   TEXT NOT NULL,
        owner_email TEXT NOT NULL,
        name        TEXT NOT NULL,
        login       TEXT NOT NULL,
        category    TEXT NOT NULL CHECK (category IN ('Work', 'Personal')),
        secret      {blob} NOT NULL,
        created     {integer} NOT NULL
    );
    CREATE INDEX accounts_by_owner ON accounts (owner_uid, created);
    CREATE TABLE grants (
        {rowid}
        account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        email      TEXT NOT NULL,
        access     TEXT NOT NULL CHECK (access IN ('tokens', 'both')),
        created    {integer} NOT NULL,
        PRIMARY KEY (account_id, email)
    );
    CREATE INDEX grants_by_email ON grants (email);
    CREATE TABLE credential_requests (
        {rowid}
        account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        email      TEXT NOT NULL,
        created    {integer} NOT NULL,
        PRIMARY KEY (account_id, email)
    );
    CREATE INDEX credential_requests_by_email ON credential_requests (email);
    CREATE TABLE credentials (
        account_id TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
        sealed     {blob} NOT NULL
    );
    -- Events outlive their account, so that its owner still sees its removal; they carry the owner
    -- instead of a foreign key.
    CREATE TABLE events (
        seq          {seq},
        id           TEXT NOT NULL UNIQUE,
        account_id   TEXT NOT NULL,
        owner_uid    TEXT NOT NULL,
        account_name TEXT NOT NULL,
        actor        TEXT NOT NULL,
        action       TEXT NOT NULL,
        created      {integer} NOT NULL
    );
    CREATE INDEX events_by_owner ON events (owner_uid, created);
    CREATE INDEX events_by_account ON events (account_id, created);
    CREATE INDEX events_by_actor ON events (actor);
    )sql",
    // The member an event is about; NULL when it is about the account itself. Older events are not
    // re-read for the address they name: a member keeps seeing their own copies and requests, and
    // everything else about a person stays the owner's.
    R"sql(
    ALTER TABLE events ADD COLUMN member TEXT;
    DROP INDEX events_by_actor;
    UPDATE events SET member = CASE WHEN action IN ('Copied a code', 'Requested credential access') THEN actor
                                    ELSE '' END
     WHERE action NOT IN ('Added the account', 'Removed the account', 'Saved the credentials',
                          'Updated the credentials', 'Removed the credentials');
    )sql",
    // People whose account was deleted lately, so that every server on the database refuses the tokens it
    // still remembers for them (see RemovedPeople).
    R"sql(
    CREATE TABLE removed_people (
        uid     TEXT PRIMARY KEY,
        removed BIGINT NOT NULL
    );
    CREATE INDEX removed_people_by_time ON removed_people (removed);
    )sql",
};

// What each migration changes, for the operator's log; one entry per migration above.
constexpr std::array<const char *, migrations.size()> summaries = {
    "creates the vault's tables",
    "gives each event the member it is about",
    "adds the people removed lately, whose remembered tokens every server refuses",
};

// The migration's SQL for @p dialect, its placeholders written out.
std::string dialectSql(std::string sql, Dialect dialect)
{
    const bool postgres = dialect == Dialect::Postgres;
    const std::pair<std::string_view, std::string_view> words[] = {
        {"{blob}", postgres ? "BYTEA" : "BLOB"},
        {"{integer}", postgres ? "BIGINT" : "INTEGER"},
        {"{rowid}", postgres ? "rowid BIGINT GENERATED ALWAYS AS IDENTITY," : ""},
        {"{seq}", postgres ? "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY" : "INTEGER PRIMARY KEY"},
    };
    for (const auto &[placeholder, word] : words) {
        for (auto at = sql.find(placeholder); at != std::string::npos; at = sql.find(placeholder, at + word.size()))
            sql.replace(at, placeholder.size(), word);
    }
    return sql;
}

} // namespace

int Schema::currentVersion()
{
    return static_cast<int>(migrations.size());
}

void Schema::migrate(Connection &connection, int target, const Announce &announce)
{
    for (;;) {
        Transaction transaction(connection, Transaction::Kind::Write);
        const int version = connection.schemaVersion();
        if (version > currentVersion())
            throw DatabaseError("the database has layout version " + std::to_string(version) +
                                ", newer than this server's " + std::to_string(currentVersion()));
        if (version >= target)
            return;
        if (announce)
            announce(version, summaries[static_cast<std::size_t>(version)]);
        connection.execute(dialectSql(migrations[static_cast<std::size_t>(version)], connection.dialect()).c_str());
        connection.setSchemaVersion(version + 1);
        transaction.commit();
    }
}

} // namespace vaultserver
