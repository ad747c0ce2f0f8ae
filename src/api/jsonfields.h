// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace api::json {

// Lenient readers for what the vault server sends: a member that is absent or of another type reads as
// the type's empty value, so one odd member never costs the rest of a record.

QString text(const QJsonObject &object, QLatin1String name);
bool flag(const QJsonObject &object, QLatin1String name);
qint64 number(const QJsonObject &object, QLatin1String name);
/// @brief A JSON number as whole milliseconds or the like; 0 for anything else.
qint64 number(const QJsonValue &value);
/// @brief The array's text entries, in order; entries of other types are left out.
QStringList texts(const QJsonObject &object, QLatin1String name);

/// @brief `record` with every member of `reply` put over the member of the same name.
QJsonObject merged(QJsonObject record, const QJsonObject &reply);

} // namespace api::json
