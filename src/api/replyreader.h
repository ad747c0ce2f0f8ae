// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/endpoint.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace api {

/// @brief Turns a server answer into the reply record of an endpoint. A record reads from an object (any
/// other answer reads as an empty object); a list keeps every entry that is an object and that the record
/// does not call unusable, in order, so one broken entry never costs the others.
template <typename Reply>
struct ReplyReader
{
    static Reply read(const QJsonValue &answer) { return Reply::fromJson(answer.toObject()); }
};

template <typename Record>
struct ReplyReader<QList<Record>>
{
    static QList<Record> read(const QJsonValue &answer)
    {
        QList<Record> records;
        const QJsonArray entries = answer.toArray();
        for (const QJsonValue &entry : entries) {
            if (!entry.isObject())
                continue;
            Record record = Record::fromJson(entry.toObject());
            if constexpr (requires { record.isUsable(); }) {
                if (!record.isUsable())
                    continue;
            }
            records.append(std::move(record));
        }
        return records;
    }
};

template <>
struct ReplyReader<QJsonObject>
{
    static QJsonObject read(const QJsonValue &answer) { return answer.toObject(); }
};

template <>
struct ReplyReader<NoReply>
{
    static NoReply read(const QJsonValue &) { return {}; }
};

} // namespace api
