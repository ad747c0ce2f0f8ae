// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Account records with the sharing members the server sends, for dashboards on the fake API.

#include "dashboardfixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace testsupport {

/// @brief The person's own account with these members, requests and credential members.
inline QJsonObject ownAccount(const QString &id, const QString &name, const QStringList &members = {},
                              const QStringList &requests = {}, bool hasCredentials = false,
                              const QStringList &credentialMembers = {})
{
    QJsonObject entry = accountJson(id, name, QStringLiteral("123456"), minuteStart + 60'000);
    entry.insert("members", QJsonArray::fromStringList(members));
    entry.insert("credentialRequests", QJsonArray::fromStringList(requests));
    entry.insert("credentialMembers", QJsonArray::fromStringList(credentialMembers));
    entry.insert("hasCredentials", hasCredentials);
    return entry;
}

/// @brief An account someone else shares with the person.
inline QJsonObject sharedAccount(const QString &id, const QString &name, bool canViewCredentials = false,
                                 bool credentialsRequested = false, const QString &owner = "owner@example.com")
{
    QJsonObject entry = accountJson(id, name, QStringLiteral("123456"), minuteStart + 60'000);
    entry.insert("shared", true);
    entry.insert("owner", owner);
    entry.insert("canViewCredentials", canViewCredentials);
    entry.insert("credentialsRequested", credentialsRequested);
    return entry;
}

} // namespace testsupport
