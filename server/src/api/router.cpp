// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/router.h"

#include "api/httpreply.h"

#include <httplib.h>

namespace vaultserver {

// Keeps a table of methods, path patterns and handlers, and gives a request to the first entry, in
// the order added, that fits both its path and its method. Methods of entries that fit the path
// alone are gathered on the way, which tells a 405 from a 404 at the end. The reported label
// points into that table, so it must not be used after another route is added.
const std::string Router::unmatched = "unmatched";

void Router::add(std::string method, const std::string &pattern, Handler handler)
{
    // The group ends at the first closing parenthesis: "/a/([0-9]+)/b" becomes "/a/{id}/b", but a
    // nested group would leave its tail in the label.
    static const std::regex group(R"(\([^)]*\))");
    std::string label = std::regex_replace(pattern, group, "{id}");
    m_routes.push_back({std::move(method), std::regex(pattern), std::move(label), std::move(handler)});
}

void Router::dispatch(const httplib::Request &request, httplib::Response &response, const std::string *&route) const
{
    route = &unmatched;
    // HEAD is answered as GET without the body (the HTTP library drops it).
    const std::string &method = request.method == "HEAD" ? std::string("GET") : request.method;
    std::string allowed;
    for (const Route &candidate : m_routes) {
        std::smatch groups;
        if (!std::regex_match(request.path, groups, candidate.pattern))
            continue;
        if (candidate.method == method) {
            route = &candidate.label;
            candidate.handler(request, response, groups);
            return;
        }
        allowed += (allowed.empty() ? "" : ", ") + candidate.method;
    }
    if (allowed.empty()) {
        HttpReply::writeError(response, {404, "not-found", "This address is not part of the vault interface."});
        return;
    }
    response.set_header("Allow", allowed);
    HttpReply::writeError(response, {405, "method-not-allowed", "This method is not allowed for this address."});
}

} // namespace vaultserver
