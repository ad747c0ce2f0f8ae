// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/keyfile.h"
#include "storage/connection.h"
#include "storage/databaseerror.h"
#include "storage/databaselocation.h"
#include "storage/postgres/postgresquery.h"
#include "storage/schema.h"
#include "storage/statement.h"
#include "storage/transaction.h"
#include "testdatabase.h"
#include "vault/vaultkey.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace vaultserver;

// Checks the storage layer and the key file against whichever store the suite runs on, SQLite or
// PostgreSQL. Each test takes a new database or file path from the helpers, which number them from
// one counter in a shared temporary folder, so no test sees another's rows. Most database tests
// first migrate the schema and then look at what a statement, a transaction or an unlock leaves
// behind. Where the two stores differ, the test asks which one it has and expects that store's
// behaviour.
class TestStorage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;

    // Only makes a path, not the file: the counter goes in front, as in "3vault.key", so two calls
    // with the same name never collide.
    std::string freshPath(const char *name)
    {
        return (m_dir.path() + "/" + QString::number(++m_serial) + name).toStdString();
    }

    // A new, empty database of the suite's store.
    std::unique_ptr<Connection> freshDatabase()
    {
        return DatabaseLocation::connect(testsupport::vaultDatabase(m_dir.path(), QString::number(++m_serial)));
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the remaining tests, which all rely on the folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void migratesOnceAndEnforcesForeignKeys()
    {
        const auto db = freshDatabase();
        Schema::migrate(*db);
        // The second run meets a schema that is already current and must neither fail nor change
        // its version.
        Schema::migrate(*db);
        QCOMPARE(db->schemaVersion(), Schema::currentVersion());
        if (db->dialect() == Dialect::Sqlite) {
            Statement journal(*db, "PRAGMA journal_mode");
            QVERIFY(journal.step());
            QCOMPARE(journal.text(0), std::string("wal"));
        }
        // No account has the id 'none', so only an enforced foreign key stops this row. SQLite
        // leaves foreign keys unchecked unless the connection turns them on.
        Statement orphan(*db, "INSERT INTO grants (account_id, email, access, created) VALUES ('none', 'a@b.c', "
                              "'tokens', 0)");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, orphan.run());
    }

    // A database of the first layout, with events of every kind, comes up to date one step at a time.
    void migratesAnOlderDatabaseStepByStep()
    {
        const auto db = freshDatabase();
        // Stops at version 1, so the rows below are written in the old layout, before events had a
        // member column to fill.
        Schema::migrate(*db, 1);
        QCOMPARE(db->schemaVersion(), 1);
        Statement insert(*db, "INSERT INTO events (id, account_id, owner_uid, account_name, actor, action, created)"
                              " VALUES (?, 'a', 'owner', 'GitHub', ?, ?, 0)");
        insert.bind("added", "owner@example.com", "Added the account").run();
        insert.bind("copied", "member@example.com", "Copied a code").run();
        insert.bind("shared", "owner@example.com", "Shared with member@example.com (Tokens only)").run();

        Schema::migrate(*db);
        QCOMPARE(db->schemaVersion(), Schema::currentVersion());
        Statement members(*db, "SELECT member FROM events WHERE id = ?");
        QVERIFY(members.bind("added").step());
        // The three events must end up with three different values: null for the added account,
        // the actor's address for the copied code, and an empty text for the share. Null and empty
        // are not the same here, so the optional must be compared, not just its text.
        QCOMPARE(members.optionalText(0), std::optional<std::string>());
        QVERIFY(members.bind("copied").step());
        QCOMPARE(members.optionalText(0), std::optional<std::string>("member@example.com"));
        QVERIFY(members.bind("shared").step());
        QCOMPARE(members.optionalText(0), std::optional<std::string>(""));
        QVERIFY(!Statement(*db, "SELECT 1 FROM removed_people").step());
    }

    void refusesNewerDatabase()
    {
        const auto db = freshDatabase();
        // One version above the current one stands for a database written by a later release;
        // migrating must throw rather than work on a layout it does not know.
        db->setSchemaVersion(Schema::currentVersion() + 1);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Schema::migrate(*db));
    }

    void postgresParametersAreNumbered_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("numbered");
        QTest::addRow("in order") << "a = ? AND b = ?"
                                  << "a = $1 AND b = $2";
        // A number written after the mark is kept, so ?2 used twice becomes $2 twice and still
        // refers to a single bound value.
        QTest::addRow("by number") << "a = ?2 OR b = ?1 OR c = ?2"
                                   << "a = $2 OR b = $1 OR c = $2";
        // Marks inside quotes are plain text and do not count, so the only real parameter becomes
        // $1. The doubled quote in 'it''s ?' must not be taken for the end of the literal.
        QTest::addRow("quoted") << "a = '?' AND b = ? AND c = 'it''s ?'"
                                << "a = '?' AND b = $1 AND c = 'it''s ?'";
    }
    void postgresParametersAreNumbered()
    {
        QFETCH(QString, sql);
        QFETCH(QString, numbered);
        QCOMPARE(QString::fromStdString(PostgresQuery::numberedParameters(sql.toStdString())), numbered);
    }

    void transactionWithoutCommitLeavesNothing()
    {
        const auto db = freshDatabase();
        Schema::migrate(*db);
        {
            // The inner block ends the transaction's life without a commit, before the query below
            // looks for the row.
            Transaction transaction(*db, Transaction::Kind::Write);
            Statement(*db, "INSERT INTO settings (name, value) VALUES ('half', 'done')").run();
        }
        QVERIFY(!Statement(*db, "SELECT 1 FROM settings WHERE name = 'half'").step());
    }

    // A text is stored whole or not at all: PostgreSQL's text cannot hold U+0000, and must not receive the
    // text cut at it either.
    void textWithNulIsNeverStoredCutShort()
    {
        const auto db = freshDatabase();
        Schema::migrate(*db);
        // The length is given because a view made from the bare literal would stop at the NUL: 3 +
        // 1 + 5 characters make 9.
        const std::string_view withNul("cut\0short", 9);
        // Either outcome is right for one store only: SQLite must give back all 9 characters,
        // PostgreSQL must throw.
        try {
            Statement(*db, "INSERT INTO removed_people (uid, removed) VALUES (?, 1)").bind(withNul).run();
            QVERIFY2(!testsupport::testsUsePostgres(), "PostgreSQL took a text with a NUL");
            Statement stored(*db, "SELECT uid FROM removed_people");
            QVERIFY(stored.step());
            QCOMPARE(stored.text(0), std::string(withNul));
        } catch (const DatabaseError &) {
            QVERIFY(testsupport::testsUsePostgres());
        }
        // Checked for both stores: even a refused insert must not have left the shortened text
        // behind.
        QVERIFY(!Statement(*db, "SELECT 1 FROM removed_people WHERE uid = 'cut'").step());
    }

    // Statements are kept prepared between runs: a run abandoned midway must not leak its rows, bindings or
    // snapshot into the next run of the same text, nor a run still open into one started beside it.
    void statementRunsAgainFromTheStart()
    {
        const auto db = freshDatabase();
        Schema::migrate(*db);
        const char *insert = "INSERT INTO settings (name, value) VALUES (?, ?)";
        Statement(*db, insert).bind("a", Blob{"1"}).run();
        Statement(*db, insert).bind("b", Blob{"2"}).run();
        const char *select = "SELECT name FROM settings WHERE name IN (?, ?) ORDER BY name";
        {
            Statement abandoned(*db, select);
            abandoned.bind("a", "b");
            QVERIFY(abandoned.step());
            // Has the same text as the run still open above, so the two must not share one
            // prepared statement's position or bindings.
            Statement beside(*db, select);
            beside.bind("b", "b");
            QVERIFY(beside.step());
            QCOMPARE(beside.text(0), std::string("b"));
            // Read after the second run has stepped, to show that the first still stands on its
            // own row.
            QCOMPARE(abandoned.text(0), std::string("a"));
        }
        // Added after the abandoned run took its snapshot. If the next run reused that snapshot, c
        // would be missing; if it kept the old bindings, b would come instead.
        Statement(*db, insert).bind("c", Blob{"3"}).run();
        Statement again(*db, "SELECT name FROM settings WHERE name IN (?, ?) ORDER BY name");
        again.bind("a", "c");
        QVERIFY(again.step());
        QCOMPARE(again.text(0), std::string("a"));
        QVERIFY(again.step());
        QCOMPARE(again.text(0), std::string("c"));
        QVERIFY(!again.step());
    }

    void keyFileIsCreatedOwnerOnly()
    {
        const std::string path = freshPath("vault.key");
        const auto created = KeyFile::create(path);
        QVERIFY(created.has_value());
        struct stat info = {};
        QCOMPARE(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits and leaves the nine permission bits for the
        // comparison.
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(KeyFile::load(path).value(), *created);
        QVERIFY(!KeyFile::create(path).has_value()); // never overwrites a key
    }

    void refusesKeyFileOfWrongSize_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("empty") << QByteArray();
        // 31 and 33 lie on either side of the required 32 bytes, so a longer file must be refused
        // too, not read up to its 32nd byte.
        QTest::addRow("31 bytes") << QByteArray(31, 'k');
        QTest::addRow("33 bytes") << QByteArray(33, 'k');
    }
    void refusesKeyFileOfWrongSize()
    {
        QFETCH(QByteArray, content);
        const std::string path = freshPath("vault.key");
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Owner-only, as a key file must be, so that the size is what is judged.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        file.write(content);
        file.close();
        const auto loaded = KeyFile::load(path);
        QVERIFY(!loaded.has_value());
        QVERIFY2(loaded.error().find("does not hold a 32-byte key") != std::string::npos, loaded.error().c_str());
    }

    // The key file belongs to its database: the same key opens it again, another key or none is refused.
    void keyIsPairedWithDatabase()
    {
        const auto dbOwner = freshDatabase();
        Connection &db = *dbOwner;
        Schema::migrate(db);
        const std::string keyPath = freshPath("vault.key");
        // Neither the key file nor a sealed vault exists yet, so this first unlock creates the key
        // and ties the database to it. The next one must return the same key.
        const auto first = VaultKey::unlock(db, keyPath);
        QVERIFY(first.has_value());
        QCOMPARE(VaultKey::unlock(db, keyPath).value(), *first);

        // A well-formed key of the right size, so the refusal can only come from the pairing with
        // the database.
        const std::string otherKey = freshPath("other.key");
        QVERIFY(KeyFile::create(otherKey).has_value());
        const auto wrong = VaultKey::unlock(db, otherKey);
        QVERIFY(!wrong.has_value());
        QVERIFY(QString::fromStdString(wrong.error()).contains("does not belong"));

        const std::string missing = freshPath("missing.key");
        QVERIFY(!VaultKey::unlock(db, missing).has_value());
        QVERIFY(!KeyFile::exists(missing)); // no new key was made for a sealed database
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestStorage)
#include "tst_storage.moc"
