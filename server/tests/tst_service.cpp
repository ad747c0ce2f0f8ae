// SPDX-License-Identifier: GPL-3.0-or-later
#include "vaultprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The socket systemd gives a Type=notify service in NOTIFY_SOCKET, on a path of the test's own.
class NotifySocket
{
public:
    explicit NotifySocket(const QString &path) : m_path(path.toStdString())
    {
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_path.copy(address.sun_path, sizeof address.sun_path - 1);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    }
    ~NotifySocket() { ::close(m_fd); }

    /// @brief The next message, or an empty one when none comes within @p waitMs.
    QByteArray next(int waitMs = 5'000)
    {
        pollfd waiting{m_fd, POLLIN, 0};
        if (::poll(&waiting, 1, waitMs) <= 0)
            return {};
        char buffer[4096];
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        return got > 0 ? QByteArray(buffer, got) : QByteArray();
    }

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace

// The real binary as systemd runs it: the unit's hardening, readiness and stopping told over the notify
// socket, SIGHUP, and the key handed over as a credential.
class TestService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every directive known to systemd, and the whole rated as `systemd-analyze security` rates units;
    // Debian's redis-server.service scores 1.2.
    void unitIsValidAndHardened()
    {
        const QString analyze = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
        if (analyze.isEmpty())
            QSKIP("systemd-analyze is not installed (scripts/setup installs systemd): the unit was not rated");
        QTemporaryDir folder;
        QFile unit(QStringLiteral(VAULT_UNIT_FILE));
        QVERIFY(unit.open(QIODevice::ReadOnly));
        QByteArray text = unit.readAll();
        QVERIFY(text.contains("ExecStart=/usr/local/bin/orvane-vault\n"));
        text.replace("ExecStart=/usr/local/bin/orvane-vault", "ExecStart=" ORVANE_VAULT_BINARY); // as installed
        QFile installed(folder.filePath("orvane-vault.service"));
        QVERIFY(installed.open(QIODevice::WriteOnly) && installed.write(text) == text.size());
        installed.close();
        // The manual the unit names must be found, as it is where the package installs it.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("man/man8")));
        QVERIFY(QFile::copy(QStringLiteral(VAULT_MAN_PAGE), folder.filePath("man/man8/orvane-vault.8")));
        QProcess verify;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MANPATH"), folder.filePath("man"));
        verify.setProcessEnvironment(environment);
        verify.setProcessChannelMode(QProcess::MergedChannels);
        verify.start(analyze, {"verify", installed.fileName()});
        QVERIFY(verify.waitForFinished(60'000));
        const QByteArray verified = verify.readAll();
        QVERIFY2(verify.exitCode() == 0 && verified.trimmed().isEmpty(), verified.constData());

        QProcess rating;
        rating.start(analyze, {"security", "--offline=yes", QStringLiteral(VAULT_UNIT_FILE)});
        QVERIFY(rating.waitForFinished(60'000));
        const QString output = QString::fromUtf8(rating.readAllStandardOutput() + rating.readAllStandardError());
        static const QRegularExpression overall(R"(Overall exposure level for orvane-vault\.service: ([0-9.]+))");
        const auto score = overall.match(output);
        QVERIFY2(score.hasMatch(), qPrintable(output));
        QVERIFY2(score.captured(1).toDouble() <= 2.0, qPrintable(output));
        qInfo("systemd-analyze security: %s", qPrintable(score.captured(0)));
    }

    void tellsSystemdWhenReadyAndWhenStopping()
    {
        QTemporaryDir folder;
        NotifySocket notify(folder.filePath("notify"));
        VaultProcess server(folder.path());
        server.setEnvironmentVariable("NOTIFY_SOCKET", folder.filePath("notify"));
        QVERIFY2(server.start(), server.output().constData());
        const QByteArray ready = notify.next();
        QVERIFY2(ready.split('\n').contains("READY=1"), ready.constData());
        QVERIFY(ready.contains("STATUS=listening on http://127.0.0.1:" + QByteArray::number(server.port())));
        QCOMPARE(server.call("GET", "/healthz").status, 200);

        QCOMPARE(server.stop(), 0);
        QCOMPARE(notify.next(), QByteArray("STOPPING=1"));
    }

    // A reload request must neither kill the server (SIGHUP's default, status 129) nor pass unremarked.
    void sighupLeavesItServing()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        server.signal(SIGHUP);
        QTRY_VERIFY2(server.output().contains("orvane-vault: SIGHUP ignored"), server.output().constData());
        QCOMPARE(server.call("GET", "/healthz").status, 200);
        QCOMPARE(server.stop(), 0);
    }

    // LoadCredential= hands the service a copy of the key, its user's alone (mode 0400), in
    // $CREDENTIALS_DIRECTORY; with no key file named, the server takes it from there.
    void takesTheKeyFromItsCredentials_data()
    {
        QTest::addColumn<bool>("sameKey");
        QTest::addRow("the database's key") << true;
        QTest::addRow("another key") << false;
    }
    void takesTheKeyFromItsCredentials()
    {
        QFETCH(bool, sameKey);
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(QStringLiteral("vault.key")), server.output().constData()); // seals the database
        QCOMPARE(server.stop(), 0);
        QVERIFY(QDir(folder.path()).mkdir("credentials"));
        const QString credential = folder.filePath("credentials/vault.key");
        if (sameKey) {
            QVERIFY(QFile::copy(folder.filePath("vault.key"), credential));
        } else {
            QFile other(credential);
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write(QByteArray(32, 'k')) == 32);
        }
        QCOMPARE(::chmod(credential.toLocal8Bit().constData(), 0400), 0);

        server.setEnvironmentVariable("CREDENTIALS_DIRECTORY", folder.filePath("credentials"));
        QCOMPARE(server.start(QString()), sameKey);
        if (!sameKey) {
            QCOMPARE(server.exitCode(), 1);
            QVERIFY2(server.output().contains("the key file " + credential.toLocal8Bit() +
                                              " does not belong to this database"),
                     server.output().constData());
            return;
        }
        QCOMPARE(server.call("GET", "/readyz").status, 200);
        QCOMPARE(server.stop(), 0);
    }
};

QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
