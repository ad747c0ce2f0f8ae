// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/jsonrecords.h"

#include <nlohmann/json.hpp>

namespace vaultserver {

using nlohmann::json;

// Turns the vault's records into the JSON that the API sends, without reading or changing anything
// else. Lists are built one record at a time from the same field names, and the routes place the
// result in an HttpReply.
json JsonRecords::account(const AccountView &account)
{
    json record = {
        {"id", account.id},
        {"name", account.name},
        {"login", account.login},
        {"category", account.category},
        {"members", account.members},
        {"shared", account.shared},
        {"hasCredentials", account.hasCredentials},
    };
    // Members get their own standing, owners get who may see or has asked for the credentials; the
    // client finds one set of fields or the other, never both.
    if (account.shared) {
        record["owner"] = account.owner;
        record["canViewCredentials"] = account.canViewCredentials;
        record["credentialsRequested"] = account.credentialsRequested;
    } else {
        record["credentialMembers"] = account.credentialMembers;
        record["credentialRequests"] = account.credentialRequests;
    }
    // Tests the outer optional: when codes were not asked for, both fields are left out
    // altogether.
    if (account.code) {
        // A code that could not be computed travels as null with expiresAt 0, the client's "no code".
        const auto &code = *account.code;
        record["code"] = code ? json(code->code) : json(nullptr);
        record["expiresAt"] = code ? code->expiresAt : 0;
    }
    return record;
}

json JsonRecords::accounts(const std::vector<AccountView> &accounts)
{
    // Starts as an array because a default json value is null; a person without accounts thus gets
    // [].
    json list = json::array();
    for (const AccountView &account : accounts)
        list.push_back(JsonRecords::account(account));
    return list;
}

json JsonRecords::code(const AccountCode &code)
{
    return {{"code", code.code}, {"expiresAt", code.expiresAt}};
}

json JsonRecords::credentialsReply(const std::optional<StoredCredentials> &credentials)
{
    // The key is present either way, so nothing stored reads as null rather than as a missing
    // field.
    if (!credentials)
        return {{"credentials", nullptr}};
    return {
        {"credentials",
         {{"username", credentials->username}, {"password", credentials->password}, {"notes", credentials->notes}}}};
}

json JsonRecords::events(const std::vector<ActivityEvent> &events)
{
    // As with accounts, no events gives [] and not null.
    json list = json::array();
    for (const ActivityEvent &event : events) {
        list.push_back({{"id", event.id},
                        {"action", event.action},
                        {"account", event.account},
                        {"actor", event.actor},
                        {"created", event.created}});
    }
    return list;
}

json JsonRecords::person(const Person &person)
{
    return {{"uid", person.uid}, {"email", person.email}, {"emailVerified", person.emailVerified}};
}

} // namespace vaultserver
