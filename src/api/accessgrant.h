// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/accesslevel.h"

#include <QJsonObject>
#include <QString>

namespace api {

/// @brief The body that grants a person access to an account, or changes the level of a member.
struct AccessGrant
{
    QString email; ///< trimmed and lower-cased by the client
    AccessLevel access = AccessLevel::Tokens;

    QJsonObject toJson() const
    {
        return {{QLatin1String("email"), email}, {QLatin1String("access"), accessLevelName(access)}};
    }

    bool operator==(const AccessGrant &) const = default;
};

} // namespace api
