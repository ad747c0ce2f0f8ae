// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>

namespace api {

/// @brief The reply of one account's code request. It is merged whole over the account it was asked for,
/// so every member it carries is kept, not only `code` and `expiresAt`.
struct AccountCode
{
    QJsonObject members;

    static AccountCode fromJson(const QJsonObject &object) { return {object}; }

    bool operator==(const AccountCode &) const = default;
};

} // namespace api
