// SPDX-License-Identifier: GPL-3.0-or-later
#include "requestlog.h"

#include "serverlog.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vaultserver {

namespace {

// Writes a time-stamped line per request to a stream shared between threads. Method and path pass
// through printable() first, and the mutex keeps lines whole.
constexpr std::size_t maxLoggedPath = 200;

// A path is outside input: control characters could forge log lines, so only printable ASCII passes.
std::string printable(const std::string &text)
{
    std::string out;
    for (const char c : text.substr(0, maxLoggedPath))
        out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    // Compares the original size: exactly 200 bytes stay unmarked, 201 get the ellipsis.
    if (text.size() > maxLoggedPath)
        out += "…";
    return out;
}

std::string utcNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // gmtime_r fills this local value, where gmtime would share one buffer between threads.
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

std::string RequestLog::describe(const httplib::Request &request, const httplib::Response &response,
                                 std::chrono::steady_clock::duration took)
{
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f ms",
                  std::chrono::duration<double, std::milli>(took).count());
    return printable(request.method) + " " + printable(request.path) + " " + std::to_string(response.status) + " " +
           milliseconds;
}

void RequestLog::write(const httplib::Request &request, const httplib::Response &response,
                       std::chrono::steady_clock::duration took)
{
    // A failure is told by its own line; the request line is the record of what was asked.
    ServerLog::line(ServerLog::Priority::Info, utcNow() + " " + describe(request, response, took));
}

} // namespace vaultserver
