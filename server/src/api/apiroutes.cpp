// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/apiroutes.h"

#include "api/router.h"
#include "http/workturns.h"
#include "identity/authenticator.h"

#include <httplib.h>

#include <regex>

namespace vaultserver {

namespace {

// The form of the ids the vault hands out (randomId): anything else names no account, whatever bytes it holds.
const std::regex accountIdForm("[0-9a-f]{32}");

} // namespace

// Wraps each endpoint's handler in the same steps before it reaches the Router: authenticate,
// check the gate, check the account id, take a work turn, run, write the reply. A failed step
// writes its error and ends the request, so a handler runs only for a known person.
const std::string ApiRoutes::accountPath = "/api/accounts/([^/]+)";

ApiRoutes::ApiRoutes(Router &router, const Authenticator &authenticator, WorkTurns &turns)
    : m_router(router), m_authenticator(authenticator), m_turns(turns)
{
}

void ApiRoutes::add(const char *method, const std::string &pattern, Gate gate, Handler handler)
{
    // Captures the references themselves, not this: an ApiRoutes may be a short-lived local, while
    // the router keeps the lambda.
    m_router.add(method, pattern,
                 [&authenticator = m_authenticator, &turns = m_turns, gate, handler = std::move(handler)](
                     const httplib::Request &request, httplib::Response &response, const std::smatch &groups) {
                     const auto person =
                         authenticator.authenticate(request.get_header_value("Authorization"), request.remote_addr);
                     if (!person)
                         return HttpReply::writeError(response, person.error());
                     if (gate == Gate::Verified && !person->emailVerified)
                         return HttpReply::writeError(
                             response, {403, "email-not-verified", "Verify your email address to open the vault."});
                     // Group 0 is the whole match, so a size of 1 means the pattern holds no id
                     // and the handler gets an empty string.
                     const std::string accountId = groups.size() > 1 ? groups[1].str() : std::string();
                     if (groups.size() > 1 && !std::regex_match(accountId, accountIdForm))
                         return HttpReply::writeError(response, {404, "account-not-found",
                                                                 "This account does not exist or you no longer have "
                                                                 "access."});
                     // After the token check: a look-up waits on the identity service, not on the cores.
                     const WorkTurns::Turn turn(turns);
                     // The turn is held until the lambda returns, which covers writing the reply
                     // as well as the handler.
                     const auto reply = handler(request, *person, accountId);
                     if (!reply)
                         return HttpReply::writeError(response, reply.error());
                     reply->writeTo(response);
                 });
}

Outcome<HttpReply> ApiRoutes::done(const Outcome<void> &outcome)
{
    if (!outcome)
        return tl::unexpected(outcome.error());
    // The defaults of HttpReply make this status 200 with the body {}.
    return HttpReply{};
}

// The template in the header sees httplib::Request only as a forward declaration, so it reaches
// the body through this function.
const std::string &ApiRoutes::bodyOf(const httplib::Request &request)
{
    return request.body;
}

} // namespace vaultserver
