// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/sessionuser.h"

#include "api/jsonfields.h"

using namespace Qt::StringLiterals;

namespace api {

// Converts the signed-in session to and from JSON, so that a server reply can be laid over it by
// member name and the result read back as one record.
SessionUser SessionUser::fromJson(const QJsonObject &object)
{
    SessionUser user;
    user.token = json::text(object, "token"_L1);
    user.uid = json::text(object, "uid"_L1);
    user.email = json::text(object, "email"_L1);
    user.emailVerified = json::flag(object, "emailVerified"_L1);
    // Read only when present, so that a missing member is not taken for a false one.
    if (object.contains("verificationSent"_L1))
        user.verificationSent = json::flag(object, "verificationSent"_L1);
    return user;
}

QJsonObject SessionUser::toJson() const
{
    QJsonObject object{{"token"_L1, token}, {"uid"_L1, uid}, {"email"_L1, email}, {"emailVerified"_L1, emailVerified}};
    if (verificationSent)
        object.insert("verificationSent"_L1, *verificationSent);
    return object;
}

SessionUser SessionUser::merged(const identity::IdentitySession &session, const QJsonObject &reply)
{
    // A reply member of the wrong type still replaces the session's: a numeric "token" reads back
    // as empty text.
    return fromJson(json::merged(SessionUser{session}.toJson(), reply));
}

} // namespace api
