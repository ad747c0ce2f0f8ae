// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "storage/connection.h"
#include "storage/databaselocation.h"
#include "storage/schema.h"
#include "vaultprocess.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the binary with JOURNAL_STREAM naming its own stderr, as systemd does for a unit whose output is
// the journal (stdout and stderr are one pipe here, as they are one socket there).
const QStringList asJournalService = {"/bin/sh", "-c",
                                      R"(JOURNAL_STREAM=$(stat -L -c %d:%i /proc/self/fd/2) exec "$@")", "sh"};

// A loopback port that was just free, so nothing listens there.
quint16 closedPort()
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    return closed.serverPort();
}

QStringList linesOf(const QByteArray &output)
{
    return QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// What the real binary tells its operator, and how journald gets to sort it.
class TestLogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priorityOnlyWhereTheStreamIsTheJournal_data()
    {
        QTest::addColumn<bool>("journal");
        QTest::addRow("stderr is the journal") << true;
        QTest::addRow("the journal is elsewhere") << false; // JOURNAL_STREAM inherited, output redirected
    }
    void priorityOnlyWhereTheStreamIsTheJournal()
    {
        QFETCH(bool, journal);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        if (journal)
            server.setLauncher(asJournalService);
        else
            server.setEnvironmentVariable("JOURNAL_STREAM", "8:12345");
        const QString identity =
            QStringLiteral("http://127.0.0.1:%1/identitytoolkit.googleapis.com/v1").arg(closedPort());
        QVERIFY2(server.start(QStringLiteral("vault.key"), {"--identity-url", identity}), server.output().constData());
        QCOMPARE(server.call("GET", "/api/auth/me", EmulatorPeople::signUp("journal").token).status, 503);
        QCOMPARE(server.stop(), 0);

        const QString info = journal ? "<6>" : "";
        const QString error = journal ? "<3>" : "";
        const QStringList lines = linesOf(server.output());
        QVERIFY2(lines.contains(info + "orvane-vault: listening on http://127.0.0.1:" + QString::number(server.port())),
                 server.output().constData());
        QVERIFY2(lines.contains(error + "orvane-vault: cannot reach the identity service at " + identity +
                                ": connection refused"),
                 server.output().constData());
        const QRegularExpression requestLine("^" + QRegularExpression::escape(info) +
                                             R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ GET /api/auth/me 503 \d+\.\d ms$)");
        QVERIFY2(!lines.filter(requestLine).isEmpty(), server.output().constData());
        QCOMPARE(lines.filter(QRegularExpression("^<\\d>")).size(), journal ? lines.size() : 0);
    }

    // Which server, which store at which layout, and what changed in it: before a migration runs, the
    // operator is told what it will do.
    void startUpLinesNameVersionStoreAndMigrations()
    {
        QTemporaryDir folder;
        const QString database = folder.filePath("vault.db");
        vaultserver::Schema::migrate(*vaultserver::DatabaseLocation::connect(database.toStdString()),
                                     1); // an older server's
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        QCOMPARE(server.stop(), 0);
        const QString current = QString::number(vaultserver::Schema::currentVersion());
        QStringList lines = linesOf(server.output());
        QVERIFY2(lines.value(0).startsWith("orvane-vault: version "), server.output().constData());
        QVERIFY2(lines.value(1).startsWith("orvane-vault: migrating the database from layout version 1 to 2: "),
                 server.output().constData());
        QCOMPARE(lines.filter("orvane-vault: migrating the database").size(), current.toInt() - 1);
        QCOMPARE(lines.filter("orvane-vault: store: ").value(0), "orvane-vault: store: the SQLite file " + database +
                                                                     ", layout version " + current +
                                                                     ", migrated from layout version 1");

        QVERIFY2(server.start(), server.output().constData());
        QCOMPARE(server.stop(), 0);
        lines = linesOf(server.output());
        QVERIFY(lines.filter("migrating").isEmpty());
        QVERIFY2(lines.contains("orvane-vault: store: the SQLite file " + database + ", layout version " + current +
                                ", no migration needed"),
                 server.output().constData());
    }

    // The store's line names a PostgreSQL database by what libpq reads from the URI, never its password.
    void postgresStoreNamedWithoutItsPassword_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("named");
        QTest::addRow("password in the user part")
            << "postgresql://orvane:hunter2@db.internal:5433/vault?sslmode=verify-full"
            << "the PostgreSQL database vault on db.internal:5433 as orvane";
        QTest::addRow("password as a parameter") << "postgresql://db.internal/vault?user=orvane&password=hunter2"
                                                 << "the PostgreSQL database vault on db.internal as orvane";
        QTest::addRow("a socket folder") << "postgresql:///vault?host=/tmp/pg"
                                         << "the PostgreSQL database vault on /tmp/pg";
        QTest::addRow("not readable") << "postgresql://hunter2@["
                                      << "a PostgreSQL database";
    }
    void postgresStoreNamedWithoutItsPassword()
    {
        QFETCH(QString, uri);
        QFETCH(QString, named);
        QCOMPARE(QString::fromStdString(vaultserver::DatabaseLocation::describe(uri.toStdString())), named);
    }
};

QTEST_GUILESS_MAIN(TestLogs)
#include "tst_logs.moc"
