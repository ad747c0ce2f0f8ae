// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "rawhttpconnection.h"
#include "sampleaccount.h"
#include "storage/schema.h"
#include "vaultprocess.h"

#include <httplib.h>

#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The port of the metrics listener the start-up line names, or 0.
int metricsPort(const QByteArray &output)
{
    static const QRegularExpression line(R"(orvane-vault: metrics on http://127\.0\.0\.1:(\d+)/metrics)");
    return line.match(QString::fromUtf8(output)).captured(1).toInt();
}

std::string scrape(int port)
{
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Get("/metrics");
    return result && result->status == 200 ? result->body : std::string();
}

// The value of the sample written exactly as @p sample ("name{labels}"), or -1 when there is none.
double valueOf(const std::string &metrics, const std::string &sample)
{
    const auto at = metrics.find("\n" + sample + " ");
    return at == std::string::npos ? -1 : std::stod(metrics.substr(at + sample.size() + 2));
}

} // namespace

// Prometheus's view of the real binary: a listener of its own, off unless asked for.
class TestMetrics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offUnlessAskedFor()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        QCOMPARE(server.call("GET", "/metrics").status, 404); // not on the vault's own listener either
        QCOMPARE(server.stop(), 0);
        QVERIFY2(!server.output().contains("metrics on"), server.output().constData());
    }

    void countsRequestsLookupsAndConnections()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(QStringLiteral("vault.key"), {"--metrics-bind", "0"}), server.output().constData());
        const int port = metricsPort(server.output());
        QVERIFY2(port > 0, server.output().constData());

        const auto person = EmulatorPeople::verifiedPerson("counted");
        const std::string id = server.call("POST", "/api/accounts", person.token, sampleAccount()).body.value("id", "");
        QCOMPARE(server.call("GET", "/api/accounts/" + id + "/code", person.token).status, 200);
        QCOMPARE(server.call("GET", "/api/accounts/" + id + "/code", person.token).status, 200);
        QCOMPARE(server.call("GET", "/api/auth/me", "not-a-jwt").status, 401);
        RawHttpConnection open(server.port()); // held open while scraped
        QVERIFY(open.send("GET /healthz HTTP/1.1\r\nHost: localhost\r\n\r\n"));
        QCOMPARE(open.reply().status, 200);

        const std::string metrics = scrape(port);
        QVERIFY2(!metrics.empty(), server.output().constData());
        const auto expect = [&metrics](const std::string &sample, double value) {
            QVERIFY2(valueOf(metrics, sample) == value, (sample + " in\n" + metrics).c_str());
        };
        // By route pattern: no account id, so no person's data and no unbounded set of labels.
        expect(R"(orvane_vault_requests_total{route="/api/accounts/{id}/code",status="200"})", 2);
        expect(R"(orvane_vault_requests_total{route="/api/accounts",status="201"})", 1);
        expect(R"(orvane_vault_requests_total{route="/api/auth/me",status="401"})", 1);
        expect(R"(orvane_vault_requests_total{route="/healthz",status="200"})", 1);
        expect(R"(orvane_vault_request_duration_seconds_count{route="/api/accounts/{id}/code"})", 2);
        QVERIFY2(metrics.find(id) == std::string::npos, metrics.c_str());
        expect(R"(orvane_vault_identity_lookups_total{verdict="accepted"})", 1);
        expect("orvane_vault_tokens_remembered_total", 2);
        expect("orvane_vault_open_connections", 1);
        expect("orvane_vault_requests_waiting_for_turn", 0);
        expect("orvane_vault_layout_version", vaultserver::Schema::currentVersion());
        QCOMPARE(server.stop(), 0);
    }

    // A flood of strangers' tokens shows as look-ups held back, not as look-ups made.
    void countsLookupsHeldBack()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(QStringLiteral("vault.key"), {"--metrics-bind", "127.0.0.1:0"}),
                 server.output().constData());
        const auto person = EmulatorPeople::signUp("unverified"); // looked up on every request, 10 at once
        int limited = 0;
        for (int i = 0; i < 15; ++i)
            limited += server.call("GET", "/api/auth/me", person.token).status == 429;
        QVERIFY(limited > 0);
        const std::string metrics = scrape(metricsPort(server.output()));
        QCOMPARE(valueOf(metrics, R"(orvane_vault_identity_lookups_held_back_total{reason="rate-limited"})"),
                 double(limited));
        QCOMPARE(valueOf(metrics, R"(orvane_vault_identity_lookups_total{verdict="accepted"})"), double(15 - limited));
        QCOMPARE(server.stop(), 0);
    }

    void countsStorageThatWillNotTakeChanges()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        server.limitFileSize(256 * 1024);
        QVERIFY2(server.start(QStringLiteral("vault.key"), {"--metrics-bind", "0"}), server.output().constData());
        const auto person = EmulatorPeople::verifiedPerson("storage");
        int status = 201;
        for (int serial = 0; serial < 2'000 && status == 201; ++serial)
            status = server.call("POST", "/api/accounts", person.token, sampleAccount(std::to_string(serial))).status;
        QCOMPARE(status, 503);
        const std::string metrics = scrape(metricsPort(server.output()));
        QCOMPARE(valueOf(metrics, "orvane_vault_storage_unavailable_total"), 1.0);
        QCOMPARE(valueOf(metrics, "orvane_vault_database_errors_total"), 1.0);
        QCOMPARE(valueOf(metrics, R"(orvane_vault_requests_total{route="/api/accounts",status="503"})"), 1.0);
        QCOMPARE(server.stop(), 0);
    }

    void refusesAnAddressItCannotUse_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status");
        QTest::addRow("no port") << "127.0.0.1" << 2;
        QTest::addRow("IPv6 without brackets") << "::1:9464" << 2;
        QTest::addRow("port out of range") << "127.0.0.1:70000" << 2;
        QTest::addRow("port taken") << "127.0.0.1:TAKEN" << 1;
    }
    void refusesAnAddressItCannotUse()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::LocalHost));
        address.replace(QStringLiteral("TAKEN"), QString::number(taken.serverPort()));
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY(!server.start(QStringLiteral("vault.key"), {"--metrics-bind", address}));
        QCOMPARE(server.exitCode(), status);
        QVERIFY2(server.output().contains("metrics"), server.output().constData());
    }
};

QTEST_GUILESS_MAIN(TestMetrics)
#include "tst_metrics.moc"
