// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "faultyidentityproxy.h"
#include "vaultprocess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <future>

namespace {

// A JWT in the emulator's unsigned shape, current for an hour, of a person who does not exist.
std::string strangersToken()
{
    const auto encode = [](const QByteArray &part) {
        return part.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    };
    const QByteArray uid = QUuid::createUuid().toByteArray(QUuid::Id128);
    const nlohmann::json claims{{"exp", QDateTime::currentSecsSinceEpoch() + 3600},
                                {"aud", "demo-orvane"},
                                {"iss", "https://securetoken.google.com/demo-orvane"},
                                {"sub", uid.toStdString()},
                                {"user_id", uid.toStdString()},
                                {"firebase", {{"sign_in_provider", "password"}}}};
    return encode(R"({"alg":"none","typ":"JWT"})") + "." + encode(QByteArray::fromStdString(claims.dump())) + ".";
}

} // namespace

// Tokens the server does not remember cost a look-up at the identity service each; here they come in
// floods, on the real server over loopback, through a proxy that counts the look-ups reaching the emulator.
class TestTokenFlood : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FaultyIdentityProxy> m_identity;
    std::unique_ptr<VaultProcess> m_server;

private Q_SLOTS:
    // Each test starts with a server whose limits have not been touched.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_identity = std::make_unique<FaultyIdentityProxy>();
        m_server = std::make_unique<VaultProcess>(m_dir->path());
        QVERIFY2(m_server->start(QStringLiteral("vault.key"),
                                 {"--identity-url", QString::fromStdString(m_identity->identityUrl())}),
                 m_server->output().constData());
    }

    void cleanup() { QCOMPARE(m_server->stop(), 0); }

    void refusedTokenIsLookedUpOnce()
    {
        const std::string token = strangersToken();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(m_server->call("GET", "/api/auth/me", token).status, 401);
        QCOMPARE(m_identity->lookupsPassedOn(), 1);
    }

    // A verified person is remembered after one look-up, until they sign out.
    void verifiedPersonIsLookedUpOnceUntilSignOut()
    {
        const auto person = EmulatorPeople::verifiedPerson("regular");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(m_server->call("GET", "/api/accounts", person.token).status, 200);
        QCOMPARE(m_identity->lookupsPassedOn(), 1);

        QCOMPARE(m_server->call("POST", "/api/auth/logout", person.token).status, 200);
        const int afterSignOut = m_identity->lookupsPassedOn();
        QCOMPARE(m_server->call("GET", "/api/accounts", person.token).status, 200);
        QCOMPARE(m_identity->lookupsPassedOn(), afterSignOut + 1);
    }

    // An unverified person is looked up afresh each time, so that verifying shows at once, but not without end.
    void unverifiedPersonIsLookedUpBoundedly()
    {
        const auto person = EmulatorPeople::signUp("eager");
        int refused = 0;
        for (int i = 0; i < 40; ++i) {
            const int status = m_server->call("GET", "/api/auth/me", person.token).status;
            QVERIFY(status == 200 || status == 429);
            refused += status == 429;
        }
        QVERIFY(refused > 0);
        QVERIFY2(m_identity->lookupsPassedOn() <= 16, qPrintable(QString::number(m_identity->lookupsPassedOn())));
    }

    void floodOfStrangersTokensLeavesVerifiedPeopleServed()
    {
        const auto person = EmulatorPeople::verifiedPerson("steady");
        QCOMPARE(m_server->call("GET", "/api/accounts", person.token).status, 200); // remembered from now on

        constexpr int floodThreads = 8;
        constexpr int tokensEach = 50;
        QElapsedTimer flooding;
        flooding.start();
        std::vector<std::future<std::vector<int>>> flood;
        for (int t = 0; t < floodThreads; ++t) {
            flood.push_back(std::async(std::launch::async, [this] {
                std::vector<int> statuses;
                for (int i = 0; i < tokensEach; ++i)
                    statuses.push_back(m_server->call("GET", "/api/accounts", strangersToken()).status);
                return statuses;
            }));
        }
        std::vector<qint64> latencies;
        while (std::any_of(flood.begin(), flood.end(),
                           [](auto &f) { return f.wait_for(std::chrono::seconds(0)) != std::future_status::ready; })) {
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(m_server->call("GET", "/api/accounts?includeCodes=true", person.token).status, 200);
            latencies.push_back(timer.nsecsElapsed() / 1000);
        }
        const qint64 floodMs = flooding.elapsed();
        for (auto &f : flood) {
            for (const int status : f.get())
                QVERIFY2(status == 401 || status == 429 || status == 503, qPrintable(QString::number(status)));
        }
        std::sort(latencies.begin(), latencies.end());
        if (!latencies.empty())
            qInfo("%d flood requests in %lld ms; %d look-ups reached the identity service; the verified person's "
                  "%zu requests meanwhile: median %lld us, 95th percentile %lld us, slowest %lld us",
                  floodThreads * tokensEach, floodMs, m_identity->lookupsPassedOn(), latencies.size(),
                  latencies[latencies.size() / 2], latencies[latencies.size() * 95 / 100], latencies.back());
        // Twenty at once, then five a second from one address, and the person's own first look-up.
        const int allowed = 20 + 5 * static_cast<int>(floodMs / 1000 + 1) + 1;
        QVERIFY2(m_identity->lookupsPassedOn() <= allowed, qPrintable(QString::number(m_identity->lookupsPassedOn())));
    }

    // A look-up on a kept connection pays no handshake; one the service closed meanwhile costs a new
    // connection, never a failed request.
    void keepsTheIdentityConnection_data()
    {
        QTest::addColumn<FaultyIdentityProxy::Connections>("connections");
        QTest::addColumn<int>("connectionsMade"); // for five look-ups
        QTest::addRow("kept by the service") << FaultyIdentityProxy::Connections::Keep << 1;
        QTest::addRow("closed by the service, saying so") << FaultyIdentityProxy::Connections::CloseSaying << 5;
        QTest::addRow("closed by the service, quietly") << FaultyIdentityProxy::Connections::CloseQuietly << 5;
    }
    void keepsTheIdentityConnection()
    {
        QFETCH(FaultyIdentityProxy::Connections, connections);
        QFETCH(int, connectionsMade);
        m_identity->setConnections(connections);
        // An unverified person is looked up on every request.
        const auto person = EmulatorPeople::signUp(QStringLiteral("kept"));
        const int before = m_identity->connectionsAccepted();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(m_server->call("GET", "/api/auth/me", person.token).status, 200);
        QCOMPARE(m_identity->lookupsPassedOn(), 5);
        QCOMPARE(m_identity->connectionsAccepted() - before, connectionsMade);
    }
};

QTEST_GUILESS_MAIN(TestTokenFlood)
#include "tst_tokenflood.moc"
