// SPDX-License-Identifier: GPL-3.0-or-later
#include "schema.h"

#include "connection.h"
#include "databaseerror.h"
#include "transaction.h"

#include <array>
#include <string>

namespace vaultserver {

namespace {

// Migration n takes the database from version n to n + 1. Published entries never change; a new layout
// is a new entry at the end. Where the two stores' SQL differs an entry gives both; PostgreSQL's tables
// carry a rowid of their own where the vault orders by SQLite's implicit one.
struct Migration
{
    const char *sqlite;
    const char *postgres = nullptr; ///< null: the same SQL as SQLite's
};

constexpr std::array migrations = {
    Migration{R"sql(
    CREATE TABLE settings (
        name  TEXT PRIMARY KEY,
        value BLOB NOT NULL
    );
    CREATE TABLE accounts (
        id          TEXT PRIMARY KEY,
        owner_uid   TEXT NOT NULL,
        owner_email TEXT NOT NULL,
        name        TEXT NOT NULL,
        login       TEXT NOT NULL,
        category    TEXT NOT NULL CHECK (category IN ('Work', 'Personal')),
        secret      BLOB NOT NULL,
        created     INTEGER NOT NULL
    );
    CREATE INDEX accounts_by_owner ON accounts (owner_uid, created);
    CREATE TABLE grants (
        account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        email      TEXT NOT NULL,
        access     TEXT NOT NULL CHECK (access IN ('tokens', 'both')),
        created    INTEGER NOT NULL,
        PRIMARY KEY (account_id, email)
    );
    CREATE INDEX grants_by_email ON grants (email);
    CREATE TABLE credential_requests (
        account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        email      TEXT NOT NULL,
        created    INTEGER NOT NULL,
        PRIMARY KEY (account_id, email)
    );
    CREATE INDEX credential_requests_by_email ON credential_requests (email);
    CREATE TABLE credentials (
        account_id TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
        sealed     BLOB NOT NULL
    );
    -- Events outlive their account, so that its owner still sees its removal; they carry the owner
    -- instead of a foreign key.
    CREATE TABLE events (
        seq          INTEGER PRIMARY KEY,
        id           TEXT NOT NULL UNIQUE,
        account_id   TEXT NOT NULL,
        owner_uid    TEXT NOT NULL,
        account_name TEXT NOT NULL,
        actor        TEXT NOT NULL,
        action       TEXT NOT NULL,
        created      INTEGER NOT NULL
    );
    CREATE INDEX events_by_owner ON events (owner_uid, created);
    CREATE INDEX events_by_account ON events (account_id, created);
    CREATE INDEX events_by_actor ON events (actor);
    )sql",
              R"sql(
    CREATE TABLE settings (
        name  TEXT PRIMARY KEY,
        value BYTEA NOT NULL
    );
    CREATE TABLE accounts (
        id          TEXT PRIMARY KEY,
        owner_uid   TEXT NOT NULL,
        owner_email TEXT NOT NULL,
        name        TEXT NOT NULL,
        login       TEXT NOT NULL,
        category    TEXT NOT NULL CHECK (category IN ('Work', 'Personal')),
        secret      BYTEA NOT NULL,
        created     BIGINT NOT NULL,
        rowid       BIGINT GENERATED ALWAYS AS IDENTITY
    );
    CREATE INDEX accounts_by_owner ON accounts (owner_uid, created);
    CREATE TABLE grants (
        account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        email      TEXT NOT NULL,
        access     TEXT NOT NULL CHECK (access IN ('tokens', 'both')),
        created    BIGINT NOT NULL,
        rowid      BIGINT GENERATED ALWAYS AS IDENTITY,
        PRIMARY KEY (account_id, email)
    );
    CREATE INDEX grants_by_email ON grants (email);
    CREATE TABLE credential_requests (
        account_id TEXT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,
        email      TEXT NOT NULL,
        created    BIGINT NOT NULL,
        rowid      BIGINT GENERATED ALWAYS AS IDENTITY,
        PRIMARY KEY (account_id, email)
    );
    CREATE INDEX credential_requests_by_email ON credential_requests (email);
    CREATE TABLE credentials (
        account_id TEXT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE,
        sealed     BYTEA NOT NULL
    );
    CREATE TABLE events (
        seq          BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
        id           TEXT NOT NULL UNIQUE,
        account_id   TEXT NOT NULL,
        owner_uid    TEXT NOT NULL,
        account_name TEXT NOT NULL,
        actor        TEXT NOT NULL,
        action       TEXT NOT NULL,
        created      BIGINT NOT NULL
    );
    CREATE INDEX events_by_owner ON events (owner_uid, created);
    CREATE INDEX events_by_account ON events (account_id, created);
    CREATE INDEX events_by_actor ON events (actor);
    )sql"},
    // The member an event is about; NULL when it is about the account itself. Older events are not
    // re-read for the address they name: a member keeps seeing their own copies and requests, and
    // everything else about a person stays the owner's.
    Migration{R"sql(
    ALTER TABLE events ADD COLUMN member TEXT;
    DROP INDEX events_by_actor;
    UPDATE events SET member = CASE WHEN action IN ('Copied a code', 'Requested credential access') THEN actor
                                    ELSE '' END
     WHERE action NOT IN ('Added the account', 'Removed the account', 'Saved the credentials',
                          'Updated the credentials', 'Removed the credentials');
    )sql"},
    // People whose account was deleted lately, so that every server on the database refuses the tokens it
    // still remembers for them (see RemovedPeople).
    Migration{R"sql(
    CREATE TABLE removed_people (
        uid     TEXT PRIMARY KEY,
        removed BIGINT NOT NULL
    );
    CREATE INDEX removed_people_by_time ON removed_people (removed);
    )sql"},
};

} // namespace

int Schema::currentVersion()
{
    return static_cast<int>(migrations.size());
}

void Schema::migrate(Connection &connection)
{
    for (;;) {
        Transaction transaction(connection, Transaction::Kind::Write);
        const int version = connection.schemaVersion();
        if (version > currentVersion())
            throw DatabaseError("the database has layout version " + std::to_string(version) +
                                ", newer than this server's " + std::to_string(currentVersion()));
        if (version == currentVersion())
            return;
        const Migration &migration = migrations[static_cast<std::size_t>(version)];
        connection.execute(connection.dialect() == Dialect::Postgres && migration.postgres ? migration.postgres
                                                                                             : migration.sqlite);
        connection.setSchemaVersion(version + 1);
        transaction.commit();
    }
}

} // namespace vaultserver
