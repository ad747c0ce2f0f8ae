// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/credentialroutes.h"

#include "api/apiroutes.h"
#include "api/jsonrecords.h"
#include "vault/credentialstore.h"

#include <httplib.h>

namespace vaultserver {

// Connects reading, saving and removing an account's credentials to CredentialStore, behind the
// gate for verified addresses. Each handler forwards the person and the checked account id, and
// the store's refusals go back to the client as they are. The store is captured by reference and
// must outlive the routes.
void CredentialRoutes::addTo(ApiRoutes &routes, const CredentialStore &credentials)
{
    using Gate = ApiRoutes::Gate;
    const std::string path = ApiRoutes::accountPath + "/credentials";

    routes.add("GET", path, Gate::Verified,
               [&credentials](const httplib::Request &, const Person &person, const std::string &id) {
                   // An account with nothing stored is still a success: an empty optional becomes
                   // status 200 with credentials set to null.
                   return credentials.read(person, id).map([](const std::optional<StoredCredentials> &stored) {
                       return HttpReply{200, JsonRecords::credentialsReply(stored)};
                   });
               });

    routes.addWithBody<StoredCredentials>(
        "POST", path, Gate::Verified, RequestBodies::storedCredentials,
        [&credentials](const Person &person, const std::string &id, const StoredCredentials &stored) {
            return ApiRoutes::done(credentials.save(person, id, stored));
        });

    routes.add("DELETE", path, Gate::Verified,
               [&credentials](const httplib::Request &, const Person &person, const std::string &id) {
                   return ApiRoutes::done(credentials.remove(person, id));
               });
}

} // namespace vaultserver
