// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/storedcredentials.h"

#include "api/jsonfields.h"

using namespace Qt::StringLiterals;

namespace api {

// Maps the login details to and from JSON under the same three names; empty text is written too,
// not left out.
StoredCredentials StoredCredentials::fromJson(const QJsonObject &object)
{
    // The values fill the members by position, so they must keep the declaration order.
    return {json::text(object, "username"_L1), json::text(object, "password"_L1), json::text(object, "notes"_L1)};
}

QJsonObject StoredCredentials::toJson() const
{
    return {{"username"_L1, username}, {"password"_L1, password}, {"notes"_L1, notes}};
}

} // namespace api
