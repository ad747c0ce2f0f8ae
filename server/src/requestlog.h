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

struct RequestHead;

/// @brief One line per answered request: time, method, path and status. Never headers, bodies or query
/// strings, so no token, key, password or code reaches the log.
class RequestLog
{
public:
    explicit RequestLog(std::ostream &out);

    void write(const httplib::Request &request, const httplib::Response &response);
    /// @brief A request refused before any route saw it: its method and path when its head could be read
    /// (else "-"), the status, and @p reason when there is one.
    void writeRefused(const RequestHead *head, int status, const std::string &reason);

private:
    /// @brief The line for one request, without its time stamp.
    static std::string describe(const std::string &method, const std::string &path, int status);
    void writeLine(const std::string &line);

    std::mutex m_mutex;
    std::ostream &m_out;
};

} // namespace vaultserver
