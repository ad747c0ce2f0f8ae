// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/accountroutes.h"

#include "api/apiroutes.h"
#include "api/jsonrecords.h"
#include "vault/accounts.h"

#include <httplib.h>

namespace vaultserver {

// Connects the account endpoints to Accounts, all behind the gate for verified addresses. The
// handlers hold no state: they pass on the person and the account id that ApiRoutes has already
// checked, then turn the outcome into a JSON reply or hand back its refusal. They capture accounts
// by reference, so it must outlive the router that keeps them.
void AccountRoutes::addTo(ApiRoutes &routes, const Accounts &accounts)
{
    using Gate = ApiRoutes::Gate;
    const std::string &accountPath = ApiRoutes::accountPath;

    routes.add("GET", "/api/accounts", Gate::Verified,
               [&accounts](const httplib::Request &request, const Person &person, const std::string &) {
                   // Only the exact value "true" asks for codes; a missing parameter, "1" or
                   // "TRUE" lists the accounts without opening any secret.
                   const bool withCodes = request.get_param_value("includeCodes") == "true";
                   return Outcome<HttpReply>(HttpReply{200, JsonRecords::accounts(accounts.list(person, withCodes))});
               });

    routes.addWithBody<NewAccount>("POST", "/api/accounts", Gate::Verified, RequestBodies::newAccount,
                                   [&accounts](const Person &person, const std::string &, const NewAccount &account) {
                                       return accounts.add(person, account).map([](const std::string &id) {
                                           return HttpReply{201, {{"id", id}}};
                                       });
                                   });

    routes.add("DELETE", accountPath, Gate::Verified,
               [&accounts](const httplib::Request &, const Person &person, const std::string &id) {
                   return ApiRoutes::done(accounts.remove(person, id));
               });

    routes.add("GET", accountPath + "/code", Gate::Verified,
               [&accounts](const httplib::Request &, const Person &person, const std::string &id) {
                   // The map runs only on success; a refusal such as 404 passes through unchanged,
                   // and ApiRoutes writes it as the error answer.
                   return accounts.code(person, id).map([](const AccountCode &code) {
                       return HttpReply{200, JsonRecords::code(code)};
                   });
               });

    routes.add("POST", accountPath + "/copied", Gate::Verified,
               [&accounts](const httplib::Request &, const Person &person, const std::string &id) {
                   return ApiRoutes::done(accounts.reportCopied(person, id));
               });
}

} // namespace vaultserver
