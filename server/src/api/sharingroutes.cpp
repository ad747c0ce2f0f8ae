// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/sharingroutes.h"

#include "api/apiroutes.h"
#include "vault/sharing.h"

#include <httplib.h>

namespace vaultserver {

// Registers the endpoints for sharing one account, all below accountPath and behind the Verified
// gate. Where a body is expected, the RequestBodies function named in the call supplies the typed
// value; each handler then passes the person, the id and that value to Sharing and wraps its
// result with done(). Sharing is held by reference, so it must outlive the routes.
void SharingRoutes::addTo(ApiRoutes &routes, const Sharing &sharing)
{
    using Gate = ApiRoutes::Gate;
    const std::string &accountPath = ApiRoutes::accountPath;

    routes.addWithBody<AccessGrant>("POST", accountPath + "/grants", Gate::Verified, RequestBodies::accessGrant,
                                    [&sharing](const Person &person, const std::string &id, const AccessGrant &grant) {
                                        return ApiRoutes::done(sharing.grant(person, id, grant));
                                    });

    // The address to revoke comes in the body of the DELETE, not in its path.
    routes.addWithBody<std::string>("DELETE", accountPath + "/grants", Gate::Verified, RequestBodies::accessRevoke,
                                    [&sharing](const Person &person, const std::string &id, const std::string &email) {
                                        return ApiRoutes::done(sharing.revoke(person, id, email));
                                    });

    // The person and the account id say everything here, so no body is read.
    routes.add("POST", accountPath + "/credential-requests", Gate::Verified,
               [&sharing](const httplib::Request &, const Person &person, const std::string &id) {
                   return ApiRoutes::done(sharing.requestCredentials(person, id));
               });

    routes.addWithBody<CredentialDecision>(
        "POST", accountPath + "/credential-requests/decision", Gate::Verified, RequestBodies::credentialDecision,
        [&sharing](const Person &person, const std::string &id, const CredentialDecision &decision) {
            return ApiRoutes::done(sharing.decide(person, id, decision));
        });
}

} // namespace vaultserver
