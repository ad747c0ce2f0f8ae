// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/requestoptions.h"
#include "api/sessionuser.h"
#include "core/result.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

namespace vault {

/// @brief What the dashboard asks of the rest of the client: the vault server through the API client, the
/// identity service (sign-out, re-authentication) and the clipboard.
class DashboardServices
{
public:
    virtual ~DashboardServices() = default;

    /// @brief One request to the vault server, sent with `session`'s token (the API client's `apiRequest`).
    [[nodiscard]] virtual QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions options,
                                                                           api::SessionUser session) = 0;
    virtual void signOutIdentity() = 0;
    /// @brief The signed-in identity user can sign in with a password (and so must confirm it to delete).
    virtual bool hasPasswordSignIn() const = 0;
    /// @brief Checks `password` against the signed-in identity user; a failure carries the identity message.
    [[nodiscard]] virtual QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString password) = 0;
    /// @brief Writes text to the system clipboard.
    [[nodiscard]] virtual core::Result<void> copyText(const QString &text) = 0;
};

} // namespace vault
