// SPDX-License-Identifier: GPL-3.0-or-later
// Time from refreshVault to the dashboard's state holding every code, for a vault of 1,000 accounts of which
// half come without their code in the list and get it from their own requests, against the real orvane-vault
// on loopback with the Auth emulator as its identity service.
//
//   bench_dashboard_load [--runs N]
//
// It starts an emulator of its own (scripts/emulator) and a vault server in a temporary folder, signs a person
// in through the real API client, adds the accounts, then loads the vault N times (default 5) and prints
// each time with the median, and the same for a list that carries every code. Beside each time it prints the
// longest the event loop went without turning during that load, as a 1 ms timer on it sees it: a stall
// longer than a frame (16 ms) would have dropped one.

#include "api/apiclient.h"
#include "api/endpoints.h"
#include "authemulator.h"
#include "host/desktophost.h"
#include "identity/identityclient.h"
#include "localservices.h"
#include "localvaultserver.h"
#include "stallprobe.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardbackend.h"
#include "vault/dashboard/dashboardstate.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int accountCount = 1000;
const QString password = QStringLiteral("bench-password");

/// The real services, except that every second entry of the account list loses its code and expiry on the
/// way in, as a server that could not include them would send it.
class HalfWithoutCodes final : public vault::DashboardServices
{
public:
    explicit HalfWithoutCodes(vault::DashboardServices &real) : m_real(real) {}

    bool strip = true;
    int codeRequests = 0;

    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions options,
                                                     api::SessionUser session) override
    {
        if (path.endsWith(QLatin1String("/code")))
            ++codeRequests;
        auto answer = co_await m_real.apiRequest(path, options, session);
        if (!strip || !answer || path != QLatin1String("/accounts?includeCodes=true"))
            co_return answer;
        QJsonArray list = answer->toArray();
        for (qsizetype index = 0; index < list.size(); index += 2) {
            QJsonObject entry = list[index].toObject();
            entry.remove(QStringLiteral("code"));
            entry.remove(QStringLiteral("expiresAt"));
            list[index] = entry;
        }
        co_return QJsonValue(list);
    }
    void signOutIdentity() override { m_real.signOutIdentity(); }
    bool hasPasswordSignIn() const override { return m_real.hasPasswordSignIn(); }
    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString password) override
    {
        co_return co_await m_real.reauthenticateWithPassword(std::move(password));
    }
    core::Result<void> copyText(const QString &text) override { return m_real.copyText(text); }

private:
    vault::DashboardServices &m_real;
};

class NoBrowser final : public host::LinkOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

struct Loads
{
    QList<double> times;
    QList<double> stalls;
};

/// Loads the vault `runs` times: the milliseconds from refreshVault to the accounts being set, and the
/// longest stall of the event loop until the load has finished.
Loads timeLoads(vault::DashboardState &state, int runs)
{
    Loads loads;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer clock;
        double settled = -1;
        const auto connection = QObject::connect(&state, &vault::DashboardState::accountsChanged,
                                                 [&] { settled = clock.nsecsElapsed() / 1e6; });
        clock.start();
        const bench::StallProbe probe;
        QCoro::waitFor(state.refreshVault());
        const double stall = probe.longest();
        QObject::disconnect(connection);
        const bool complete =
            std::all_of(state.accounts().begin(), state.accounts().end(),
                        [](const api::VaultAccount &account) { return account.code && account.expiresAt > 0; });
        if (!complete || state.accounts().size() != accountCount || !state.accountsError().isEmpty()) {
            std::fprintf(stderr, "bench_dashboard_load: load %d incomplete: %lld accounts, error \"%s\"\n", run,
                         static_cast<long long>(state.accounts().size()), qPrintable(state.accountsError()));
            return {};
        }
        loads.times.append(settled);
        loads.stalls.append(stall);
    }
    return loads;
}

/// One code request at a time, for what a single request costs the server and the client together, with no
/// queueing behind the others.
QList<double> timeCodeRequests(vault::DashboardServices &services, const api::SessionUser &session,
                               const QList<api::VaultAccount> &accounts)
{
    QList<double> times;
    for (const api::VaultAccount &account : accounts) {
        const auto endpoint = api::endpoints::accountCode(account.id);
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(services.apiRequest(endpoint.path, endpoint.options, session));
        times.append(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

void print(const char *label, const Loads &loads, int codeRequests)
{
    std::printf("%-40s", label);
    for (double time : loads.times)
        std::printf(" %8.1f", time);
    std::printf("   median %8.1f ms   code requests per load %d\n", median(loads.times), codeRequests);
    std::printf("%-40s", "  longest stall of the event loop");
    for (double stall : loads.stalls)
        std::printf(" %8.1f", stall);
    std::printf("   most %8.1f ms\n", *std::max_element(loads.stalls.begin(), loads.stalls.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 5;
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < arguments.size())
        runs = std::max(1, arguments[at + 1].toInt());

    const QString emulatorDir = QStringLiteral(ORVANE_EMULATOR_DIR);
    if (!bench::runEmulatorScript({QStringLiteral("start"), emulatorDir})) {
        std::fprintf(stderr, "bench_dashboard_load: the Auth emulator did not start\n");
        return 1;
    }
    int status = 0;
    {
        testsupport::LocalVaultServer vaultServer;
        if (!vaultServer.start()) {
            std::fprintf(stderr, "bench_dashboard_load: the vault server did not start\n");
            bench::runEmulatorScript({QStringLiteral("stop"), emulatorDir});
            return 1;
        }
        const core::BuildSettings settings = bench::localSettings(vaultServer);

        QNetworkAccessManager network;
        identity::IdentityClient identityClient(settings, &network);
        api::ApiClient apiClient(settings, &network, &identityClient);
        // Wired as the application's frame wires it.
        QNetworkAccessManager sharedNetwork;
        apiClient.shareRequestsWith(&sharedNetwork);
        host::DesktopHost desktopHost(QStringLiteral("orvane.example"), std::make_unique<NoBrowser>());

        const auto session =
            QCoro::waitFor(apiClient.request(api::endpoints::login(bench::verifiedPerson(password), password)));
        if (!session) {
            std::fprintf(stderr, "bench_dashboard_load: sign-in failed: %s\n", qPrintable(session.error().message));
            status = 1;
        }
        for (int index = 0; status == 0 && index < accountCount; ++index) {
            api::NewAccount account;
            account.name = QStringLiteral("Service %1").arg(index);
            account.login = QStringLiteral("person%1@example.com").arg(index);
            account.secret = QStringLiteral("JBSWY3DPEHPK3PXP");
            account.category = index % 2 ? QStringLiteral("Work") : QStringLiteral("Personal");
            if (!QCoro::waitFor(apiClient.request(api::endpoints::addAccount(account), *session))) {
                std::fprintf(stderr, "bench_dashboard_load: adding account %d failed\n", index);
                status = 1;
            }
        }
        if (status == 0) {
            vault::DashboardBackend backend(apiClient, identityClient, desktopHost);
            HalfWithoutCodes services(backend);
            vault::DashboardState state(services, *session, [] {});
            // The page follows every load, as the dashboard's does.
            vault::AccountsPage accountsPage(state);
            std::printf("bench_dashboard_load: %d accounts, orvane-vault on %s, times in ms\n", accountCount,
                        qPrintable(vaultServer.origin()));
            // One load first, so the server's token cache and the connections are warm for every run.
            timeLoads(state, 1);
            services.codeRequests = 0;
            const Loads half = timeLoads(state, runs);
            const int halfCodeRequests = services.codeRequests / std::max(1, runs);
            services.strip = false;
            services.codeRequests = 0;
            const Loads whole = timeLoads(state, runs);
            status = half.times.isEmpty() || whole.times.isEmpty() ? 1 : 0;
            if (status == 0) {
                print("half without codes", half, halfCodeRequests);
                print("every code in the list", whole, services.codeRequests / std::max(1, runs));
                const QList<double> single = timeCodeRequests(services, *session, state.accounts().mid(0, 100));
                std::printf("%-40s   median %8.1f ms   (100 requests, one at a time)\n", "one code request",
                            median(single));
                std::printf("FIGURE\treload of 1,000 accounts, 500 without codes\t%.1f\tms\t%.1f\t≤ 150 ms\n",
                            median(half.times), median(whole.times));
                // The goal holds for every reload, not for a typical one.
                std::printf("FIGURE\tslowest of those reloads\t%.1f\tms\t-\t≤ 150 ms\n",
                            *std::max_element(half.times.begin(), half.times.end()));
                std::printf("FIGURE\tlongest stall during that reload\t%.1f\tms\t-\t≤ 16 ms\n",
                            *std::max_element(half.stalls.begin(), half.stalls.end()));
            }
        }
    }
    bench::runEmulatorScript({QStringLiteral("stop"), emulatorDir});
    return status;
}
