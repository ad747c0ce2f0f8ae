// SPDX-License-Identifier: GPL-3.0-or-later
#include "rawhttpconnection.h"
#include "storage/connection.h"
#include "storage/databaselocation.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// One GET of @p path with exactly the @p hostLine given ("" sends no Host at all).
RawHttpConnection::Reply probe(int port, const QByteArray &path, const QByteArray &hostLine)
{
    RawHttpConnection connection(port);
    connection.send("GET " + path + " HTTP/1.1\r\n" + hostLine + "Connection: close\r\n\r\n");
    return connection.reply();
}

void execute(const VaultProcess &server, const char *sql)
{
    vaultserver::DatabaseLocation::connect(server.database().toStdString())->execute(sql);
}

} // namespace

// /healthz and /readyz of the real binary, as a load balancer and an orchestrator poll them.
class TestHealth : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<VaultProcess> m_server;

private Q_SLOTS:
    // Behind a proxy the server answers to its public name only; a probe sends the address it dialled.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<VaultProcess>(m_folder->path());
        QVERIFY2(m_server->start(QStringLiteral("vault.key"), {"--host-names", "vault.example.com"}),
                 m_server->output().constData());
    }
    void cleanup() { QCOMPARE(m_server->stop(), 0); }

    void answeredWithoutTokenWhateverTheHost_data()
    {
        QTest::addColumn<QByteArray>("hostLine");
        QTest::addColumn<int>("vaultStatus"); // what /api/auth/me answers for the same Host
        QTest::addRow("the public name") << QByteArray("Host: vault.example.com\r\n") << 401;
        QTest::addRow("the address a probe dials") << QByteArray("Host: 10.0.0.5:4317\r\n") << 421;
        QTest::addRow("no Host at all") << QByteArray() << 400;
    }
    void answeredWithoutTokenWhateverTheHost()
    {
        QFETCH(QByteArray, hostLine);
        QFETCH(int, vaultStatus);
        const auto alive = probe(m_server->port(), "/healthz", hostLine);
        QCOMPARE(alive.status, 200);
        QCOMPARE(alive.body.dump(), std::string(R"({"status":"alive"})"));
        const auto ready = probe(m_server->port(), "/readyz", hostLine);
        QCOMPARE(ready.status, 200);
        QCOMPARE(ready.body.dump(), std::string(R"({"status":"ready"})"));
        // The exemption is these two paths only.
        QCOMPARE(probe(m_server->port(), "/api/auth/me", hostLine).status, vaultStatus);
        // Polled every second, a healthy probe stays out of the request log.
        QVERIFY2(!m_server->output().contains("GET /healthz ") && !m_server->output().contains("GET /readyz "),
                 m_server->output().constData());
    }

    // Not ready is the database unable to serve this server: it does not answer, or it is no longer the
    // vault this key sealed (another database restored under its name). The process stays alive.
    void notReadyWhileTheDatabaseCannotServe_data()
    {
        QTest::addColumn<QByteArray>("breaking");
        QTest::addColumn<QByteArray>("mending");
        QTest::addColumn<QString>("reason");
        QTest::addRow("key check gone")
            << QByteArray("CREATE TABLE saved AS SELECT * FROM settings; DELETE FROM settings;")
            << QByteArray("INSERT INTO settings SELECT * FROM saved; DROP TABLE saved;")
            << QString("The vault is not ready: its database holds no value sealed with this server's key.");
        QTest::addRow("settings unreadable") << QByteArray("ALTER TABLE settings RENAME TO hidden;")
                                             << QByteArray("ALTER TABLE hidden RENAME TO settings;")
                                             << QString("The vault is not ready: its database does not answer.");
    }
    void notReadyWhileTheDatabaseCannotServe()
    {
        QFETCH(QByteArray, breaking);
        QFETCH(QByteArray, mending);
        QFETCH(QString, reason);
        execute(*m_server, breaking.constData());
        const auto ready = m_server->call("GET", "/readyz");
        QCOMPARE(ready.status, 503);
        QCOMPARE(ready.body.value("code", std::string()), std::string("not-ready"));
        QCOMPARE(ready.body.value("error", std::string()), reason.toStdString());
        QCOMPARE(m_server->call("GET", "/healthz").status, 200);
        QCOMPARE(m_server->call("GET", "/readyz").status, 503);
        QVERIFY2(m_server->output().count("orvane-vault: not ready: ") == 1, m_server->output().constData());

        execute(*m_server, mending.constData());
        QCOMPARE(m_server->call("GET", "/readyz").status, 200);
        QVERIFY2(m_server->output().contains("orvane-vault: ready again"), m_server->output().constData());
    }
};

QTEST_GUILESS_MAIN(TestHealth)
#include "tst_health.moc"
