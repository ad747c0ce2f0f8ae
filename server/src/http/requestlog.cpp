// SPDX-License-Identifier: GPL-3.0-or-later
#include "http/requestlog.h"

#include "http/requesthead.h"
#include "telemetry/serverlog.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace vaultserver {

namespace {

constexpr std::size_t maxLoggedPath = 200;

// A path is outside input: control characters could forge log lines, so only printable ASCII passes.
std::string printable(const std::string &text)
{
    std::string out;
    for (const char c : text.substr(0, maxLoggedPath))
        out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    if (text.size() > maxLoggedPath)
        out += "…";
    return out;
}

std::string utcNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

} // namespace

std::string RequestLog::describe(const std::string &method, const std::string &path, int status)
{
    // The library answers a request it could not read with an empty method and path.
    if (method.empty())
        return "- - " + std::to_string(status) + " (the request could not be read)";
    return printable(method) + " " + printable(path) + " " + std::to_string(status);
}

void RequestLog::write(const httplib::Request &request, const httplib::Response &response,
                       std::chrono::steady_clock::duration took)
{
    writeLine(describe(request.method, request.path, response.status), took);
}

void RequestLog::writeRefused(const RequestHead *head, int status, const std::string &reason,
                              std::chrono::steady_clock::duration took)
{
    std::string line = head ? describe(head->method, head->target.substr(0, head->target.find('?')), status)
                            : "- - " + std::to_string(status);
    if (!reason.empty())
        line += " (" + printable(reason) + ")";
    writeLine(line, took);
}

void RequestLog::writeLine(const std::string &line, std::chrono::steady_clock::duration took)
{
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, " %.1f ms",
                  std::chrono::duration<double, std::milli>(took).count());
    // A failure is told by its own line; the request line is the record of what was asked.
    ServerLog::line(ServerLog::Priority::Info, utcNow() + " " + line + milliseconds);
}

} // namespace vaultserver
