// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/jsonfields.h"

#include <QJsonArray>

#include <cmath>

namespace api::json {

QString text(const QJsonObject &object, QLatin1String name)
{
    return object.value(name).toString();
}

bool flag(const QJsonObject &object, QLatin1String name)
{
    return object.value(name).toBool();
}

qint64 number(const QJsonObject &object, QLatin1String name)
{
    return number(object.value(name));
}

qint64 number(const QJsonValue &value)
{
    const double milliseconds = value.toDouble();
    // Beyond 2^53 a double holds no exact millisecond any more, and far beyond it the conversion would be
    // undefined; nothing the server sends lies there.
    constexpr double exactLimit = 9007199254740992.0;
    return std::abs(milliseconds) <= exactLimit ? static_cast<qint64>(milliseconds) : 0;
}

QStringList texts(const QJsonObject &object, QLatin1String name)
{
    QStringList result;
    const QJsonArray entries = object.value(name).toArray();
    for (const QJsonValue &entry : entries) {
        if (entry.isString())
            result.append(entry.toString());
    }
    return result;
}

QJsonObject merged(QJsonObject record, const QJsonObject &reply)
{
    for (auto member = reply.begin(); member != reply.end(); ++member)
        record.insert(member.key(), member.value());
    return record;
}

} // namespace api::json
