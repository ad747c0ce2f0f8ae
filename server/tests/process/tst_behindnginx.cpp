// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "vaultprocess.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString publicName = QStringLiteral("vault.example.com");

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30'000);
    if (output)
        *output = process.readAll();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// The sample nginx configuration beside the server, run as it is but for its ports and certificate: a
// throwaway certificate for the public name, two real servers behind it, curl in front.
class TestBehindNginx : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_nginx;
    QProcess m_proxy;
    quint16 m_port = 0;
    std::unique_ptr<VaultProcess> m_servers[2];

    // One HTTPS request through nginx with curl, trusting the throwaway certificate: the status, or 0.
    int throughNginx(const QString &path, const std::string &token, const QString &host = QString())
    {
        QStringList arguments = {"--silent",
                                 "--output",
                                 "/dev/null",
                                 "--write-out",
                                 "%{http_code}",
                                 "--cacert",
                                 m_folder.filePath("vault.pem"),
                                 "--resolve",
                                 QStringLiteral("%1:%2:127.0.0.1").arg(publicName).arg(m_port),
                                 QStringLiteral("https://%1:%2%3").arg(publicName).arg(m_port).arg(path)};
        if (!token.empty())
            arguments << "--header"
                      << "Authorization: Bearer " + QString::fromStdString(token);
        if (!host.isEmpty())
            arguments << "--header"
                      << "Host: " + host;
        QByteArray status;
        return run(QStringLiteral("curl"), arguments, &status) ? status.toInt() : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"));
        if (m_nginx.isEmpty())
            m_nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {"/usr/sbin", "/usr/local/sbin"});
        if (m_nginx.isEmpty())
            QSKIP("nginx is not installed (scripts/setup installs it): the sample configuration was not tried");
        QByteArray made;
        QVERIFY2(run(QStringLiteral("openssl"),
                     {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=" + publicName,
                      "-addext", "subjectAltName=DNS:" + publicName, "-keyout", m_folder.filePath("vault.key.pem"),
                      "-out", m_folder.filePath("vault.pem")},
                     &made),
                 made.constData());

        for (auto &server : m_servers) {
            server = std::make_unique<VaultProcess>(m_folder.path()); // one database, one key file
            QVERIFY2(server->start(QStringLiteral("vault.key"), {"--host-names", publicName}),
                     server->output().constData());
        }

        QFile sample(QStringLiteral(VAULT_NGINX_SAMPLE));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        m_port = freePort();
        QString site = QString::fromUtf8(sample.readAll());
        const std::pair<QString, QString> ours[] = {
            {"listen 443 ssl", QStringLiteral("listen 127.0.0.1:%1 ssl").arg(m_port)},
            {"/etc/ssl/certs/vault.example.com.pem", m_folder.filePath("vault.pem")},
            {"/etc/ssl/private/vault.example.com.key", m_folder.filePath("vault.key.pem")},
            {"127.0.0.1:4317", QStringLiteral("127.0.0.1:%1").arg(m_servers[0]->port())},
            {"127.0.0.1:4318", QStringLiteral("127.0.0.1:%1").arg(m_servers[1]->port())},
        };
        for (const auto &[theirs, mine] : ours) {
            QVERIFY2(site.contains(theirs), qPrintable(theirs));
            site.replace(theirs, mine);
        }
        QFile siteFile(m_folder.filePath("orvane-vault.conf"));
        QVERIFY(siteFile.open(QIODevice::WriteOnly) && siteFile.write(site.toUtf8()) > 0);
        siteFile.close();

        // What Debian's nginx.conf gives around conf.d, with every file in the test's folder.
        const QString dir = m_folder.path();
        QFile main(m_folder.filePath("nginx.conf"));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write(QStringLiteral("daemon off;\nworker_processes 1;\n%1pid %2/nginx.pid;\nerror_log %2/error.log;\n"
                                  "events {}\nhttp {\n  access_log %2/access.log;\n"
                                  "  client_body_temp_path %2/body;\n  proxy_temp_path %2/proxy;\n"
                                  "  fastcgi_temp_path %2/fastcgi;\n  uwsgi_temp_path %2/uwsgi;\n"
                                  "  scgi_temp_path %2/scgi;\n  include %2/orvane-vault.conf;\n}\n")
                       .arg(::geteuid() == 0 ? "user root;\n" : "", dir)
                       .toUtf8());
        main.close();
        m_proxy.setProcessChannelMode(QProcess::MergedChannels);
        m_proxy.start(m_nginx, {"-p", dir, "-e", dir + "/error.log", "-c", dir + "/nginx.conf"});
        QVERIFY(m_proxy.waitForStarted());
        QTRY_VERIFY2_WITH_TIMEOUT(throughNginx("/healthz", {}) == 200 || m_proxy.state() == QProcess::NotRunning,
                                  m_proxy.readAll().constData(), 10'000);
        QVERIFY2(m_proxy.state() == QProcess::Running, m_proxy.readAll().constData());
    }

    void cleanupTestCase()
    {
        if (m_proxy.state() != QProcess::NotRunning) {
            m_proxy.terminate();
            m_proxy.waitForFinished(10'000);
        }
        for (auto &server : m_servers) {
            if (server)
                QCOMPARE(server->stop(), 0);
        }
    }

    // The vault answers under its public name, through either server.
    void servesThePublicNameThroughBothServers()
    {
        const auto person = EmulatorPeople::verifiedPerson("proxied");
        for (int i = 0; i < 6; ++i)
            QCOMPARE(throughNginx("/api/auth/me", person.token), 200);
        QCOMPARE(throughNginx("/api/accounts", {}), 401);
        QCOMPARE(throughNginx("/readyz", {}), 200);
        for (auto &server : m_servers)
            QVERIFY2(server->output().contains("GET /api/auth/me 200"), server->output().constData());
    }

    // The README shows the configuration this test runs.
    void readmeShowsTheSample()
    {
        QFile readme(QStringLiteral(VAULT_README));
        QFile sample(QStringLiteral(VAULT_NGINX_SAMPLE));
        QVERIFY(readme.open(QIODevice::ReadOnly) && sample.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        const qsizetype start = text.indexOf("```nginx\n");
        QVERIFY(start >= 0);
        QStringList shown = text.mid(start + 9, text.indexOf("```", start + 9) - start - 9).split('\n');
        for (QString &line : shown)
            line = line.mid(2); // the README indents it under its list item
        QStringList config = QString::fromUtf8(sample.readAll()).split('\n');
        while (!config.isEmpty() && (config.front().startsWith('#') || config.front().isEmpty()))
            config.removeFirst();
        QCOMPARE(shown.join('\n').trimmed(), config.join('\n').trimmed());
    }

    // nginx passes the name the client gave, and the vault refuses one it does not answer to.
    void refusesAForeignHost()
    {
        QCOMPARE(throughNginx("/api/accounts", EmulatorPeople::verifiedPerson("foreign").token,
                              QStringLiteral("rebound.example")),
                 421);
    }
};

QTEST_GUILESS_MAIN(TestBehindNginx)
#include "tst_behindnginx.moc"
