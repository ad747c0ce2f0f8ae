// SPDX-License-Identifier: GPL-3.0-or-later
#include "requestlog.h"

#include "requesthead.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <ostream>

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

RequestLog::RequestLog(std::ostream &out) : m_out(out) {}

std::string RequestLog::describe(const std::string &method, const std::string &path, int status)
{
    // The library answers a request it could not read with an empty method and path.
    if (method.empty())
        return "- - " + std::to_string(status) + " (the request could not be read)";
    return printable(method) + " " + printable(path) + " " + std::to_string(status);
}

void RequestLog::write(const httplib::Request &request, const httplib::Response &response)
{
    writeLine(describe(request.method, request.path, response.status));
}

void RequestLog::writeRefused(const RequestHead *head, int status, const std::string &reason)
{
    std::string line = head ? describe(head->method, head->target.substr(0, head->target.find('?')), status)
                            : "- - " + std::to_string(status);
    if (!reason.empty())
        line += " (" + printable(reason) + ")";
    writeLine(line);
}

void RequestLog::writeLine(const std::string &line)
{
    const std::string stamped = utcNow() + " " + line + "\n";
    const std::lock_guard lock(m_mutex);
    m_out << stamped << std::flush;
}

} // namespace vaultserver
