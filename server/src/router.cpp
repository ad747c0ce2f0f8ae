// SPDX-License-Identifier: GPL-3.0-or-later
#include "router.h"

#include "httpreply.h"

#include <httplib.h>

namespace vaultserver {

// Keeps routes in the order they were added and gives a request to the first whose pattern and
// method both fit, so an earlier route wins over a later overlapping one.
void Router::add(std::string method, const std::string &pattern, Handler handler)
{
    m_routes.push_back({std::move(method), std::regex(pattern), std::move(handler)});
}

void Router::dispatch(const httplib::Request &request, httplib::Response &response) const
{
    // HEAD is answered as GET without the body (the HTTP library drops it).
    const std::string &method = request.method == "HEAD" ? std::string("GET") : request.method;
    // Collects the methods of routes that match only by path: with GET and DELETE there, a PUT is
    // told "GET, DELETE". Still empty after the loop, it means an unknown path.
    std::string allowed;
    for (const Route &route : m_routes) {
        std::smatch groups;
        if (!std::regex_match(request.path, groups, route.pattern))
            continue;
        if (route.method == method) {
            route.handler(request, response, groups);
            return;
        }
        allowed += (allowed.empty() ? "" : ", ") + route.method;
    }
    if (allowed.empty()) {
        HttpReply::writeError(response, {404, "not-found", "This address is not part of the vault interface."});
        return;
    }
    response.set_header("Allow", allowed);
    HttpReply::writeError(response, {405, "method-not-allowed", "This method is not allowed for this address."});
}

} // namespace vaultserver
