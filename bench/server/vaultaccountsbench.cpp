// SPDX-License-Identifier: GPL-3.0-or-later
// Requests per second and latency of GET /api/accounts?includeCodes=true with 100 accounts, under 1, 8
// and 64 concurrent keep-alive clients on loopback, against the real orvane-vault binary.
//
//   bench_vault_accounts [--emulator http://127.0.0.1:PORT] [--seconds N]
//                        [--postgresql URI | --database URI [--instances N]]
//
// Without --emulator it starts a Firebase Auth emulator of its own (scripts/emulator) and stops it after.
// By default it measures one server on a SQLite file of its own; --postgresql adds one and two servers on
// that PostgreSQL database in the same run, and --database measures only the database given, with N
// servers on it (clients spread over them in turn). A database given must be new or one this benchmark
// made: the servers share a key file that the benchmark creates, and each run adds a person of its own.
// The first request of a token is checked with the emulator; every later one is answered from the
// server's token cache, so after the warm-up the figures measure the server: token gate, SQLite reads,
// AES-GCM opening of 100 setup keys, 100 HMAC-SHA-1 codes and the JSON answer.
// Then, for each store, the slowest of 10 answers to a verified client on a new connection while 200 and
// then 1,000 slow clients each hold a connection and send one more byte of their request every 2 s.

#include "commandoutput.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int accountCount = 100;
constexpr const char *listPath = "/api/accounts?includeCodes=true";

// The vault server as a child process whose stdout we read for the port it took.
class VaultChild
{
public:
    VaultChild(const std::string &database, const std::string &keyFile, const std::string &emulator)
    {
        int output[2];
        if (pipe(output) != 0)
            throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            const std::string identity = emulator + "/identitytoolkit.googleapis.com/v1";
            execl(ORVANE_VAULT_BINARY, ORVANE_VAULT_BINARY, "--port", "0", "--database", database.c_str(), "--key-file",
                  keyFile.c_str(), "--identity-url", identity.c_str(), "--api-key", "bench-api-key", "--project-id",
                  "demo-orvane", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(output[1]);
        m_output = fdopen(output[0], "r");
        char line[256];
        const std::string marker = "listening on http://127.0.0.1:";
        while (fgets(line, sizeof line, m_output)) {
            const std::string text = line;
            if (const auto at = text.find(marker); at != std::string::npos) {
                m_port = std::stoi(text.substr(at + marker.size()));
                break;
            }
        }
        if (m_port == 0)
            throw std::runtime_error("orvane-vault did not start");
        // Drain the request log so the server never blocks on a full pipe.
        m_drain = std::thread([this] {
            char discard[4096];
            while (fgets(discard, sizeof discard, m_output)) {
            }
        });
    }

    ~VaultChild()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_drain.join();
        fclose(m_output);
    }

    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    FILE *m_output = nullptr;
    int m_port = 0;
    std::thread m_drain;
};

std::string verifiedPersonToken(const std::string &emulator, int number)
{
    httplib::Client identity(emulator);
    const std::string email = "bench." + std::to_string(getpid()) + "." + std::to_string(number) + "@example.com";
    const auto signUp =
        identity.Post("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-api-key",
                      json{{"email", email}, {"password", "bench-password"}}.dump(), "application/json");
    if (!signUp || signUp->status != 200)
        throw std::runtime_error("the emulator refused the sign-up");
    const json person = json::parse(signUp->body);
    identity.Post("/identitytoolkit.googleapis.com/v1/accounts:update", {{"Authorization", "Bearer owner"}},
                  json{{"localId", person["localId"]}, {"emailVerified", true}}.dump(), "application/json");
    return person["idToken"];
}

struct Figures
{
    double requestsPerSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    long failures = 0;
};

Figures measure(const std::vector<int> &ports, const std::string &token, int clients, double seconds)
{
    std::atomic<bool> measuring = false;
    std::atomic<bool> stop = false;
    std::atomic<long> failures = 0;
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", ports[static_cast<std::size_t>(i) % ports.size()]);
            client.set_keep_alive(true);
            const httplib::Headers headers{{"Authorization", "Bearer " + token}};
            while (!stop) {
                const auto start = Clock::now();
                const auto reply = client.Get(listPath, headers);
                const auto took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (!measuring)
                    continue;
                if (!reply || reply->status != 200)
                    ++failures;
                else
                    latencies[static_cast<std::size_t>(i)].push_back(took);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1)); // warm-up: connections, caches
    measuring = true;
    const auto began = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    measuring = false;
    const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
    stop = true;
    for (auto &thread : threads)
        thread.join();

    std::vector<double> all;
    for (const auto &perClient : latencies)
        all.insert(all.end(), perClient.begin(), perClient.end());
    std::sort(all.begin(), all.end());
    Figures figures;
    figures.failures = failures;
    if (all.empty())
        return figures;
    figures.requestsPerSecond = static_cast<double>(all.size()) / elapsed;
    figures.p50Ms = all[all.size() / 2];
    figures.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    return figures;
}

// Connections that each begin a request and then send one more byte of it every 2 s, until destroyed.
class SlowClients
{
public:
    SlowClients(int port, int count)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string start = "GET /api/accounts HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        for (int i = 0; i < count; ++i) {
            const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
            if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                throw std::runtime_error("a slow client could not connect");
            ::send(socket, start.data(), start.size(), MSG_NOSIGNAL);
            m_sockets.push_back(socket);
        }
        m_dripper = std::thread([this] {
            for (int tick = 0; !m_stop; ++tick) {
                if (tick % 40 == 0)
                    for (const int socket : m_sockets)
                        ::send(socket, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~SlowClients()
    {
        m_stop = true;
        m_dripper.join();
        for (const int socket : m_sockets)
            ::close(socket);
    }
    SlowClients(const SlowClients &) = delete;
    SlowClients &operator=(const SlowClients &) = delete;

private:
    std::vector<int> m_sockets;
    std::atomic<bool> m_stop = false;
    std::thread m_dripper;
};

// The slowest of 10 verified requests, each on a connection of its own, while @p slow clients drip; a request
// that fails counts as the client's whole patience (10 s).
double slowestBesideSlowClients(int port, const std::string &token, int slow)
{
    const SlowClients dripping(port, slow);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500)); // each has sent more than its first bytes
    double slowest = 0;
    for (int i = 0; i < 10; ++i) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(10, 0);
        const auto start = Clock::now();
        const auto reply = client.Get(listPath, {{"Authorization", "Bearer " + token}});
        const double took = reply && reply->status == 200
                                ? std::chrono::duration<double, std::milli>(Clock::now() - start).count()
                                : 10'000.0;
        slowest = std::max(slowest, took);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return slowest;
}

// The benchmark's temporary folder and, when it started one, its emulator; both go when it ends.
struct Workspace
{
    std::filesystem::path folder;
    bool ownEmulator = false;

    ~Workspace()
    {
        if (ownEmulator)
            std::system((std::string(ORVANE_EMULATOR_SCRIPT) + " stop " + (folder / "emulator").string()).c_str());
        std::filesystem::remove_all(folder);
    }
};

// One database with the servers that share it.
struct Store
{
    std::string label; ///< as the figures name it, e.g. "PostgreSQL, 2 instances"
    std::string database;
    int instances = 1;
};

std::string storeLabel(const std::string &database, int instances)
{
    const bool postgresql = database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
    std::string label = postgresql ? "PostgreSQL" : "SQLite";
    if (postgresql || instances > 1)
        label += ", " + std::to_string(instances) + (instances == 1 ? " instance" : " instances");
    return label;
}

// A server of before PostgreSQL would take the address for a file name and make a SQLite file of it.
bool serverTakesPostgresql()
{
    return runAndRead(std::string(ORVANE_VAULT_BINARY) + " --help").find("postgresql://") != std::string::npos;
}

void addAccounts(int port, const httplib::Headers &headers)
{
    httplib::Client client("127.0.0.1", port);
    for (int i = 0; i < accountCount; ++i) {
        const json account{{"name", "Service " + std::to_string(i)},
                           {"login", "bench@example.com"},
                           {"secret", "JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP"},
                           {"category", i % 2 ? "Work" : "Personal"},
                           {"type", "totp"},
                           {"algorithm", "SHA1"},
                           {"digits", 6},
                           {"period", 30}};
        const auto added = client.Post("/api/accounts", headers, account.dump(), "application/json");
        if (!added || added->status != 201)
            throw std::runtime_error("adding an account failed");
    }
}

void printFigure(const std::string &name, double value, const char *unit, const char *goal)
{
    std::printf("FIGURE\t%s\t%.1f\t%s\t-\t%s\n", name.c_str(), value, unit, goal);
}

void benchStore(const Store &store, const std::filesystem::path &folder, const std::string &emulator, int person,
                double seconds)
{
    const std::string token = verifiedPersonToken(emulator, person);
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    const std::string keyFile = (folder / "vault.key").string();
    // The first server creates the schema and the key; the others start once that is done.
    std::vector<std::unique_ptr<VaultChild>> servers;
    std::vector<int> ports;
    for (int i = 0; i < store.instances; ++i) {
        servers.push_back(std::make_unique<VaultChild>(store.database, keyFile, emulator));
        ports.push_back(servers.back()->port());
    }
    addAccounts(ports.front(), headers);
    for (const int clients : {1, 8, 64}) {
        const Figures figures = measure(ports, token, clients, seconds);
        std::printf("%-26s %8d %12.0f %10.2f %10.2f %9ld\n", store.label.c_str(), clients, figures.requestsPerSecond,
                    figures.p50Ms, figures.p99Ms, figures.failures);
        if (clients == 64) {
            const std::string name = "vault accounts list, 64 clients, " + store.label;
            printFigure(name + ": requests/s", figures.requestsPerSecond, "/s", "≥ 1500 /s");
            printFigure(name + ": p99", figures.p99Ms, "ms", "≤ 50 ms");
        }
        std::fflush(stdout);
    }
    for (const int slow : {200, 1000}) {
        const double slowest = slowestBesideSlowClients(ports.front(), token, slow);
        std::printf("%-26s %8s %10.1f ms: slowest of 10 answers beside %d slow clients\n", store.label.c_str(), "",
                    slowest, slow);
        printFigure("vault answer beside " + std::to_string(slow) + " slow clients, " + store.label + ": slowest of 10",
                    slowest, "ms", "≤ 1000 ms");
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::string emulator;
    std::string database;
    std::string postgresql;
    int instances = 1;
    double seconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--emulator")
            emulator = argv[i + 1];
        else if (flag == "--seconds")
            seconds = std::stod(argv[i + 1]);
        else if (flag == "--database")
            database = argv[i + 1];
        else if (flag == "--instances")
            instances = std::max(1, std::stoi(argv[i + 1]));
        else if (flag == "--postgresql")
            postgresql = argv[i + 1];
    }

    // A thousand slow clients are a thousand open files.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    char folderTemplate[] = "/tmp/orvane-vault-bench-XXXXXX";
    Workspace workspace{mkdtemp(folderTemplate), emulator.empty()};
    const std::filesystem::path &folder = workspace.folder;
    try {
        std::vector<Store> stores;
        if (!database.empty()) {
            stores.push_back({storeLabel(database, instances), database, instances});
        } else {
            const std::string file = (folder / "vault.db").string();
            stores.push_back({storeLabel(file, 1), file, 1});
            for (const int count : {1, 2})
                if (!postgresql.empty())
                    stores.push_back({storeLabel(postgresql, count), postgresql, count});
        }
        const bool wantsPostgresql = std::any_of(
            stores.begin(), stores.end(), [](const Store &store) { return store.label.rfind("PostgreSQL", 0) == 0; });
        if (wantsPostgresql && !serverTakesPostgresql()) {
            std::erase_if(stores, [](const Store &store) { return store.label.rfind("PostgreSQL", 0) == 0; });
            std::cout << "PostgreSQL rows skipped: this orvane-vault takes no PostgreSQL database\n";
        } else if (database.empty() && postgresql.empty()) {
            std::cout << "PostgreSQL rows skipped: no database given (--postgresql postgresql://...)\n";
        }

        if (workspace.ownEmulator)
            emulator = runAndRead(std::string(ORVANE_EMULATOR_SCRIPT) + " start " + (folder / "emulator").string());
        std::cout << "GET " << listPath << " with " << accountCount << " accounts, " << seconds
                  << " s per row after 1 s of warm-up\n\n";
        std::printf("%-26s %8s %12s %10s %10s %9s\n", "store", "clients", "requests/s", "p50 ms", "p99 ms", "failures");
        for (std::size_t i = 0; i < stores.size(); ++i)
            benchStore(stores[i], folder, emulator, static_cast<int>(i), seconds);
    } catch (const std::exception &error) {
        std::cerr << "bench_vault_accounts: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
