// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/httpapi.h"

#include "api/accountroutes.h"
#include "api/activityroutes.h"
#include "api/apiroutes.h"
#include "api/credentialroutes.h"
#include "api/httpreply.h"
#include "api/sessionroutes.h"
#include "api/sharingroutes.h"
#include "http/hostnames.h"
#include "http/requesthead.h"
#include "http/requestlog.h"
#include "http/vaulthttpserver.h"
#include "storage/databaseerror.h"
#include "telemetry/metrics.h"
#include "telemetry/serverlog.h"

#include <httplib.h>

#include <chrono>
#include <utility>

namespace vaultserver {

namespace {

using httplib::Request;

// The route of the request this thread serves, for the metrics counted once it is answered; requests
// refused from their headers, or that the library answers itself, reach no route.
thread_local const std::string *servedRoute = &Router::unmatched;

// The answer for failures the HTTP library detects before any endpoint runs.
ApiError libraryError(int status)
{
    switch (status) {
    case 413:
        return {413, "payload-too-large", "The request body is larger than 64 KiB."};
    case 414:
        return {414, "uri-too-long", "The request address is too long."};
    case 404:
        return {404, "not-found", "This address is not part of the vault interface."};
    default:
        if (status >= 500)
            return {status, "server-error", "The vault server could not complete this request."};
        return {status, "bad-request", "The vault server could not read this request."};
    }
}

// The transaction rolled back, so the person may simply try again once there is room.
const ApiError storageUnavailable{503, "storage-unavailable",
                                  "The vault cannot store changes right now; nothing was changed. Try again later."};

} // namespace

HttpApi::HttpApi(Parts parts) : m_parts(parts), m_health(parts.vault)
{
    addEndpoints();
}

void HttpApi::addEndpoints()
{
    m_health.addTo(m_router);
    ApiRoutes routes(m_router, m_parts.authenticator, m_parts.turns);
    SessionRoutes::addTo(routes, m_parts.authenticator, m_parts.identity, m_parts.personRemoval);
    AccountRoutes::addTo(routes, m_parts.accounts);
    CredentialRoutes::addTo(routes, m_parts.credentials);
    SharingRoutes::addTo(routes, m_parts.sharing);
    ActivityRoutes::addTo(routes, m_parts.vault);
}

std::optional<HeadRefusal> HttpApi::refusalFromHead(const RequestHead &head) const
{
    // Two Host lines could be read as two hosts by two readers, and only one of them would be checked.
    const std::size_t hosts = head.count("Host");
    if (hosts > 1)
        return HeadRefusal{{400, "bad-request", "The request names more than one host."}, "more than one Host field"};
    // A probe names the server by its address; the health answers are worth nothing to a page that rebinds
    // its own name to this machine.
    if (HealthRoutes::isHealthPath(head.target.substr(0, head.target.find('?'))))
        return std::nullopt;
    if (hosts == 0 || head.value("Host")->empty())
        return HeadRefusal{{400, "missing-host", "The request names no host."}, "no host name"};
    if (!m_parts.hosts.allows(*head.value("Host")))
        return HeadRefusal{{421, "unknown-host", "This server does not answer to this host name."},
                           "a host name it does not answer to"};
    return std::nullopt;
}

void HttpApi::install(VaultHttpServer &server)
{
    const auto dispatch = [this](const Request &request, httplib::Response &response) {
        m_router.dispatch(request, response, servedRoute);
    };
    const char *everything = ".*";
    server.Get(everything, dispatch);
    server.Post(everything, dispatch);
    server.Put(everything, dispatch);
    server.Patch(everything, dispatch);
    server.Delete(everything, dispatch);
    server.Options(everything, dispatch);

    // Judged from the head, before any of the body is received: a request for another host name, as a page
    // that rebinds its own name to this machine sends, is refused and its connection closed, like one whose
    // body the transport cannot frame.
    server.setHeadCheck([this](const RequestHead &head) { return refusalFromHead(head); });
    server.setRefusalBody([this](const ConnectionReception::Refusal &refusal) {
        const auto took = std::chrono::steady_clock::now() - refusal.started;
        m_parts.metrics.countRequest(Router::unmatched, refusal.error.status,
                                     std::chrono::duration<double>(took).count());
        m_parts.log.writeRefused(refusal.head, refusal.error.status, refusal.reason, took);
        httplib::Response response;
        HttpReply::writeError(response, refusal.error);
        return response.body;
    });
    server.set_pre_routing_handler([dispatch](const Request &request, httplib::Response &response) {
        // The library refuses a POST without Content-Length before routing it, although such a request
        // simply has no body (RFC 9112, 6.3); those are routed here.
        if (request.has_header("Content-Length"))
            return httplib::Server::HandlerResponse::Unhandled;
        dispatch(request, response);
        return httplib::Server::HandlerResponse::Handled;
    });
    server.set_payload_max_length(maxBodyBytes);
    // Codes and credentials must not linger in any cache on the way.
    server.set_default_headers({{"Cache-Control", "no-store"}});
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const Request &, httplib::Response &response) {
        if (!response.body.empty())
            return httplib::Server::HandlerResponse::Unhandled;
        // The library's own refusal of a request it could not take: what follows on the connection is not
        // to be read as a request either.
        VaultHttpServer::closeAfterAnswer();
        HttpReply::writeError(response, libraryError(response.status));
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([this](const Request &, httplib::Response &response, std::exception_ptr failure) {
        // Only the database's own messages are logged: other exceptions may quote the data they choked on.
        try {
            std::rethrow_exception(failure);
        } catch (const DatabaseError &error) {
            ServerLog::error(std::string("database failure: ") + error.what());
            m_parts.metrics.countDatabaseError();
            if (error.storageRefused()) {
                m_parts.metrics.countStorageUnavailable();
                HttpReply::writeError(response, storageUnavailable);
                return;
            }
        } catch (...) {
            ServerLog::error("a request failed unexpectedly");
        }
        HttpReply::writeError(response, libraryError(500));
    });
    server.set_logger([this](const Request &request, const httplib::Response &response) {
        const auto took = VaultHttpServer::requestElapsed();
        m_parts.metrics.countRequest(*std::exchange(servedRoute, &Router::unmatched), response.status,
                                     std::chrono::duration<double>(took).count());
        // A probe every second would bury the vault's requests; a failing one is still told.
        if (HealthRoutes::isHealthPath(request.path) && response.status == 200)
            return;
        m_parts.log.write(request, response, took);
    });
}

} // namespace vaultserver
