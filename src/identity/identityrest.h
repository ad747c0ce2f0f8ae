// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

#include <chrono>

class QNetworkAccessManager;
class QNetworkRequest;

namespace identity {

/// @brief The identity service's REST interface: its account operations and its token service.
///
/// Every failure comes back worded as the identity library words it, with its "auth/…" code.
class IdentityRest
{
public:
    /// @param urlPrefix "https://" for the real service, or an emulator origin followed by "/": the
    ///        service's host names follow it, as the emulator expects them in the path.
    IdentityRest(QNetworkAccessManager *network, QString urlPrefix, QString apiKey, QString appId,
                 std::chrono::milliseconds timeout);

    /// @brief POST "/v1/accounts:<operation>" with a JSON body.
    [[nodiscard]] QCoro::Task<core::Result<QJsonObject>> accounts(QString operation, QJsonObject body) const;

    /// @brief Exchanges a refresh token for a new ID token at the token service.
    [[nodiscard]] QCoro::Task<core::Result<QJsonObject>> refreshToken(QString refreshToken) const;

private:
    QNetworkRequest requestTo(const QString &hostAndPath, const QByteArray &contentType) const;
    [[nodiscard]] QCoro::Task<core::Result<QJsonObject>> post(QNetworkRequest request, QByteArray body) const;

    QNetworkAccessManager *m_network;
    QString m_urlPrefix;
    QString m_apiKey;
    QString m_appId;
    std::chrono::milliseconds m_timeout;
};

} // namespace identity
