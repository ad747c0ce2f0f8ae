// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a person does from another device, through a client of its own over the real API: the state the
// interface under test then meets.

#include "api/apiclient.h"
#include "api/endpoints.h"
#include "identity/identityclient.h"

#include <QNetworkAccessManager>

#include <algorithm>
#include <optional>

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

/// @brief A person signed in on another device.
class Elsewhere
{
public:
    Elsewhere(const core::BuildSettings &settings, const QString &email, const QString &password)
        : m_identity(settings, &m_network), m_api(settings, &m_network, &m_identity)
    {
        if (auto session = QCoro::waitFor(m_api.request(api::endpoints::login(email, password))))
            m_session = *session;
    }

    bool signedIn() const { return m_session.has_value(); }

    /// @brief False when the person is not signed in or the server refuses.
    template <typename Reply>
    std::optional<Reply> request(const api::Endpoint<Reply> &endpoint)
    {
        if (!m_session)
            return std::nullopt;
        auto reply = QCoro::waitFor(m_api.request(endpoint, *m_session));
        return reply ? std::optional<Reply>(*reply) : std::nullopt;
    }

    bool add(const QList<api::NewAccount> &accounts)
    {
        return std::all_of(accounts.begin(), accounts.end(), [&](const api::NewAccount &account) {
            return request(api::endpoints::addAccount(account)).has_value();
        });
    }

    /// @brief The person's vault as the server lists it; empty when that fails.
    QList<api::VaultAccount> accounts()
    {
        return request(api::endpoints::accountsWithCodes()).value_or(QList<api::VaultAccount>());
    }

    /// @brief Gives `email` the codes of the person's own account `name`.
    bool share(const QString &name, const QString &email)
    {
        const QList<api::VaultAccount> listed = accounts();
        const auto account = std::find_if(listed.begin(), listed.end(),
                                          [&](const api::VaultAccount &each) { return each.name == name; });
        return account != listed.end() && request(api::endpoints::grantAccess(account->id, {email})).has_value();
    }

private:
    QNetworkAccessManager m_network;
    identity::IdentityClient m_identity;
    api::ApiClient m_api;
    std::optional<api::SessionUser> m_session;
};

/// @brief Signs in as `email` and adds these accounts; false when any step fails.
inline bool addedElsewhere(const core::BuildSettings &settings, const QString &email, const QString &password,
                           const QList<api::NewAccount> &accounts)
{
    Elsewhere person(settings, email, password);
    return person.signedIn() && person.add(accounts);
}

} // namespace testsupport
