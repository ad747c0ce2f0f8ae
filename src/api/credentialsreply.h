// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/storedcredentials.h"

#include <QJsonObject>

#include <optional>

namespace api {

/// @brief The reply of the credentials read: the stored credentials, or nothing when none are saved.
struct CredentialsReply
{
    std::optional<StoredCredentials> credentials;

    static CredentialsReply fromJson(const QJsonObject &object)
    {
        const QJsonValue credentials = object.value(QLatin1String("credentials"));
        if (!credentials.isObject())
            return {};
        return {StoredCredentials::fromJson(credentials.toObject())};
    }

    bool operator==(const CredentialsReply &) const = default;
};

} // namespace api
