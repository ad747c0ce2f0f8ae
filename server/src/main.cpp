// SPDX-License-Identifier: GPL-3.0-or-later
// orvane-vault: the local vault server. See server/README.md.

#include "api/httpapi.h"
#include "app/databasecopy.h"
#include "app/privatefiles.h"
#include "app/settings.h"
#include "crypto/cipher.h"
#include "http/hostnames.h"
#include "http/requestlog.h"
#include "http/vaulthttpserver.h"
#include "http/workturns.h"
#include "identity/authenticator.h"
#include "identity/identityservice.h"
#include "identity/lookupguard.h"
#include "identity/removedpeople.h"
#include "identity/tokencache.h"
#include "storage/connectionpool.h"
#include "storage/databaseerror.h"
#include "storage/databaselocation.h"
#include "storage/integritycheck.h"
#include "storage/schema.h"
#include "telemetry/metrics.h"
#include "telemetry/serverlog.h"
#include "vault/accounts.h"
#include "vault/credentialstore.h"
#include "vault/personremoval.h"
#include "vault/sharing.h"
#include "vault/vaultcontext.h"
#include "vault/vaultkey.h"
#include "version.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <systemd/sd-daemon.h>
#include <thread>

using namespace vaultserver;

namespace {

constexpr std::size_t tokenCacheCapacity = 10'000;
constexpr std::int64_t tokenCacheLifetimeMs = 60'000;
// Requests answered at once, each with a thread and at most one database connection (three open files with
// the socket): well above the clients of a team. Connections waiting for a request cost no thread.
constexpr std::size_t maxAnsweringThreads = 128;
// Requests working at once, per core: enough to keep each core busy while another request waits on the
// database's disk or server.
constexpr std::size_t workingRequestsPerCore = 2;

// Plain SO_REUSEADDR: a restart may bind while old connections linger, but a second server on the same
// port fails instead of sharing it.
// Every open connection is a file, and idle or slow ones cost nothing else: take all the files the system
// grants rather than the common default of 1024, so a crowd of them does not keep new clients out.
void allowEveryGrantedFile()
{
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

void socketOptions(socket_t socket)
{
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

std::string urlHost(const std::string &address)
{
    return address.find(':') == std::string::npos ? address : "[" + address + "]";
}

// The store checked, brought to this server's layout and unlocked with the key file, the operator told
// of each step: the vault's key, or why there is none.
tl::expected<std::string, std::string> openStore(ConnectionPool &pool, const Settings &settings, bool sqlite)
{
    const auto lease = pool.lease();
    if (sqlite)
        requireIntactDatabase(*lease, settings.databasePath);
    // Only once the store opens: a start that fails says so in one line.
    ServerLog::info(std::string("version ") + version + " starting");
    const int found = (*lease).schemaVersion();
    const int current = Schema::currentVersion();
    // A new database is simply made; an older one's operator learns what changes in it.
    Schema::migrate(*lease, current, [found](int from, const char *summary) {
        if (found > 0)
            ServerLog::info("migrating the database from layout version " + std::to_string(from) + " to " +
                            std::to_string(from + 1) + ": " + summary);
    });
    const std::string migrated = found == current ? std::string("no migration needed")
                                 : found == 0     ? std::string("made new")
                                                  : "migrated from layout version " + std::to_string(found);
    ServerLog::info("store: " + DatabaseLocation::describe(settings.databasePath) + ", layout version " +
                    std::to_string(current) + ", " + migrated);
    return VaultKey::unlock(*lease, settings.keyFilePath);
}

int serve(const Settings &settings, const sigset_t &stopSignals)
{
    PrivateFiles::createOwnerOnly();
    allowEveryGrantedFile();
    const bool sqlite = !DatabaseLocation::isPostgres(settings.databasePath);
    if (sqlite)
        PrivateFiles::restrictDatabase(settings.databasePath);
    ConnectionPool pool(settings.databasePath);
    auto key = openStore(pool, settings, sqlite);
    if (!key) {
        ServerLog::error(key.error());
        return EXIT_FAILURE;
    }
    const Cipher cipher(std::move(*key));
    const VaultContext vault{pool, cipher, systemClock()};

    const IdentityService identity(settings.identityUrl, settings.apiKey);
    TokenCache tokenCache(tokenCacheCapacity, tokenCacheLifetimeMs, vault.clock);
    LookupGuard lookupGuard(vault.clock);
    const RemovedPeople removedPeople(pool);
    Metrics metrics;
    const Authenticator authenticator(identity, tokenCache, lookupGuard, removedPeople, metrics, settings.projectId,
                                      vault.clock);
    const Accounts accounts(vault);
    const Sharing sharing(vault);
    const CredentialStore credentials(vault);
    const PersonRemoval personRemoval(vault);
    RequestLog log;
    const HostNames hosts(settings.hostNames, settings.bindAddress);
    WorkTurns turns(workingRequestsPerCore * std::max(1U, std::thread::hardware_concurrency()));
    HttpApi api(
        {authenticator, identity, accounts, sharing, credentials, personRemoval, vault, hosts, log, turns, metrics});

    VaultHttpServer server(HttpApi::maxRequestBytes, maxAnsweringThreads);
    server.set_socket_options(socketOptions);
    // Answers go out in several writes; without this, Nagle's algorithm meets the client's delayed ACK
    // and every answer waits some 40 ms.
    server.set_tcp_nodelay(true);
    // A dashboard's reload asks for hundreds of codes over a handful of connections; the library's default of
    // 5 requests per connection made it reconnect every fifth one. Connections take turns beyond the worker
    // cap, so a long-lived one holds no other client out.
    server.set_keep_alive_max_count(1000);
    api.install(server);
    int port = settings.port;
    if (port == 0)
        port = server.bind_to_any_port(settings.bindAddress);
    else if (!server.bind_to_port(settings.bindAddress, port))
        port = -1;
    if (port <= 0) {
        ServerLog::error("cannot listen on " + settings.bindAddress + " port " + std::to_string(settings.port));
        return EXIT_FAILURE;
    }
    server.widenAcceptQueue();
    metrics.setGauges({[&server] { return server.openConnections(); }, [&turns] { return turns.waiting(); },
                       Schema::currentVersion()});
    if (!settings.metricsBind.empty()) {
        if (const auto problem = metrics.listen(settings.metricsBind)) {
            ServerLog::error(*problem);
            return EXIT_FAILURE;
        }
        ServerLog::info("metrics on http://" + metrics.boundAddress() + "/metrics");
    }
    const std::string listeningOn = "listening on http://" + urlHost(settings.bindAddress) + ":" + std::to_string(port);
    ServerLog::info(listeningOn);
    // Connections that come now queue until the accept loop below takes them.
    sd_notifyf(0, "READY=1\nSTATUS=%s", listeningOn.c_str());

    // Signals are blocked in every thread; this one takes them and stops the server from outside the
    // request threads, which lets listen return and everything close in order.
    std::atomic<bool> listening = true;
    std::thread stopper([&] {
        int signal = 0;
        // SIGHUP asks a daemon to reload, and by default ends the process. This server reads its settings,
        // key and store at start only and writes its log to stdout and stderr, so there is nothing to reopen:
        // it is ignored, and said so.
        while (sigwait(&stopSignals, &signal) == 0 && signal == SIGHUP)
            ServerLog::info("SIGHUP ignored: settings are read at start only; restart to change them");
        sd_notify(0, "STOPPING=1");
        while (listening && !server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    server.finish();
    listening = false;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    ServerLog::info("stopped");
    return listened ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string_view(argv[1]) == DatabaseCopy::command)
        return DatabaseCopy::run(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == DatabaseCopy::backupCommand)
        return DatabaseCopy::runBackup(argc - 1, argv + 1);
    const auto settings = Settings::parse(argc, argv, [](const char *name) { return std::getenv(name); });
    if (!settings) {
        ServerLog::error(settings.error());
        return 2;
    }
    if (settings->helpRequested) {
        std::cout << Settings::helpText();
        return EXIT_SUCCESS;
    }
    if (settings->versionRequested) {
        std::cout << "orvane-vault " << version << "\n";
        return EXIT_SUCCESS;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer must not kill the server.
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit reached must fail the write (EFBIG, answered 503), not kill the server.
    std::signal(SIGXFSZ, SIG_IGN);

    try {
        return serve(*settings, stopSignals);
    } catch (const DatabaseError &error) {
        ServerLog::error(error.what());
        return EXIT_FAILURE;
    }
}
