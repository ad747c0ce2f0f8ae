// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace api {

/// @brief One entry of the vault's activity log.
struct ActivityEvent
{
    QString id;
    QString action;    ///< a short sentence written by the server, shown unchanged
    QString account;   ///< name of the account concerned
    QString actor;     ///< address of the person who did it
    QDateTime created; ///< invalid when the server's value is neither a time nor a date-time text

    /// @brief Reads `created` from milliseconds since the Unix epoch or from ISO 8601 text.
    static ActivityEvent fromJson(const QJsonObject &object);

    bool operator==(const ActivityEvent &) const = default;
};

} // namespace api
