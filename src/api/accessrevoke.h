// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

namespace api {

/// @brief The body that removes a member from an account (sent with DELETE).
struct AccessRevoke
{
    QString email; ///< as listed in the account's `members`

    QJsonObject toJson() const { return {{QLatin1String("email"), email}}; }

    bool operator==(const AccessRevoke &) const = default;
};

} // namespace api
