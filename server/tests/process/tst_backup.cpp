// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "filemode.h"
#include "sampleaccount.h"
#include "storage/connection.h"
#include "storage/databaselocation.h"
#include "storage/schema.h"
#include "testdatabase.h"
#include "vaultcommand.h"
#include "vaultprocess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using nlohmann::json;

// `orvane-vault backup` of the suite's store while its server runs, and the way back from that file.
class TestBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The backup holds every name, login, event and sealed value: its owner's alone, even where the
    // umask would let others read it.
    void backupWhileServingIsPrivateAndRestores()
    {
        QTemporaryDir folder;
        VaultProcess original(folder.path());
        QVERIFY2(original.start(), original.output().constData());
        const auto owner = EmulatorPeople::verifiedPerson("owner");
        std::string id;
        for (const char *name : {"GitHub", "Mail"})
            id = original.call("POST", "/api/accounts", owner.token, sampleAccount(name)).body.value("id", "");
        QCOMPARE(original
                     .call("POST", "/api/accounts/" + id + "/credentials", owner.token,
                           json{{"username", "octocat"}, {"password", "pw"}, {"notes", ""}}.dump())
                     .status,
                 200);

        const QString backup = folder.filePath("backup.db");
        const VaultCommand made = VaultCommand::run({"backup", "--database", original.database(), backup});
        QVERIFY2(made.exitCode == 0, made.output.constData());
        QVERIFY2(made.output.contains("accounts\t2\n") && made.output.contains("credentials\t1\n"),
                 made.output.constData());
        QCOMPARE(modeOf(backup), 0600);
        for (const char *journal : {"-wal", "-shm"})
            QCOMPARE(modeOf(backup + journal), -1);

        // Restored into a store of the suite's kind, with the same key file, it serves the same vault.
        const std::string restored = testsupport::vaultDatabase(folder.path(), QStringLiteral("restored"));
        const VaultCommand back = VaultCommand::run({"copy-database", backup, QString::fromStdString(restored)});
        QVERIFY2(back.exitCode == 0, back.output.constData());
        VaultProcess copy(folder.path());
        QVERIFY2(copy.start(QStringLiteral("vault.key"), {"--database", QString::fromStdString(restored)}),
                 copy.output().constData());
        json before = seenBy(original, owner);
        json after = seenBy(copy, owner);
        if (before != after) { // a code period may end between the two reads
            before = seenBy(original, owner);
            after = seenBy(copy, owner);
        }
        QCOMPARE(QString::fromStdString(after.dump(1)), QString::fromStdString(before.dump(1)));
        QCOMPARE(original.stop(), 0);
        QCOMPARE(copy.stop(), 0);
    }

    void refusesWhatWouldLoseOrChangeData_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("olderLayout");
        QTest::addColumn<QByteArray>("told");
        QTest::addRow("a file in the way") << true << false << QByteArray("a backup never replaces one");
        // Migrating it would change a database that older servers may still run on.
        QTest::addRow("an older layout") << false << true << QByteArray("back it up with the server that runs it");
    }
    void refusesWhatWouldLoseOrChangeData()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, olderLayout);
        QFETCH(QByteArray, told);
        QTemporaryDir folder;
        const std::string database = testsupport::vaultDatabase(folder.path());
        if (olderLayout)
            vaultserver::Schema::migrate(*vaultserver::DatabaseLocation::connect(database), 1);
        else
            vaultserver::Schema::migrate(*vaultserver::DatabaseLocation::connect(database));
        const QString backup = folder.filePath("backup.db");
        if (targetExists) {
            QFile existing(backup);
            QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("yesterday's backup") > 0);
        }
        const VaultCommand refused =
            VaultCommand::run({"backup", "--database", QString::fromStdString(database), backup});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.output.contains(told), refused.output.constData());
        if (targetExists) {
            QFile existing(backup);
            QVERIFY(existing.open(QIODevice::ReadOnly));
            QCOMPARE(existing.readAll(), QByteArray("yesterday's backup"));
        } else {
            QVERIFY(!QFile::exists(backup));
            QCOMPARE(vaultserver::DatabaseLocation::connect(database)->schemaVersion(), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
