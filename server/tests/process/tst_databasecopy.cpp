// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "sampleaccount.h"
#include "testdatabase.h"
#include "vaultcommand.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

using nlohmann::json;

namespace {

VaultCommand copyDatabase(const std::string &from, const std::string &to)
{
    return VaultCommand::run({"copy-database", QString::fromStdString(from), QString::fromStdString(to)});
}

} // namespace

// `orvane-vault copy-database` from an SQLite vault to the suite's store (PostgreSQL, or another SQLite file)
// and back: the copy, opened with the same key file, serves the same codes, events and credentials.
class TestDatabaseCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyServesTheSameVault()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string source = (dir.path() + "/source.db").toStdString();
        VaultProcess original(dir.path());
        QVERIFY2(original.start(QStringLiteral("vault.key"), {"--database", QString::fromStdString(source)}),
                 original.output().constData());

        const auto owner = EmulatorPeople::verifiedPerson("owner");
        const auto member = EmulatorPeople::verifiedPerson("member");
        std::string shared;
        for (const char *name : {"GitHub", "Mail", "Bank"})
            shared = original.call("POST", "/api/accounts", owner.token, sampleAccount(name)).body.value("id", "");
        const std::string base = "/api/accounts/" + shared;
        QCOMPARE(original
                     .call("POST", base + "/credentials", owner.token,
                           json{{"username", "octocat"}, {"password", "pw ü"}, {"notes", ""}}.dump())
                     .status,
                 200);
        QCOMPARE(
            original
                .call("POST", base + "/grants", owner.token, json{{"email", member.email}, {"access", "both"}}.dump())
                .status,
            200);
        QCOMPARE(original.call("POST", base + "/copied", member.token).status, 200);

        const std::string target = testsupport::vaultDatabase(dir.path(), QStringLiteral("copy"));
        const VaultCommand copied = copyDatabase(source, target);
        QVERIFY2(copied.exitCode == 0, copied.output.constData());
        QVERIFY2(copied.output.contains("accounts\t3\n") && copied.output.contains("grants\t1\n"),
                 copied.output.constData());

        const VaultCommand again = copyDatabase(source, target);
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.output.contains("already holds a vault"), again.output.constData());

        VaultProcess copy(dir.path());
        QVERIFY2(copy.start(QStringLiteral("vault.key"), {"--database", QString::fromStdString(target)}),
                 copy.output().constData());
        for (const auto &person : {owner, member}) {
            // Codes change every 30 s: a boundary between the two reads shows as a difference once at most.
            json before = seenBy(original, person);
            json after = seenBy(copy, person);
            if (before != after) {
                before = seenBy(original, person);
                after = seenBy(copy, person);
            }
            QCOMPARE(QString::fromStdString(after.dump(1)), QString::fromStdString(before.dump(1)));
        }
        QCOMPARE(original.stop(), 0);
        QCOMPARE(copy.stop(), 0);

        // And back to SQLite: the same rows again.
        const VaultCommand back = copyDatabase(target, (dir.path() + "/back.db").toStdString());
        QVERIFY2(back.exitCode == 0, back.output.constData());
        QCOMPARE(back.output, copied.output);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseCopy)
#include "tst_databasecopy.moc"
