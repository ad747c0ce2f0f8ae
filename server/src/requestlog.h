// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace vaultserver {

/// @brief One line per answered request: time, method, path, status and how long it took from its first
/// byte to its answer. Never headers, bodies or query strings, so no token, key, password or code reaches
/// the log.
class RequestLog
{
public:
    void write(const httplib::Request &request, const httplib::Response &response,
               std::chrono::steady_clock::duration took);

private:
    /// @brief The line for one request, without its time stamp.
    static std::string describe(const httplib::Request &request, const httplib::Response &response,
                                std::chrono::steady_clock::duration took);
};

} // namespace vaultserver
