// SPDX-License-Identifier: GPL-3.0-or-later
// Importing 200 accounts from a text file of otpauth links through the real add dialog, drawn in a window, into
// the real orvane-vault on loopback with the Auth emulator as its identity service: the time from "Add 200
// accounts" to the vault reloaded with all of them, and the longest the interface's event loop went without
// turning meanwhile. For reference, the same number of add requests sent straight through the API client.
//
//   bench_import [--runs N]
//
// It starts an emulator of its own (scripts/emulator) and a vault server in a temporary folder; each run signs a
// new person in, so that every run adds to an empty vault. Prints each run and the median.

#include "api/apiclient.h"
#include "api/endpoints.h"
#include "benchfigures.h"
#include "dashboardwindow.h"
#include "host/desktophost.h"
#include "identity/identityclient.h"
#include "localservices.h"
#include "localvaultserver.h"
#include "stallprobe.h"
#include "vault/accounts/accountspage.h"
#include "vault/add/adddialog.h"
#include "vault/add/dashboardadddialog.h"
#include "vault/dashboard/dashboardbackend.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

constexpr int accountCount = 200;
const QString password = QStringLiteral("bench-password");

class NoBrowser final : public host::LinkOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

QString randomKey()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString key;
    for (int at = 0; at < 32; ++at)
        key.append(QLatin1Char(alphabet[QRandomGenerator::global()->bounded(32)]));
    return key;
}

bool writeLinks(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int at = 0; at < accountCount; ++at)
        file.write("otpauth://totp/Service%20" + QByteArray::number(at) + ":person" + QByteArray::number(at) +
                   "%40example.com?secret=" + randomKey().toLatin1() + "\n");
    return true;
}

struct Run
{
    double milliseconds = -1;
    double stall = -1;        ///< the longest over the whole run
    double addingStall = -1;  ///< the longest while the accounts were being sent, before the reload
    double sendingAlone = -1; ///< the same number of add requests sent straight through the API client
};

Run importOnce(const core::BuildSettings &settings, const QString &links)
{
    QNetworkAccessManager network;
    identity::IdentityClient identityClient(settings, &network);
    api::ApiClient apiClient(settings, &network, &identityClient);
    host::DesktopHost desktopHost(QStringLiteral("orvane.example"), std::make_unique<NoBrowser>());
    const auto session =
        QCoro::waitFor(apiClient.request(api::endpoints::login(bench::verifiedPerson(password), password)));
    if (!session) {
        std::fprintf(stderr, "bench_import: sign-in failed: %s\n", qPrintable(session.error().message));
        return {};
    }
    vault::DashboardBackend backend(apiClient, identityClient, desktopHost);
    vault::DashboardState state(backend, *session, [] {});
    vault::AccountsPage accountsPage(state);
    state.start();
    vault::DashboardAddDialog adder(state);
    const auto view = testsupport::showDashboard(&state, &accountsPage, {1440, 960}, &adder);
    if (!view || !QTest::qWaitFor([&] { return !state.loading(); }, 10'000))
        return {};
    state.navigation()->openDialog(vault::Navigation::DialogKind::Add);
    vault::AddDialog *dialog = adder.currentDialog();
    dialog->importExport(links);
    vault::AccountImport *import = dialog->accountImport();
    if (!import || import->tickedCount() != accountCount) {
        std::fprintf(stderr, "bench_import: the list did not offer %d accounts\n", accountCount);
        return {};
    }
    // Let the list be drawn before the clock starts.
    QTest::qWait(200);

    Run run;
    QElapsedTimer clock;
    const bench::StallProbe probe;
    std::optional<bench::StallProbe> adding(std::in_place);
    QObject::connect(import, &vault::AccountImport::progressChanged, [&] {
        if (adding && import->done() == accountCount) {
            run.addingStall = adding->longest();
            adding.reset();
        }
    });
    clock.start();
    import->add();
    // A real event loop: QTest::qWaitFor sleeps 10 ms between its turns, which would be measured too.
    QEventLoop loop;
    QObject::connect(import, &vault::AccountImport::stageChanged, &loop, [&] {
        if (import->stage() == vault::AccountImport::Stage::Summary)
            loop.quit();
    });
    QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool finished = import->stage() == vault::AccountImport::Stage::Summary;
    run.milliseconds = clock.nsecsElapsed() / 1e6;
    run.stall = probe.longest();
    if (!finished || state.accounts().size() != accountCount) {
        std::fprintf(stderr, "bench_import: %lld accounts in the vault after the import\n",
                     static_cast<long long>(state.accounts().size()));
        return {};
    }

    // The reference: as many add requests, one after another, with nothing drawn and no reload.
    QElapsedTimer alone;
    alone.start();
    for (int at = 0; at < accountCount; ++at) {
        api::NewAccount account{QStringLiteral("Reference %1").arg(at), QStringLiteral("person@example.com"),
                                randomKey(), QStringLiteral("Work")};
        if (!QCoro::waitFor(apiClient.request(api::endpoints::addAccount(account), *session)))
            return {};
    }
    run.sendingAlone = alone.nsecsElapsed() / 1e6;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int runs = 3;
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < arguments.size())
        runs = std::max(1, arguments[at + 1].toInt());

    const QString emulatorDir = QStringLiteral(ORVANE_EMULATOR_DIR);
    if (!bench::runEmulatorScript({QStringLiteral("start"), emulatorDir})) {
        std::fprintf(stderr, "bench_import: the Auth emulator did not start\n");
        return 1;
    }
    int status = 0;
    {
        testsupport::LocalVaultServer vaultServer;
        QTemporaryDir dir;
        const QString links = dir.filePath(QStringLiteral("links.txt"));
        if (!vaultServer.start() || !writeLinks(links)) {
            std::fprintf(stderr, "bench_import: the vault server did not start\n");
            bench::runEmulatorScript({QStringLiteral("stop"), emulatorDir});
            return 1;
        }
        const core::BuildSettings settings = bench::localSettings(vaultServer);

        std::printf("bench_import: %d accounts from a file of links, orvane-vault on %s, times in ms\n", accountCount,
                    qPrintable(vaultServer.origin()));
        QList<double> times;
        QList<double> stalls;
        QList<double> references;
        for (int at = 0; at < runs && status == 0; ++at) {
            const Run run = importOnce(settings, links);
            if (run.milliseconds < 0) {
                status = 1;
                break;
            }
            std::printf("run %d: Add to reloaded vault %8.1f ms, longest stall %6.1f ms (%5.1f ms before the reload); "
                        "the same requests alone %8.1f ms\n",
                        at + 1, run.milliseconds, run.stall, run.addingStall, run.sendingAlone);
            times.append(run.milliseconds);
            stalls.append(run.stall);
            references.append(run.sendingAlone);
        }
        if (status == 0) {
            std::printf("median: Add to reloaded vault %8.1f ms (%.2f ms per account), longest stall %6.1f ms\n",
                        bench::median(times), bench::median(times) / accountCount,
                        *std::max_element(stalls.begin(), stalls.end()));
            bench::printFigure(QStringLiteral("import of 200 accounts, Add to reloaded vault"), bench::median(times),
                               QStringLiteral("ms"), bench::median(references), QStringLiteral("-"));
            bench::printFigure(QStringLiteral("import of 200 accounts, longest interface stall"),
                               *std::max_element(stalls.begin(), stalls.end()), QStringLiteral("ms"), std::nullopt,
                               QStringLiteral("< 16 ms"));
        }
    }
    bench::runEmulatorScript({QStringLiteral("stop"), emulatorDir});
    return status;
}
