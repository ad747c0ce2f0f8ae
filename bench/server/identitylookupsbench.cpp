// SPDX-License-Identifier: GPL-3.0-or-later
// Look-ups per second that the vault server's identity client makes against the Firebase Auth emulator,
// with 1 and with 4 look-ups at once (4 is the most the server runs at once). Every token the server does
// not remember costs one such look-up, so this is the rate at which new sign-ins and refused tokens can be
// checked; each look-up that opens a connection of its own pays a TCP (and, against Google, a TLS)
// handshake on top.
//
//   bench_identity_lookups [--emulator http://127.0.0.1:PORT] [--seconds N]
//
// Without --emulator it starts an emulator of its own (scripts/emulator) and stops it after.

#include "identity/identityservice.h"

#include "commandoutput.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using vaultserver::IdentityService;

std::string personToken(const std::string &emulator)
{
    httplib::Client identity(emulator);
    const std::string email = "lookups." + std::to_string(getpid()) + "@example.com";
    const auto signUp =
        identity.Post("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=bench-api-key",
                      json{{"email", email}, {"password", "bench-password"}}.dump(), "application/json");
    if (!signUp || signUp->status != 200)
        throw std::runtime_error("the emulator refused the sign-up");
    return json::parse(signUp->body)["idToken"];
}

// Look-ups per second with @p threads asking at once for @p seconds; failures count separately.
void measure(const IdentityService &identity, const std::string &token, int threads, double seconds)
{
    std::atomic<long> done = 0;
    std::atomic<long> failed = 0;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            while (Clock::now() < until) {
                const auto lookup = identity.lookup(token);
                (lookup.verdict == IdentityService::Verdict::Accepted ? done : failed)++;
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    const double perSecond = static_cast<double>(done) / seconds;
    std::printf("%8d %14.1f %10ld\n", threads, perSecond, failed.load());
    std::printf("FIGURE\tidentity look-ups per second, %d at once\t%.1f\tlook-ups/s\t-\thigher is better\n", threads,
                perSecond);
}

} // namespace

int main(int argc, char **argv)
{
    std::string emulator;
    double seconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--emulator")
            emulator = argv[i + 1];
        else if (flag == "--seconds")
            seconds = std::stod(argv[i + 1]);
    }
    char folderTemplate[] = "/tmp/orvane-lookups-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(folderTemplate);
    const bool ownEmulator = emulator.empty();
    int status = 0;
    try {
        if (ownEmulator)
            emulator = runAndRead(std::string(ORVANE_EMULATOR_SCRIPT) + " start " + (folder / "emulator").string());
        const IdentityService identity(emulator + "/identitytoolkit.googleapis.com/v1", "bench-api-key");
        const std::string token = personToken(emulator);
        identity.lookup(token); // warm-up
        std::cout << "accounts:lookup of one token, " << seconds << " s per row\n\n";
        std::printf("%8s %14s %10s\n", "at once", "look-ups/s", "failures");
        for (const int threads : {1, 4})
            measure(identity, token, threads, seconds);
    } catch (const std::exception &error) {
        std::cerr << "bench_identity_lookups: " << error.what() << "\n";
        status = 1;
    }
    if (ownEmulator)
        std::system((std::string(ORVANE_EMULATOR_SCRIPT) + " stop " + (folder / "emulator").string()).c_str());
    std::filesystem::remove_all(folder);
    return status;
}
