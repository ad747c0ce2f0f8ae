// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/buildsettings.h"

#include <QNetworkAccessManager>
#include <QStringList>

namespace host {

/// @brief The client's one way to the network. It lets a request through only when its origin is on the
/// allow-list: the vault server and the identity service (its two hosts over https, or the emulator), or when
/// it is a data: address, which reaches nothing. Anything else fails at once with ContentAccessDenied and never reaches
/// the network. A redirect is followed only to an address on the same list; any other ends the reply, aborted.
class NetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT

public:
    /// @param allowedOrigins serialised origins such as "https://securetoken.googleapis.com"
    explicit NetworkAccess(QStringList allowedOrigins, QObject *parent = nullptr);

    /// @brief The origins the client may reach with these settings, given the vault server's origin.
    static QStringList allowedOrigins(const core::BuildSettings &settings, const QString &vaultOrigin);

    bool allows(const QUrl &url) const;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    QStringList m_allowedOrigins;
};

} // namespace host
