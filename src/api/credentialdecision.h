// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

namespace api {

/// @brief The owner's answer to a member's request to read an account's stored credentials.
struct CredentialDecision
{
    QString email; ///< the requester, as listed in the account's `credentialRequests`
    bool approve = false;

    QJsonObject toJson() const { return {{QLatin1String("email"), email}, {QLatin1String("approve"), approve}}; }

    bool operator==(const CredentialDecision &) const = default;
};

} // namespace api
