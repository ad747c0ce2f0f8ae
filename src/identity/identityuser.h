// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace identity {

/// @brief The signed-in identity user, kept in memory only: the account record and its tokens.
struct IdentityUser
{
    QString uid;
    QString email;
    bool emailVerified = false;
    QStringList providerIds; ///< the linked sign-in methods, "password" among them for an email account

    QString idToken;
    QString refreshToken;
    qint64 idTokenExpiresAt = 0; ///< milliseconds since the Unix epoch

    /// @brief Takes the tokens of a sign-in answer ("idToken", "refreshToken", "expiresIn") or of a token
    /// service answer ("id_token", "refresh_token", "expires_in"), issued at `now`.
    void takeTokens(const QJsonObject &answer, qint64 now);

    /// @brief Takes the fields of an account record from an account lookup.
    void takeAccount(const QJsonObject &record);

    /// @brief Whether the ID token may still be handed out at `now`: it is renewed from 30 s before it
    /// expires, so no request leaves with a token about to lapse on the way.
    bool idTokenFreshAt(qint64 now) const;
};

} // namespace identity
