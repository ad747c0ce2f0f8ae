// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "sampleaccount.h"
#include "vaultprocess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using nlohmann::json;

namespace {

enum class Damage { TruncatedToItsHeader, TruncatedByHalf, PageZeroed, OverwrittenWithText, FolderReadOnly };
enum class WriteFault { FileSizeLimit, FilesReadOnly };

// Sets or clears the immutable attribute, which even root cannot write past; false where the file system
// has no such attribute.
bool setImmutable(const QStringList &paths, bool immutable)
{
    return QProcess::execute(QStringLiteral("chattr"), QStringList{immutable ? "+i" : "-i"} + paths) == 0;
}

// Takes the immutable attribute off again, so that the temporary folder can be removed.
struct ImmutableFiles
{
    QStringList paths;
    ~ImmutableFiles()
    {
        if (!paths.isEmpty())
            setImmutable(paths, false);
    }
};

std::set<std::string> listedIds(const VaultProcess::Reply &listed)
{
    std::set<std::string> ids;
    for (const json &account : listed.body)
        ids.insert(account.value("id", std::string()));
    return ids;
}

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(WriteFault)

// The real server on storage that fails it: a damaged database, a full disk, files it may not write.
class TestStorageFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A database it cannot trust is refused at start, in one line, instead of answering from part of it.
    void refusesStorageItCannotUse_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addRow("truncated to its header") << Damage::TruncatedToItsHeader;
        QTest::addRow("truncated by half") << Damage::TruncatedByHalf;
        QTest::addRow("a page zeroed") << Damage::PageZeroed;
        QTest::addRow("overwritten with text") << Damage::OverwrittenWithText;
        QTest::addRow("a folder it may not write") << Damage::FolderReadOnly;
    }
    void refusesStorageItCannotUse()
    {
        QFETCH(Damage, damage);
        QTemporaryDir folder;
        ImmutableFiles immutable;
        const QString database = folder.filePath("vault.db");
        if (damage == Damage::FolderReadOnly) {
            immutable.paths = {folder.path()};
            if (!setImmutable(immutable.paths, true))
                QSKIP("this file system cannot make a folder read-only for root");
        } else {
            VaultProcess filler(folder.path());
            QVERIFY2(filler.start(), filler.output().constData());
            const auto person = EmulatorPeople::verifiedPerson("damaged");
            for (int i = 0; i < 40; ++i) // enough rows for several pages
                QCOMPARE(
                    filler.call("POST", "/api/accounts", person.token, sampleAccount("Service " + std::to_string(i)))
                        .status,
                    201);
            QCOMPARE(filler.stop(), 0);
            QFile file(database);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 pageSize = 4096;
            QVERIFY(file.size() >= 4 * pageSize);
            switch (damage) {
            case Damage::TruncatedToItsHeader:
                QVERIFY(file.resize(100));
                break;
            case Damage::TruncatedByHalf:
                QVERIFY(file.resize(file.size() / 2 / pageSize * pageSize));
                break;
            case Damage::PageZeroed:
                QVERIFY(file.seek(file.size() - pageSize));
                QVERIFY(file.write(QByteArray(pageSize, '\0')) == pageSize);
                break;
            case Damage::OverwrittenWithText:
                QVERIFY(file.resize(0));
                QVERIFY(file.write(QByteArray(3 * pageSize, 'x')) > 0);
                break;
            case Damage::FolderReadOnly:
                break;
            }
        }

        VaultProcess server(folder.path());
        QVERIFY2(!server.start(), server.output().constData());
        QCOMPARE(server.exitCode(), 1); // a failure to start
        const QByteArrayList lines = server.output().trimmed().split('\n');
        QVERIFY2(lines.size() == 1, server.output().constData());
        QVERIFY2(lines.front().startsWith("orvane-vault: ") && lines.front().contains(database.toLocal8Bit()),
                 lines.front().constData());
    }

    // A write that cannot be stored answers 503 and leaves nothing behind; reads go on, and so does the server.
    void refusesWritesItCannotStore_data()
    {
        QTest::addColumn<WriteFault>("fault");
        QTest::addRow("a file-size limit") << WriteFault::FileSizeLimit;
        QTest::addRow("files made read-only") << WriteFault::FilesReadOnly;
    }
    void refusesWritesItCannotStore()
    {
        QFETCH(WriteFault, fault);
        QTemporaryDir folder;
        ImmutableFiles immutable;
        VaultProcess server(folder.path());
        if (fault == WriteFault::FileSizeLimit)
            server.limitFileSize(256 * 1024); // the journal reaches it after a few dozen accounts
        QVERIFY2(server.start(), server.output().constData());
        const auto person = EmulatorPeople::verifiedPerson("storage");
        std::set<std::string> answered;
        const auto added = server.call("POST", "/api/accounts", person.token, sampleAccount("First"));
        QCOMPARE(added.status, 201);
        answered.insert(added.body.value("id", std::string()));
        if (fault == WriteFault::FilesReadOnly) {
            // Not the -shm index: SQLite maps it into memory, and with it immutable the server went away at
            // the next write, with no answer. It holds nothing that outlives the process.
            immutable.paths = {folder.path(), folder.filePath("vault.db"), folder.filePath("vault.db-wal")};
            if (!setImmutable(immutable.paths, true))
                QSKIP("this file system cannot make files read-only for root");
        }

        VaultProcess::Reply refused;
        for (int serial = 0; serial < 2'000; ++serial) {
            refused =
                server.call("POST", "/api/accounts", person.token, sampleAccount("Service " + std::to_string(serial)));
            if (refused.status != 201)
                break;
            answered.insert(refused.body.value("id", std::string()));
        }
        QVERIFY2(refused.status == 503, (refused.raw + server.output().toStdString()).c_str());
        QCOMPARE(refused.body.value("code", std::string()), std::string("storage-unavailable"));
        QVERIFY(!refused.body.value("error", std::string()).empty());

        const auto listed = server.call("GET", "/api/accounts", person.token);
        QCOMPARE(listed.status, 200);
        QVERIFY(listedIds(listed) == answered);

        setImmutable(immutable.paths, false);
        immutable.paths.clear();
        QCOMPARE(server.stop(), 0);
        VaultProcess restarted(folder.path());
        QVERIFY2(restarted.start(), restarted.output().constData());
        const auto kept = restarted.call("GET", "/api/accounts?includeCodes=true", person.token);
        QCOMPARE(kept.status, 200);
        QVERIFY(listedIds(kept) == answered);
        for (const json &account : kept.body)
            QVERIFY2(account["code"].is_string(), account.dump().c_str()); // its sealed key opens
        QCOMPARE(restarted.stop(), 0);
    }
};

QTEST_GUILESS_MAIN(TestStorageFaults)
#include "tst_storagefaults.moc"
