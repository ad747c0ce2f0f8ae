// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace vaultserver {

/// @brief Matches a request to its endpoint by method and path, and answers the rest in the error shape:
/// 404 for a path the interface does not have, 405 (with Allow) for a known path and another method.
class Router
{
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &, const std::smatch &)>;

    /// @brief @p pattern must match the whole path; its groups reach the handler.
    void add(std::string method, const std::string &pattern, Handler handler);

    /// @brief Answers @p request. Before its handler runs (which may throw), @p route names the route that
    /// took it, by its pattern with "{id}" for the group ("/api/accounts/{id}/code"); else "unmatched".
    void dispatch(const httplib::Request &request, httplib::Response &response, const std::string *&route) const;

    static const std::string unmatched;

private:
    struct Route
    {
        std::string method;
        std::regex pattern;
        std::string label;
        Handler handler;
    };
    std::vector<Route> m_routes;
};

} // namespace vaultserver
