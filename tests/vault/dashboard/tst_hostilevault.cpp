// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard over the real API client against a vault server that answers what a broken or hostile one
// could: a recording stand-in on a free loopback port, with the Auth emulator for the identity and the tokens.

#include "api/apiclient.h"
#include "authemulator.h"
#include "host/desktophost.h"
#include "identity/identityclient.h"
#include "recordinghttpserver.h"
#include "recordingopener.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardbackend.h"
#include "vault/dashboard/dashboardstate.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;
using namespace testsupport;

namespace {

const QString password = QStringLiteral("correct-horse");

core::BuildSettings settingsFor(const QString &apiUrl)
{
    core::BuildSettings settings;
    settings.backend = QStringLiteral("local");
    settings.apiUrl = apiUrl;
    settings.firebaseProjectId = QString::fromLatin1(emulatorProjectId);
    settings.firebaseApiKey = QStringLiteral("demo-api-key");
    settings.firebaseAuthEmulatorUrl = authEmulatorOrigin();
    settings.publicWebHost = QStringLiteral("orvane.example");
    return settings;
}

QByteArray listOf(const QStringList &ids)
{
    QJsonArray entries;
    for (const QString &id : ids)
        entries.append(QJsonObject{{"id", id}, {"name", "Name " + id}, {"login", "login"}, {"members", QJsonArray()}});
    return QJsonDocument(entries).toJson(QJsonDocument::Compact);
}

/// @brief Starts `task` and keeps its outcome when it settles, so that a test can wait for it with a bound.
template <typename T>
std::shared_ptr<std::optional<core::Result<T>>> started(QCoro::Task<core::Result<T>> task, QObject *context)
{
    auto outcome = std::make_shared<std::optional<core::Result<T>>>();
    QCoro::connect(std::move(task), context, [outcome](core::Result<T> result) { *outcome = std::move(result); });
    return outcome;
}

} // namespace

class TestHostileVault : public QObject
{
    Q_OBJECT

    QList<QUrl> m_openedLinks;
    QNetworkAccessManager m_network;
    std::unique_ptr<RecordingHttpServer> m_vault;
    core::BuildSettings m_settings;
    std::unique_ptr<identity::IdentityClient> m_identity;
    std::unique_ptr<api::ApiClient> m_api;
    std::unique_ptr<host::DesktopHost> m_desktop;
    std::unique_ptr<vault::DashboardBackend> m_backend;
    int m_exits = 0;

    /// @brief A dashboard of a freshly registered person, opened on the stand-in vault.
    std::unique_ptr<vault::DashboardState> openDashboard()
    {
        const auto session =
            QCoro::waitFor(m_identity->emailPasswordSignIn(true, freshAddress(QStringLiteral("hostile")), password));
        if (!session)
            qFatal("registration failed: %s", qPrintable(session.error().message));
        auto state =
            std::make_unique<vault::DashboardState>(*m_backend, api::SessionUser{*session}, [this] { ++m_exits; });
        // The Accounts page reads every answer too, as on the dashboard.
        new vault::AccountsPage(*state, state.get());
        state->start();
        return state;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(!authEmulatorOrigin().isEmpty(), "the Auth emulator is not running"); }

    void init()
    {
        m_vault = std::make_unique<RecordingHttpServer>();
        m_settings = settingsFor(m_vault->origin());
        m_identity = std::make_unique<identity::IdentityClient>(m_settings, &m_network);
        m_api = std::make_unique<api::ApiClient>(m_settings, &m_network, m_identity.get());
        m_desktop = std::make_unique<host::DesktopHost>(m_settings.publicWebHost,
                                                        std::make_unique<RecordingOpener>(&m_openedLinks));
        m_backend = std::make_unique<vault::DashboardBackend>(*m_api, *m_identity, *m_desktop);
        m_exits = 0;
        m_vault->answer(QStringLiteral("/api/events"), 200, "[]");
    }

    void cleanup()
    {
        m_backend.reset();
        m_desktop.reset();
        m_api.reset();
        m_identity.reset();
        m_vault.reset();
    }

    // An id that escaping cannot keep inside its own path ("..", which the address's normalisation reads as
    // the parent) would send the account's requests to another endpoint: such an entry is no account. Qt's
    // own normalisation also sends "/accounts/.x/code" as "/accounts//code".
    void idsThatNameAnotherPathAreDropped()
    {
        const QStringList kept{QStringLiteral("good"), QStringLiteral("%2e%2e"), QStringLiteral("a/../b"),
                               QStringLiteral("..."), QStringLiteral("a.b")};
        const QStringList dropped{QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral(".x")};
        m_vault->answer(QStringLiteral("/api/accounts"), 200, listOf(dropped + kept));
        // A code reply's members replace the entry's, and an id among them must not move the account either.
        m_vault->answer(QStringLiteral("/api/accounts/good/code"), 200,
                        R"({"id":"..","code":"123456","expiresAt":4102444800000})");
        const auto state = openDashboard();
        QTRY_VERIFY(!state->loading());

        QStringList ids;
        for (const api::VaultAccount &account : state->accounts())
            ids.append(account.id);
        QCOMPARE(ids, kept);
        // Every account's code was asked for at its own address, and nothing else was asked.
        QStringList codePaths;
        for (const RecordedRequest &request : m_vault->requests()) {
            const QString path = request.path();
            if (path == QLatin1String("/api/accounts") || path == QLatin1String("/api/events"))
                continue;
            codePaths.append(path);
        }
        // Opening on a full half-minute loads twice.
        codePaths.removeDuplicates();
        codePaths.sort();
        QStringList expected;
        for (const QString &id : kept)
            expected.append(QStringLiteral("/api/accounts/") + QString::fromLatin1(QUrl::toPercentEncoding(id)) +
                            QStringLiteral("/code"));
        expected.sort();
        QCOMPARE(codePaths, expected);
    }

    // A server that sends its headers and then never finishes the body held each request, and with it one of
    // Qt's six connections to the host, for ever: once six were stuck nothing reached the vault again.
    void aRequestThatStopsMidwayFailsAndGivesItsConnectionBack()
    {
        const auto api = std::make_unique<api::ApiClient>(m_settings, &m_network, m_identity.get(), 300ms);
        const auto session =
            QCoro::waitFor(m_identity->emailPasswordSignIn(true, freshAddress(QStringLiteral("stalled")), password));
        QVERIFY(session);
        m_vault->answer(QStringLiteral("/api/accounts"), {200, {}, CannedAnswer::Kind::EndlessBody});

        QList<std::shared_ptr<std::optional<core::Result<QJsonValue>>>> stuck;
        for (int index = 0; index < 8; ++index)
            stuck.append(started(api->apiRequest(QStringLiteral("/accounts?includeCodes=true"), {}, *session), this));
        for (const auto &outcome : std::as_const(stuck)) {
            QTRY_VERIFY_WITH_TIMEOUT(outcome->has_value(), 10'000);
            QVERIFY(!**outcome);
            QCOMPARE((*outcome)->error().message,
                     QStringLiteral("The vault server stopped answering. Check your connection and try again."));
            QCOMPARE((*outcome)->error().status, std::nullopt);
        }

        // The server is well again, and the client reaches it.
        m_vault->answer(QStringLiteral("/api/accounts"), 200, "[]");
        const auto healthy =
            started(api->apiRequest(QStringLiteral("/accounts?includeCodes=true"), {}, *session), this);
        QTRY_VERIFY_WITH_TIMEOUT(healthy->has_value(), 10'000);
        QVERIFY(**healthy);
    }

    // A load that a newer one overtakes gives up what it has out: a server that never answers the codes holds
    // none of Qt's six connections to it that the newer load needs.
    void anOvertakenLoadGivesUpItsRequests()
    {
        QStringList ids;
        for (int index = 0; index < 30; ++index) {
            ids.append(QStringLiteral("a%1").arg(index));
            m_vault->answer(QStringLiteral("/api/accounts/a%1/code").arg(index), {0, {}, CannedAnswer::Kind::Silence});
        }
        m_vault->answer(QStringLiteral("/api/accounts"), 200, listOf(ids));
        const auto count = [this](const QString &path) {
            return std::count_if(m_vault->requests().begin(), m_vault->requests().end(),
                                 [&](const RecordedRequest &request) { return request.path() == path; });
        };
        const auto state = openDashboard();
        QTRY_VERIFY(m_vault->requests().size() >= 2 + 6);
        const auto lists = count(QStringLiteral("/api/accounts"));

        state->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(count(QStringLiteral("/api/accounts")) > lists, 5000);
    }
};

QTEST_GUILESS_MAIN(TestHostileVault)
#include "tst_hostilevault.moc"
