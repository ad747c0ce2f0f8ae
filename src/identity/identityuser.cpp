// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityuser.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace identity {

namespace {

// Copies service answers into the user and decides when the ID token is due for renewal.
// takeTokens turns the lifetime into an absolute expiry, which idTokenFreshAt later compares with
// the clock less this margin.
constexpr qint64 renewalMarginMs = 30'000;

QString firstString(const QJsonObject &object, const char *name, const char *otherName)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : object.value(QLatin1String(otherName)).toString();
}

} // namespace

void IdentityUser::takeTokens(const QJsonObject &answer, qint64 now)
{
    idToken = firstString(answer, "idToken", "id_token");
    const QString newRefreshToken = firstString(answer, "refreshToken", "refresh_token");
    // An answer without a refresh token keeps the old one, which the next renewal needs.
    if (!newRefreshToken.isEmpty())
        refreshToken = newRefreshToken;
    // The service sends the lifetime in seconds, as decimal text.
    const qint64 lifetimeSeconds = firstString(answer, "expiresIn", "expires_in").toLongLong();
    // "3600" gives now + 3,600,000 ms. A missing or unreadable lifetime counts as 0, so the token
    // is due at once.
    idTokenExpiresAt = now + lifetimeSeconds * 1000;
}

void IdentityUser::takeAccount(const QJsonObject &record)
{
    // A record without an id keeps the known uid.
    uid = record.value("localId"_L1).toString(uid);
    email = record.value("email"_L1).toString();
    emailVerified = record.value("emailVerified"_L1).toBool();
    providerIds.clear();
    const QJsonArray providers = record.value("providerUserInfo"_L1).toArray();
    for (const QJsonValue &provider : providers)
        providerIds.append(provider.toObject().value("providerId"_L1).toString());
}

bool IdentityUser::idTokenFreshAt(qint64 now) const
{
    return now <= idTokenExpiresAt - renewalMarginMs;
}

} // namespace identity
