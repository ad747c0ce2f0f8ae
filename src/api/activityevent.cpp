// SPDX-License-Identifier: GPL-3.0-or-later
#include "api/activityevent.h"

#include "api/jsonfields.h"

using namespace Qt::StringLiterals;

namespace api {

namespace {

QDateTime pointInTime(const QJsonValue &value)
{
    // A JSON number counts milliseconds since the epoch, so 1000 is one second after it, in UTC.
    if (value.isDouble())
        return QDateTime::fromMSecsSinceEpoch(json::number(value), Qt::UTC);
    // For null, a missing member or an object, toString() gives empty text, which parses to an
    // invalid QDateTime.
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

} // namespace

ActivityEvent ActivityEvent::fromJson(const QJsonObject &object)
{
    return {json::text(object, "id"_L1), json::text(object, "action"_L1), json::text(object, "account"_L1),
            json::text(object, "actor"_L1), pointInTime(object.value("created"_L1))};
}

} // namespace api
