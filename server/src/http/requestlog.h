// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace vaultserver {

struct RequestHead;

/// @brief One line per request: time, method, path, status and how long it took from its first byte to its
/// answer; for a request refused before any route saw it, the reason too. Never headers, bodies or query
/// strings, so no token, key, password or code reaches the log.
class RequestLog
{
public:
    void write(const httplib::Request &request, const httplib::Response &response,
               std::chrono::steady_clock::duration took);
    /// @brief A request refused before any route saw it: its method and path when its head could be read
    /// (else "-"), the status, and @p reason when there is one.
    void writeRefused(const RequestHead *head, int status, const std::string &reason,
                      std::chrono::steady_clock::duration took);

private:
    /// @brief The line for one request, without its time stamp.
    static std::string describe(const std::string &method, const std::string &path, int status);
    static void writeLine(const std::string &line, std::chrono::steady_clock::duration took);
};

} // namespace vaultserver
