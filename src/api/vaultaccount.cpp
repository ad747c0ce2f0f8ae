// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/vaultaccount.h"

#include "api/endpoints.h"
#include "api/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace api {

namespace {

/// Sets the code and its expiry from the members of `object` that carry them; absent ones are left alone.
void readCodeMembers(const QJsonObject &object, VaultAccount &account)
{
    if (const auto code = object.constFind("code"_L1); code != object.constEnd()) {
        account.hasCodeMember = true;
        // A null or non-text code empties the old one while hasCodeMember stays true, so {"code":
        // null} still tells "the server has none" from "the server did not say".
        account.code = code->isString() ? std::optional(code->toString()) : std::nullopt;
    }
    if (object.contains("expiresAt"_L1)) {
        // Set on presence alone: an expiry that is not a number reads as 0 and still counts for
        // carriesCode().
        account.hasExpiresAtMember = true;
        account.expiresAt = json::number(object, "expiresAt"_L1);
    }
}

bool carriesOnlyCodeMembers(const QJsonObject &object)
{
    // An empty object passes as well, so merging an empty reply gives a plain copy.
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        if (member.key() != "code"_L1 && member.key() != "expiresAt"_L1)
            return false;
    }
    return true;
}

} // namespace

// Rejects nothing: a record without an id comes out with an empty one, and isUsable() then turns
// it away.
VaultAccount VaultAccount::fromJson(const QJsonObject &object)
{
    VaultAccount account;
    account.id = json::text(object, "id"_L1);
    account.name = json::text(object, "name"_L1);
    account.login = json::text(object, "login"_L1);
    account.category = json::text(object, "category"_L1);
    account.members = json::texts(object, "members"_L1);
    account.shared = json::flag(object, "shared"_L1);
    account.owner = json::text(object, "owner"_L1);
    readCodeMembers(object, account);
    account.credentialRequests = json::texts(object, "credentialRequests"_L1);
    account.credentialMembers = json::texts(object, "credentialMembers"_L1);
    account.hasCredentials = json::flag(object, "hasCredentials"_L1);
    account.canViewCredentials = json::flag(object, "canViewCredentials"_L1);
    account.credentialsRequested = json::flag(object, "credentialsRequested"_L1);
    return account;
}

// Asked by the list reader for each entry, which drops those that answer false.
bool VaultAccount::isUsable() const
{
    return endpoints::namesOnlyItsAccount(id);
}

QJsonObject VaultAccount::toJson() const
{
    QJsonObject object{
        {"id"_L1, id},
        {"name"_L1, name},
        {"login"_L1, login},
        {"category"_L1, category},
        {"members"_L1, QJsonArray::fromStringList(members)},
        {"shared"_L1, shared},
        {"owner"_L1, owner},
        {"credentialRequests"_L1, QJsonArray::fromStringList(credentialRequests)},
        {"credentialMembers"_L1, QJsonArray::fromStringList(credentialMembers)},
        {"hasCredentials"_L1, hasCredentials},
        {"canViewCredentials"_L1, canViewCredentials},
        {"credentialsRequested"_L1, credentialsRequested},
    };
    // Written only if the server sent it, so that hasCodeMember comes through the trip to JSON and
    // back in mergedWith() unchanged; an absent code must not return as a null one.
    if (hasCodeMember)
        object.insert("code"_L1, code ? QJsonValue(*code) : QJsonValue(QJsonValue::Null));
    if (hasExpiresAtMember)
        object.insert("expiresAt"_L1, expiresAt);
    return object;
}

VaultAccount VaultAccount::mergedWith(const QJsonObject &reply) const
{
    // A code request's answer, which a large vault's load takes hundreds of, is set in place; any other
    // answer goes through the whole record.
    if (carriesOnlyCodeMembers(reply)) {
        // The copy keeps all that the reply does not carry, codeError included.
        VaultAccount account = *this;
        readCodeMembers(reply, account);
        return account;
    }
    // The current record supplies what the reply leaves out: {"name": "Mail"} changes the name and
    // keeps the id, members and code.
    VaultAccount account = fromJson(json::merged(toJson(), reply));
    // toJson() leaves this one out, so without the copy the rebuilt account would lose it.
    account.codeError = codeError;
    return account;
}

} // namespace api
