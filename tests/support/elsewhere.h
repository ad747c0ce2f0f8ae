// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a person does from another device, through a client of its own over the real API: the state the
// interface under test then meets.

#include "apiclient.h"
#include "endpoints.h"
#include "identityclient.h"

#include <QNetworkAccessManager>

#include <algorithm>

namespace testsupport {

inline api::NewAccount newAccount(const QString &name, const QString &key, const QString &category)
{
    api::NewAccount account;
    account.name = name;
    account.login = name.toLower() + QStringLiteral("@example.com");
    account.secret = key;
    account.category = category;
    return account;
}

/// @brief Signs in as `email` and adds these accounts; false when any step fails.
inline bool addedElsewhere(const core::BuildSettings &settings, const QString &email, const QString &password,
                           const QList<api::NewAccount> &accounts)
{
    QNetworkAccessManager network;
    identity::IdentityClient identityClient(settings, &network);
    api::ApiClient apiClient(settings, &network, &identityClient);
    const auto session = QCoro::waitFor(apiClient.request(api::endpoints::login(email, password)));
    if (!session)
        return false;
    return std::all_of(accounts.begin(), accounts.end(), [&](const api::NewAccount &account) {
        return QCoro::waitFor(apiClient.request(api::endpoints::addAccount(account), *session)).has_value();
    });
}

} // namespace testsupport
