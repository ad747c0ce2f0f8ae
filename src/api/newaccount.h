// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>

namespace api {

/// @brief The body of the add-account request, and what the setup validation turns a key or URI into.
///
/// The vault only runs SHA-1, six-digit, 30-second codes, so the code settings are fixed.
struct NewAccount
{
    QString name;     ///< service or platform name, trimmed
    QString login;    ///< username, email or account label, trimmed
    QString secret;   ///< normalised Base32 setup key; empty while an otpauth URI brought none
    QString category; ///< "Work" or "Personal"
    QString type = QStringLiteral("totp");
    QString algorithm = QStringLiteral("SHA1");
    int digits = 6;
    int period = 30;

    QJsonObject toJson() const;

    bool operator==(const NewAccount &) const = default;
};

} // namespace api
