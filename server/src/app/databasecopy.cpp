// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/databasecopy.h"

#include "app/privatefiles.h"
#include "storage/connection.h"
#include "storage/databaseerror.h"
#include "storage/databaselocation.h"
#include "storage/integritycheck.h"
#include "storage/query.h"
#include "storage/schema.h"
#include "storage/transaction.h"
#include "telemetry/serverlog.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

namespace vaultserver {

namespace {

// Copies a whole vault from one database to another, either between stores or into a new SQLite
// file as a backup. Both ways meet in copyInto, which walks the list of tables in order and
// commits only when the row counts of source and target agree. A plain copy migrates both ends
// first; a backup leaves its source's layout alone and reads the finished file again. Failures
// travel back as text, with DatabaseError turned into the same form, and the command functions log
// them and choose the exit status.
enum class Kind {
    Text,
    OptionalText,
    Integer,
    Blob,
};

// The kind picks both the call that reads the value and the one that binds it. A column left out
// of the list is not copied, and one that may be NULL has to be OptionalText for the NULL to be
// kept.
struct Column
{
    const char *name;
    Kind kind;
};

// Names and order go into the SQL as they stand, so they must stay fixed texts of the program. The
// order may use columns that are not listed, such as rowid or seq: they sort the rows without
// being copied.
struct Table
{
    const char *name;
    std::vector<Column> columns;
    /// The order in which rows were made, so that the copy lists members, requests and events alike.
    const char *order;
};

// Parents before the rows that refer to them. Identity columns (PostgreSQL's rowid and seq) are left for
// the target to number, in the same order.
const std::array<Table, 7> tables = {{
    {"settings", {{"name", Kind::Text}, {"value", Kind::Blob}}, "name"},
    {"accounts",
     {{"id", Kind::Text},
      {"owner_uid", Kind::Text},
      {"owner_email", Kind::Text},
      {"name", Kind::Text},
      {"login", Kind::Text},
      {"category", Kind::Text},
      {"secret", Kind::Blob},
      {"created", Kind::Integer}},
     "created, rowid"},
    {"grants",
     {{"account_id", Kind::Text}, {"email", Kind::Text}, {"access", Kind::Text}, {"created", Kind::Integer}},
     "created, rowid"},
    {"credential_requests",
     {{"account_id", Kind::Text}, {"email", Kind::Text}, {"created", Kind::Integer}},
     "created, rowid"},
    {"credentials", {{"account_id", Kind::Text}, {"sealed", Kind::Blob}}, "account_id"},
    {"events",
     {{"id", Kind::Text},
      {"account_id", Kind::Text},
      {"owner_uid", Kind::Text},
      {"account_name", Kind::Text},
      {"actor", Kind::Text},
      {"action", Kind::Text},
      {"created", Kind::Integer},
      {"member", Kind::OptionalText}},
     "seq"},
    {"removed_people", {{"uid", Kind::Text}, {"removed", Kind::Integer}}, "uid"},
}};

std::int64_t rowCount(Connection &db, const Table &table)
{
    const auto query = db.prepare(std::string("SELECT count(*) FROM ") + table.name);
    return query->step() ? query->integer(0) : 0;
}

void copyTable(Connection &from, Connection &to, const Table &table)
{
    // For credentials these become "account_id, sealed" and "?, ?". The same list of names serves
    // the SELECT and the INSERT, so position i means the same column on both sides.
    std::string names;
    std::string placeholders;
    for (const Column &column : table.columns) {
        names += (names.empty() ? "" : ", ") + std::string(column.name);
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    const auto rows = from.prepare("SELECT " + names + " FROM " + table.name + " ORDER BY " + table.order);
    const auto insert =
        to.prepare("INSERT INTO " + std::string(table.name) + " (" + names + ") VALUES (" + placeholders + ")");
    while (rows->step()) {
        // One prepared insert serves all rows, so it is reset before the values of the next row
        // are bound.
        insert->reset();
        // Result columns count from 0 and parameters from 1, hence i + 1 in each bind.
        for (int i = 0; i < static_cast<int>(table.columns.size()); ++i) {
            switch (table.columns[static_cast<std::size_t>(i)].kind) {
            case Kind::Text:
                insert->bindText(i + 1, rows->text(i));
                break;
            case Kind::OptionalText:
                // NULL is bound as NULL, so it does not turn into an empty text in the copy.
                if (rows->isNull(i))
                    insert->bindNull(i + 1);
                else
                    insert->bindText(i + 1, rows->text(i));
                break;
            case Kind::Integer:
                insert->bindInteger(i + 1, rows->integer(i));
                break;
            case Kind::Blob:
                insert->bindBlob(i + 1, rows->blob(i));
                break;
            }
        }
        // An INSERT yields no rows; stepping until false runs it to its end.
        while (insert->step()) {
        }
    }
}

// An SQLite file is checked before it is migrated, so that the layout is not changed in a file the
// check turns down.
std::unique_ptr<Connection> openMigrated(const std::string &location)
{
    auto db = DatabaseLocation::connect(location);
    if (!DatabaseLocation::isPostgres(location))
        requireIntactDatabase(*db, location);
    Schema::migrate(*db);
    return db;
}

/// An empty vault copied would look like a vault moved: a source must be one that a server has opened.
std::optional<std::string> problemWithSource(const std::string &location)
{
    // This comes before connecting, since opening an SQLite path can create the file and a
    // mistyped name would then leave an empty database behind.
    if (!DatabaseLocation::isPostgres(location) && !std::filesystem::exists(location))
        return "there is no database " + location;
    // Version 0 means that no layout was ever set up. A PostgreSQL source is called "given as
    // FROM", which keeps its URI, and a password that may be in it, out of the message.
    if (DatabaseLocation::connect(location)->schemaVersion() == 0)
        return "the database " + std::string(DatabaseLocation::isPostgres(location) ? "given as FROM" : location) +
               " holds no vault";
    return std::nullopt;
}

} // namespace

namespace {

using Counts = std::vector<DatabaseCopy::TableCount>;

// Every table of @p source into @p target in one transaction on each side, the counts compared before
// committing; the target must hold no vault yet.
tl::expected<Counts, std::string> copyInto(Connection &source, Connection &target)
{
    // Rows are copied and counted within the same transactions, so changes that servers make
    // meanwhile do not upset the comparison. An early return below leaves without reaching
    // commit().
    Transaction reading(source, Transaction::Kind::Read);
    Transaction writing(target, Transaction::Kind::Write);
    // All tables are looked at before the first insert: a single row in any of them refuses the
    // target.
    for (const Table &table : tables) {
        if (const auto rows = rowCount(target, table); rows > 0)
            return tl::unexpected("the target already holds a vault (" + std::to_string(rows) + " rows in " +
                                  table.name + "); copy into an empty database");
    }
    Counts counts;
    for (const Table &table : tables) {
        copyTable(source, target, table);
        const auto expected = rowCount(source, table);
        const auto copied = rowCount(target, table);
        // The target's count already includes the rows just inserted, as a transaction sees its
        // own writes.
        if (copied != expected)
            return tl::unexpected(std::string("the copy of ") + table.name + " has " + std::to_string(copied) +
                                  " rows instead of " + std::to_string(expected));
        // One entry per table, in the order of the list; problemWithBackup pairs them up by index.
        counts.push_back({table.name, copied});
    }
    // Only the target has changes to keep; the source was just read.
    writing.commit();
    return counts;
}

// What the backup file holds once written and closed, read afresh: every page, then every table's rows.
std::optional<std::string> problemWithBackup(const std::string &file, const Counts &counts)
{
    const auto backup = DatabaseLocation::connect(file);
    requireIntactDatabase(*backup, file);
    // Here counts[i] belongs to tables[i], so both must keep the same order and length.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (const auto rows = rowCount(*backup, tables[i]); rows != counts[i].rows)
            return std::string("the backup's ") + tables[i].name + " has " + std::to_string(rows) +
                   " rows instead of " + std::to_string(counts[i].rows);
    }
    return std::nullopt;
}

// Wrong arguments: the command's usage, as it is (not a message of the server's), one error line at a time.
void showUsage(std::string_view text)
{
    // Without a further newline, find gives npos and min cuts it to the size, which ends the loop.
    // For "a\nb\n" the lines are "a" and "b"; start is then 4, the size, so no empty line follows.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        ServerLog::line(ServerLog::Priority::Error, text.substr(start, end - start));
    }
}

void printCounts(const Counts &counts)
{
    for (const DatabaseCopy::TableCount &count : counts)
        std::cout << count.table << "\t" << count.rows << "\n";
}

} // namespace

tl::expected<std::vector<DatabaseCopy::TableCount>, std::string> DatabaseCopy::copy(const std::string &from,
                                                                                    const std::string &to)
{
    try {
        // This must come before openMigrated, which would give an empty source a layout and so
        // hide that it held no vault.
        if (auto problem = problemWithSource(from))
            return tl::unexpected(*problem + "; nothing was copied");
        const auto source = openMigrated(from);
        const auto target = openMigrated(to);
        auto counts = copyInto(*source, *target);
        // Here rfind with position 0 tests how the message begins. The refusal of a filled target
        // starts with "the target" and gets no suffix, so rewording it in copyInto affects this
        // test.
        if (!counts)
            return tl::unexpected(counts.error() +
                                  (counts.error().rfind("the target", 0) == 0 ? "" : "; nothing was copied"));
        return counts;
    } catch (const DatabaseError &error) {
        return tl::unexpected(std::string(error.what()) + "; nothing was copied");
    }
}

tl::expected<std::vector<DatabaseCopy::TableCount>, std::string> DatabaseCopy::backUp(const std::string &from,
                                                                                      const std::string &to)
{
    if (DatabaseLocation::isPostgres(to))
        return tl::unexpected(
            std::string("a backup is an SQLite file; to fill a PostgreSQL database, use copy-database"));
    // A failure below removes the file at this path, so one that was there before has to be
    // refused first, by a return that does not pass through the removal.
    if (std::filesystem::exists(to) || std::filesystem::exists(to + "-wal"))
        return tl::unexpected("there is a file " + to + " already; a backup never replaces one");
    // Declared outside the try block so that a result, a failed check and a caught error all reach
    // the same cleanup.
    tl::expected<Counts, std::string> counts;
    try {
        // This return and the version check's come before the target is opened, so there is no
        // begun file to remove.
        if (auto problem = problemWithSource(from))
            return tl::unexpected(*problem + "; nothing was backed up");
        const auto source = DatabaseLocation::connect(from);
        // Migrating it here would change a database that older servers may still be running on.
        if (const int version = source->schemaVersion(); version != Schema::currentVersion())
            return tl::unexpected("the database has layout version " + std::to_string(version) + ", this server's is " +
                                  std::to_string(Schema::currentVersion()) +
                                  "; back it up with the server that runs it; nothing was backed up");
        {
            // The block closes the target's connection at its end, so the check that follows reads
            // the finished file through a new one.
            const auto target = openMigrated(to);
            counts = copyInto(*source, *target);
        }
        if (counts) {
            if (auto problem = problemWithBackup(to, *counts))
                counts = tl::unexpected(*problem);
        }
    } catch (const DatabaseError &error) {
        counts = tl::unexpected(std::string(error.what()));
    }
    if (!counts) {
        // SQLite may leave a write-ahead log, shared memory or journal beside the file. Removing a
        // path that does not exist is no error, so all four are simply tried.
        for (const std::string &path : {to, to + "-wal", to + "-shm", to + "-journal"})
            std::filesystem::remove(path);
        return tl::unexpected(counts.error() + "; there is no backup");
    }
    return counts;
}

int DatabaseCopy::run(int argc, char **argv)
{
    // The command itself is argv[0], so FROM and TO make three.
    if (argc != 3) {
        showUsage("Usage: orvane-vault copy-database FROM TO\n"
                  "  FROM, TO  an SQLite file or a postgresql:// URI; TO must hold no vault yet.\n"
                  "  The key file stays as it is: the copy opens with the same one.\n");
        return 2;
    }
    // Comes before copy(), which may create the target file.
    PrivateFiles::createOwnerOnly();
    const auto counts = copy(argv[1], argv[2]);
    if (!counts) {
        ServerLog::error(counts.error());
        return 1;
    }
    printCounts(*counts);
    ServerLog::info("copied; every table has as many rows as its source");
    return 0;
}

int DatabaseCopy::runBackup(int argc, char **argv)
{
    const char *fromEnvironment = std::getenv("ORVANE_VAULT_DATABASE");
    // An empty variable counts as unset. The fallback is a relative path, so it depends on the
    // working directory; --database replaces either.
    std::string from = fromEnvironment && *fromEnvironment ? fromEnvironment : "orvane-vault.db";
    std::string to;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Both "--database X" and "--database=X" are taken, the last one winning. With no value
        // after it, "--database" falls through to the usage, as do an unknown option and a second
        // FILE.
        if (argument == "--database" && i + 1 < argc)
            from = argv[++i];
        else if (argument.rfind("--database=", 0) == 0)
            from = argument.substr(std::string_view("--database=").size());
        else if (to.empty() && argument.rfind("--", 0) != 0)
            to = argument;
        else {
            to.clear(); // anything else: show the usage
            break;
        }
    }
    // Empty both when no FILE was given and when the loop gave up on an argument.
    if (to.empty()) {
        showUsage("Usage: orvane-vault backup [--database PATH|URI] FILE\n"
                  "  Copies the vault (by default the database ORVANE_VAULT_DATABASE names) into FILE, a new\n"
                  "  SQLite file only its owner may read, while its servers run, and checks the copy.\n"
                  "  The key file is not in it: back that up apart.\n");
        return 2;
    }
    PrivateFiles::createOwnerOnly();
    const auto counts = backUp(from, to);
    if (!counts) {
        ServerLog::error(counts.error());
        return 1;
    }
    printCounts(*counts);
    ServerLog::info("backed up into " + to +
                    "; read again, every page is sound and every table has as many rows as"
                    " its source");
    return 0;
}

} // namespace vaultserver
