// SPDX-License-Identifier: GPL-3.0-or-later
#include "httpapi.h"

#include "accounts.h"
#include "activitylog.h"
#include "authenticator.h"
#include "connectionpool.h"
#include "credentialstore.h"
#include "databaseerror.h"
#include "hostnames.h"
#include "identityservice.h"
#include "jsonrecords.h"
#include "metrics.h"
#include "personremoval.h"
#include "requestbodies.h"
#include "requesthead.h"
#include "requestlog.h"
#include "serverlog.h"
#include "sharing.h"
#include "vaultcontext.h"
#include "vaulthttpserver.h"
#include "workturns.h"

#include <httplib.h>

#include <chrono>
#include <utility>

namespace vaultserver {

namespace {

using httplib::Request;
using nlohmann::json;

const std::string accountPath = "/api/accounts/([^/]+)";
// The form of the ids the vault hands out (randomId): anything else names no account, whatever bytes it holds.
const std::regex accountIdForm("[0-9a-f]{32}");

// The route of the request this thread serves, for the metrics counted once it is answered; requests
// refused from their headers, or that the library answers itself, reach no route.
thread_local const std::string *servedRoute = &Router::unmatched;

// Turns a vault outcome without a value into the empty JSON object that tells the client it worked.
Outcome<HttpReply> done(const Outcome<void> &outcome)
{
    if (!outcome)
        return tl::unexpected(outcome.error());
    return HttpReply{};
}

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

void HttpApi::route(const char *method, const std::string &pattern, Gate gate, Handler handler)
{
    m_router.add(method, pattern,
                 [this, gate, handler = std::move(handler)](const Request &request, httplib::Response &response,
                                                            const std::smatch &groups) {
                     const auto person = m_parts.authenticator.authenticate(request.get_header_value("Authorization"),
                                                                            request.remote_addr);
                     if (!person)
                         return HttpReply::writeError(response, person.error());
                     if (gate == Gate::Verified && !person->emailVerified)
                         return HttpReply::writeError(
                             response, {403, "email-not-verified", "Verify your email address to open the vault."});
                     const std::string accountId = groups.size() > 1 ? groups[1].str() : std::string();
                     if (groups.size() > 1 && !std::regex_match(accountId, accountIdForm))
                         return HttpReply::writeError(response, {404, "account-not-found",
                                                                 "This account does not exist or you no longer have "
                                                                 "access."});
                     // After the token check: a look-up waits on the identity service, not on the cores.
                     const WorkTurns::Turn turn(m_parts.turns);
                     const auto reply = handler(request, *person, accountId);
                     if (!reply)
                         return HttpReply::writeError(response, reply.error());
                     reply->writeTo(response);
                 });
}

void HttpApi::addEndpoints()
{
    m_health.addTo(m_router);

    const auto session = [](const Request &, const Person &person, const std::string &) -> Outcome<HttpReply> {
        return HttpReply{200, JsonRecords::person(person)};
    };
    route("POST", "/api/auth/register", Gate::SignedIn, session);
    route("POST", "/api/auth/login", Gate::SignedIn, session);
    route("GET", "/api/auth/me", Gate::SignedIn, session);

    route("POST", "/api/auth/logout", Gate::SignedIn, [this](const Request &request, const Person &, const auto &) {
        m_parts.authenticator.forget(request.get_header_value("Authorization"));
        return done({});
    });

    route("DELETE", "/api/auth/account", Gate::SignedIn,
          [this](const Request &request, const Person &person, const auto &) {
              const auto token =
                  Authenticator::bearerToken(request.get_header_value("Authorization")).value_or(std::string());
              // Their tokens are forgotten before the second sweep of the vault, so no remembered one can add
              // rows after it; and after a failure too, since the sign-in may be gone with the answer lost.
              const auto removed = m_parts.personRemoval.remove(person, [this, &token, &person] {
                  auto deleted = m_parts.identity.deleteAccount(token);
                  m_parts.authenticator.forgetPerson(person.uid);
                  return deleted;
              });
              return done(removed);
          });

    route("GET", "/api/accounts", Gate::Verified, [this](const Request &request, const Person &person, const auto &) {
        const bool withCodes = request.get_param_value("includeCodes") == "true";
        return Outcome<HttpReply>(HttpReply{200, JsonRecords::accounts(m_parts.accounts.list(person, withCodes))});
    });

    route("POST", "/api/accounts", Gate::Verified,
          [this](const Request &request, const Person &person, const auto &) -> Outcome<HttpReply> {
              const auto account = RequestBodies::object(request.body).and_then(RequestBodies::newAccount);
              if (!account)
                  return tl::unexpected(account.error());
              return m_parts.accounts.add(person, *account).map([](const std::string &id) {
                  return HttpReply{201, {{"id", id}}};
              });
          });

    route("DELETE", accountPath, Gate::Verified, [this](const Request &, const Person &person, const auto &id) {
        return done(m_parts.accounts.remove(person, id));
    });

    route("GET", accountPath + "/code", Gate::Verified,
          [this](const Request &, const Person &person, const auto &id) -> Outcome<HttpReply> {
              return m_parts.accounts.code(person, id).map([](const AccountCode &code) {
                  return HttpReply{200, JsonRecords::code(code)};
              });
          });

    route("POST", accountPath + "/copied", Gate::Verified,
          [this](const Request &, const Person &person, const auto &id) {
              return done(m_parts.accounts.reportCopied(person, id));
          });

    route("GET", accountPath + "/credentials", Gate::Verified,
          [this](const Request &, const Person &person, const auto &id) -> Outcome<HttpReply> {
              return m_parts.credentials.read(person, id).map([](const std::optional<StoredCredentials> &stored) {
                  return HttpReply{200, JsonRecords::credentialsReply(stored)};
              });
          });

    route("POST", accountPath + "/credentials", Gate::Verified,
          [this](const Request &request, const Person &person, const auto &id) -> Outcome<HttpReply> {
              const auto stored = RequestBodies::object(request.body).and_then(RequestBodies::storedCredentials);
              if (!stored)
                  return tl::unexpected(stored.error());
              return done(m_parts.credentials.save(person, id, *stored));
          });

    route("DELETE", accountPath + "/credentials", Gate::Verified,
          [this](const Request &, const Person &person, const auto &id) {
              return done(m_parts.credentials.remove(person, id));
          });

    route("POST", accountPath + "/grants", Gate::Verified,
          [this](const Request &request, const Person &person, const auto &id) -> Outcome<HttpReply> {
              const auto grant = RequestBodies::object(request.body).and_then(RequestBodies::accessGrant);
              if (!grant)
                  return tl::unexpected(grant.error());
              return done(m_parts.sharing.grant(person, id, *grant));
          });

    route("DELETE", accountPath + "/grants", Gate::Verified,
          [this](const Request &request, const Person &person, const auto &id) -> Outcome<HttpReply> {
              const auto email = RequestBodies::object(request.body).and_then(RequestBodies::accessRevoke);
              if (!email)
                  return tl::unexpected(email.error());
              return done(m_parts.sharing.revoke(person, id, *email));
          });

    route("POST", accountPath + "/credential-requests", Gate::Verified,
          [this](const Request &, const Person &person, const auto &id) {
              return done(m_parts.sharing.requestCredentials(person, id));
          });

    route("POST", accountPath + "/credential-requests/decision", Gate::Verified,
          [this](const Request &request, const Person &person, const auto &id) -> Outcome<HttpReply> {
              const auto decision = RequestBodies::object(request.body).and_then(RequestBodies::credentialDecision);
              if (!decision)
                  return tl::unexpected(decision.error());
              return done(m_parts.sharing.decide(person, id, *decision));
          });

    route("GET", "/api/events", Gate::Verified, [this](const Request &, const Person &person, const auto &) {
        const auto lease = m_parts.vault.pool.lease();
        return Outcome<HttpReply>(HttpReply{200, JsonRecords::events(ActivityLog::latest(*lease, person))});
    });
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
        m_parts.metrics.countRequest(Router::unmatched, refusal.error.status, std::chrono::duration<double>(took).count());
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
