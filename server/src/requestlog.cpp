// SPDX-License-Identifier: GPL-3.0-or-later
#include "requestlog.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <ostream>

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

RequestLog::RequestLog(std::ostream &out) : m_out(out) {}

std::string RequestLog::describe(const httplib::Request &request, const httplib::Response &response)
{
    return printable(request.method) + " " + printable(request.path) + " " + std::to_string(response.status);
}

void RequestLog::write(const httplib::Request &request, const httplib::Response &response)
{
    // Built before locking, so other threads wait only for the output itself.
    const std::string line = utcNow() + " " + describe(request, response) + "\n";
    const std::lock_guard lock(m_mutex);
    m_out << line << std::flush;
}

} // namespace vaultserver
