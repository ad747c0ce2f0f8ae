// SPDX-License-Identifier: GPL-3.0-or-later
#include "filemode.h"
#include "vaultprocess.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// What the real binary refuses to start with, and what it leaves on disk when it does start.
class TestVaultStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The emulator accepts any token that decodes: a server trusting it must not be reachable from elsewhere.
    void plainHttpIdentityOnlyOnLoopback_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after the usual ones: the emulator over plain http
        QTest::addColumn<bool>("starts");
        const QString api = QStringLiteral("/identitytoolkit.googleapis.com/v1");
        QTest::addRow("every IPv4 interface") << QStringList{"--bind", "0.0.0.0"} << false;
        QTest::addRow("every IPv6 interface") << QStringList{"--bind", "::"} << false;
        QTest::addRow("a network address") << QStringList{"--bind", "192.0.2.10"} << false;
        QTest::addRow("a name beginning with 127.")
            << QStringList{"--identity-url", "http://127.evil.example" + api} << false;
        QTest::addRow("a name beginning with 127.0.0.1")
            << QStringList{"--identity-url", "http://127.0.0.1.evil.example:9099" + api} << false;
        QTest::addRow("a name beginning with localhost")
            << QStringList{"--identity-url", "http://localhost.evil.example" + api} << false;
        QTest::addRow("127.0.0.1") << QStringList{"--bind", "127.0.0.1"} << true;
        QTest::addRow("elsewhere in 127/8") << QStringList{"--bind", "127.0.0.2"} << true;
        QTest::addRow("localhost") << QStringList{"--bind", "localhost"} << true;
        QTest::addRow("::1") << QStringList{"--bind", "::1"} << true;
        QTest::addRow("every interface, identity over https")
            << QStringList{"--bind", "0.0.0.0", "--identity-url", "https://identitytoolkit.googleapis.com/v1"} << true;
    }
    void plainHttpIdentityOnlyOnLoopback()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, starts);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QCOMPARE(server.start(QStringLiteral("vault.key"), arguments), starts);
        if (starts) {
            QCOMPARE(server.stop(), 0);
            return;
        }
        QCOMPARE(server.exitCode(), 2); // bad settings
        QVERIFY2(server.output().contains("identity URL"), server.output().constData());
    }

    // The database and its journals hold addresses, names, logins and events; the key file opens the rest.
    void keepsItsFilesToItsOwner()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        for (const char *name : {"vault.db", "vault.db-wal", "vault.db-shm", "vault.key"})
            QCOMPARE(modeOf(folder.filePath(name)), 0600);
        QCOMPARE(server.stop(), 0);

        // A database made readable by others before is taken back, journals included.
        QCOMPARE(::chmod(folder.filePath("vault.db").toLocal8Bit().constData(), 0644), 0);
        QVERIFY2(server.start(), server.output().constData());
        for (const char *name : {"vault.db", "vault.db-wal", "vault.db-shm"})
            QCOMPARE(modeOf(folder.filePath(name)), 0600);
        QCOMPARE(server.stop(), 0);
    }

    // The identity service here is plain http, so a bind beyond loopback is bad settings: it tells which
    // source the server took a setting from.
    void aFlagBeatsTheEnvironment_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("arguments"); // after the usual ones, which give --port
        QTest::addColumn<QString>("listensOn");     // empty when it must refuse the settings
        QTest::addRow("bind from the environment") << "ORVANE_VAULT_BIND"
                                                   << "0.0.0.0" << QStringList() << "";
        QTest::addRow("bind flag over the environment")
            << "ORVANE_VAULT_BIND"
            << "0.0.0.0" << QStringList{"--bind", "127.0.0.2"} << "http://127.0.0.2:";
        QTest::addRow("port flag over the environment") << "ORVANE_VAULT_PORT"
                                                        << "not-a-port" << QStringList() << "http://127.0.0.1:";
        QTest::addRow("the default bind is loopback") << "ORVANE_VAULT_UNUSED"
                                                      << "" << QStringList() << "http://127.0.0.1:";
    }
    void aFlagBeatsTheEnvironment()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QStringList, arguments);
        QFETCH(QString, listensOn);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        server.setEnvironmentVariable(variable, value);
        QCOMPARE(server.start(QStringLiteral("vault.key"), arguments), !listensOn.isEmpty());
        if (listensOn.isEmpty()) {
            QCOMPARE(server.exitCode(), 2);
            return;
        }
        QVERIFY2(server.output().contains(listensOn.toUtf8()), server.output().constData());
        QCOMPARE(server.stop(), 0);
    }

    // 2 says the settings are wrong, 1 that they were fine but the server could not start with them.
    void exitStatusTellsBadSettingsFromAFailedStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addRow("unknown flag") << QStringList{"--no-such-flag"} << 2;
        QTest::addRow("port that is no number") << QStringList{"--port", "http"} << 2;
        QTest::addRow("no identity project") << QStringList{"--project-id="} << 2;
        QTest::addRow("port taken") << QStringList{"--port", "TAKEN"} << 1;
        QTest::addRow("database in a missing folder") << QStringList{"--database", "missing/vault.db"} << 1;
    }
    void exitStatusTellsBadSettingsFromAFailedStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost));
        arguments.replaceInStrings(QStringLiteral("TAKEN"), QString::number(taken.serverPort()));
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY(!server.start(QStringLiteral("vault.key"), arguments));
        QCOMPARE(server.exitCode(), status);
    }

    void refusesAKeyFileOthersCanRead_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("starts");
        QTest::addRow("0600") << 0600 << true;
        QTest::addRow("0400") << 0400 << true;
        QTest::addRow("0640") << 0640 << false;
        QTest::addRow("0604") << 0604 << false;
        QTest::addRow("0644") << 0644 << false;
        QTest::addRow("0660") << 0660 << false;
    }
    void refusesAKeyFileOthersCanRead()
    {
        QFETCH(int, mode);
        QFETCH(bool, starts);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData()); // makes the key and the database it seals
        QCOMPARE(server.stop(), 0);

        QCOMPARE(::chmod(folder.filePath("vault.key").toLocal8Bit().constData(), static_cast<mode_t>(mode)), 0);
        QCOMPARE(server.start(), starts);
        if (starts) {
            QCOMPARE(server.stop(), 0);
            return;
        }
        QCOMPARE(server.exitCode(), 1);
        QVERIFY2(server.output().contains("the key file"), server.output().constData());
    }

    // Operators and packages ask the binary which release it is; no other setting is needed for that, and a
    // running server names it on its first line.
    void namesItsVersion()
    {
        const QByteArray expected = QByteArrayLiteral("orvane-vault " ORVANE_PROJECT_VERSION "\n");
        QProcess bare;
        bare.setProcessEnvironment(QProcessEnvironment()); // no API key anywhere
        bare.start(QStringLiteral(ORVANE_VAULT_BINARY), {QStringLiteral("--version")});
        QVERIFY(bare.waitForFinished());
        QCOMPARE(bare.exitCode(), 0);
        QCOMPARE(bare.readAllStandardOutput(), expected);

        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        QVERIFY2(server.output().startsWith("orvane-vault: version " ORVANE_PROJECT_VERSION " starting\n"),
                 server.output().constData());
        QCOMPARE(server.stop(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVaultStartup)
#include "tst_vaultstartup.moc"
