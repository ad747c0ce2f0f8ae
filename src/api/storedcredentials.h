// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

namespace api {

/// @brief The login details kept beside an account's codes. Unset members are empty text.
struct StoredCredentials
{
    QString username;
    QString password;
    QString notes;

    static StoredCredentials fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    bool operator==(const StoredCredentials &) const = default;
};

} // namespace api
