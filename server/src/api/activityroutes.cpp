// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/activityroutes.h"

#include "api/apiroutes.h"
#include "api/jsonrecords.h"
#include "storage/connectionpool.h"
#include "vault/activitylog.h"
#include "vault/vaultcontext.h"

#include <httplib.h>

namespace vaultserver {

// Answers GET /api/events with the person's latest events as JSON; vault is captured by reference
// and must outlive the routes.
void ActivityRoutes::addTo(ApiRoutes &routes, const VaultContext &vault)
{
    routes.add("GET", "/api/events", ApiRoutes::Gate::Verified,
               [&vault](const httplib::Request &, const Person &person, const std::string &) {
                   // The lease must stay alive until latest has read its rows from the connection.
                   const auto lease = vault.pool.lease();
                   return Outcome<HttpReply>(HttpReply{200, JsonRecords::events(ActivityLog::latest(*lease, person))});
               });
}

} // namespace vaultserver
