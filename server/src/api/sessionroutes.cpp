// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/sessionroutes.h"

#include "api/apiroutes.h"
#include "api/jsonrecords.h"
#include "identity/authenticator.h"
#include "identity/identityservice.h"
#include "vault/personremoval.h"

#include <httplib.h>

namespace vaultserver {

// Registers the endpoints that act on the caller's own session, all behind the SignedIn gate.
// Three of them share a handler that only reports the person it is given; the other two forget a
// token or delete the account. The handlers hold the services by reference, so these must outlive
// the routes.
void SessionRoutes::addTo(ApiRoutes &routes, const Authenticator &authenticator, const IdentityService &identity,
                          const PersonRemoval &personRemoval)
{
    using Gate = ApiRoutes::Gate;
    // Registering and signing in store nothing in this handler. The return type is spelled out
    // because a plain HttpReply would be deduced otherwise.
    const auto session = [](const httplib::Request &, const Person &person, const std::string &) -> Outcome<HttpReply> {
        return HttpReply{200, JsonRecords::person(person)};
    };
    routes.add("POST", "/api/auth/register", Gate::SignedIn, session);
    routes.add("POST", "/api/auth/login", Gate::SignedIn, session);
    routes.add("GET", "/api/auth/me", Gate::SignedIn, session);

    routes.add("POST", "/api/auth/logout", Gate::SignedIn,
               [&authenticator](const httplib::Request &request, const Person &, const std::string &) {
                   authenticator.forget(request.get_header_value("Authorization"));
                   return ApiRoutes::done({});
               });

    routes.add("DELETE", "/api/auth/account", Gate::SignedIn,
               [&authenticator, &identity, &personRemoval](const httplib::Request &request, const Person &person,
                                                           const std::string &) {
                   // Without a bearer token this is an empty string. The callback below refers to
                   // this local and to the person, so it must run before the handler returns.
                   const auto token =
                       Authenticator::bearerToken(request.get_header_value("Authorization")).value_or(std::string());
                   // Their tokens are forgotten before the second sweep of the vault, so no remembered one can
                   // add rows after it; and after a failure too, since the sign-in may be gone with the answer
                   // lost.
                   const auto removed = personRemoval.remove(person, [&authenticator, &identity, &token, &person] {
                       // The outcome is kept while the tokens are forgotten, then handed back for
                       // the removal to act on.
                       auto deleted = identity.deleteAccount(token);
                       authenticator.forgetPerson(person.uid);
                       return deleted;
                   });
                   return ApiRoutes::done(removed);
               });
}

} // namespace vaultserver
