// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <mutex>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace vaultserver {

/// @brief One line per answered request: time, method, path and status. Never headers, bodies or query
/// strings, so no token, key, password or code reaches the log.
class RequestLog
{
public:
    explicit RequestLog(std::ostream &out);

    void write(const httplib::Request &request, const httplib::Response &response);

private:
    /// @brief The line for one request, without its time stamp.
    static std::string describe(const httplib::Request &request, const httplib::Response &response);

    std::mutex m_mutex;
    std::ostream &m_out;
};

} // namespace vaultserver
