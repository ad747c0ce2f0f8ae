// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A dashboard opened on a fake API and a clock that stands still, and the vault records its tests feed it.

#include "fakedashboardservices.h"
#include "faketimekeeper.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardstate.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace testsupport {

/// Second 0 of a minute, in milliseconds since the Unix epoch.
inline constexpr qint64 minuteStart = 1'700'000'040'000;

/// Half a second into `second` of that minute, so one-second ticks never land on a boundary.
inline constexpr qint64 atSecond(int second)
{
    return minuteStart + second * 1000 + 500;
}

inline const QString accountList = QStringLiteral("/accounts?includeCodes=true");
inline const QString eventList = QStringLiteral("/events");

inline api::SessionUser signedInPerson()
{
    api::SessionUser person;
    person.token = QStringLiteral("token-1");
    person.uid = QStringLiteral("uid-1");
    person.email = QStringLiteral("jane.doe@example.com");
    person.emailVerified = true;
    return person;
}

/// @brief A list entry as the server sends it; `code` and `expiresAt` only when given.
inline QJsonObject accountJson(const QString &id, const QString &name, std::optional<QString> code = std::nullopt,
                               std::optional<qint64> expiresAt = std::nullopt, const QString &category = "Work")
{
    QJsonObject entry{{"id", id},
                      {"name", name},
                      {"login", name.toLower() + "@example.com"},
                      {"category", category},
                      {"members", QJsonArray()}};
    if (code)
        entry.insert("code", *code);
    if (expiresAt)
        entry.insert("expiresAt", *expiresAt);
    return entry;
}

inline core::Result<QJsonValue> refusal(int status, const QString &message = QStringLiteral("Refused."))
{
    return tl::unexpected(core::AppError{message, status, std::nullopt});
}

struct DashboardFixture
{
    FakeTimekeeper clock;
    FakeDashboardServices services;
    int exits = 0;
    std::unique_ptr<vault::DashboardState> state;
    /// Made with the state, as the dashboard makes it; it goes first.
    std::unique_ptr<vault::AccountsPage> accountsPage;

    explicit DashboardFixture(qint64 now = atSecond(10)) : clock(now) {}

    void open()
    {
        accountsPage.reset();
        state = std::make_unique<vault::DashboardState>(
            services, signedInPerson(), [this] { ++exits; }, clock);
        accountsPage = std::make_unique<vault::AccountsPage>(*state);
        state->start();
    }

    void answerAccounts(const QJsonArray &accounts) { services.answers.insert(accountList, QJsonValue(accounts)); }

    QStringList accountIds() const
    {
        QStringList ids;
        for (const api::VaultAccount &account : state->accounts())
            ids.append(account.id);
        return ids;
    }
};

} // namespace testsupport
