// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/dashboardservices.h"
#include "vault/rules/timekeeper.h"

#include <QJsonArray>
#include <QJsonObject>

namespace dashshots {

/// @brief A clock stopped at 17 seconds before a code change, so every shot shows the same countdown.
class StillClock final : public vault::Timekeeper
{
public:
    // 13 seconds into a 30-second period leaves 17, so the period ends at 1'700'000'070'000, a
    // multiple of 30,000.
    static constexpr qint64 moment = 1'700'000'053'000; // second 13 of a minute

    qint64 now() const override { return moment; }
    // Drops the callback without running it, so nothing scheduled through this clock happens
    // during a shot.
    void after(std::chrono::milliseconds, QObject *, std::function<void()>) override {}
};

/// @brief A vault of eight accounts, own and shared, one without its code, one with members waiting for its
/// stored credentials, one shared with its credentials readable, and a short activity log; nothing is sent
/// anywhere.
class SampleVault final : public vault::DashboardServices
{
public:
    // Picks which answers fail or come back empty. It is read at each request, so set it before
    // the dashboard starts loading.
    enum class Mode {
        Sample,
        AccountsFailing,
        /// The first load of the activity log works, every later one fails.
        ActivityFailingOnReload,
        WithoutActivity,
    };
    Mode mode = Mode::Sample;

    // Chooses the answer by path alone and ignores the options and the user, so a write to a path
    // gets the same reply as a read. Exact paths are compared with their query string, and
    // whatever matches nothing succeeds with an empty object.
    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions, api::SessionUser) override
    {
        if (path == QLatin1String("/accounts?includeCodes=true")) {
            if (mode == Mode::AccountsFailing)
                co_return notAnswering();
            co_return QJsonValue(accounts());
        }
        // Fails for whichever account is asked, so one listed without a code cannot obtain it
        // here.
        if (path.endsWith(QLatin1String("/code")))
            co_return tl::unexpected(core::AppError{QStringLiteral("Unavailable."), 500, std::nullopt});
        if (path == QLatin1String("/events")) {
            // The counter moves only in this mode, because && stops early otherwise. The first
            // load compares 0 > 0 and is answered, the second compares 1 > 0 and fails.
            if (mode == Mode::ActivityFailingOnReload && m_eventLoads++ > 0)
                co_return notAnswering();
            co_return QJsonValue(mode == Mode::WithoutActivity ? QJsonArray() : events());
        }
        // Has to stand before the general "/credentials" test below, which would match these two
        // paths as well and answer null.
        if (path == QLatin1String("/accounts/amazon/credentials") ||
            path == QLatin1String("/accounts/slack/credentials"))
            co_return QJsonValue(QJsonObject{{"credentials", QJsonObject{{"username", "household@example.com"},
                                                                         {"password", "correct horse battery"},
                                                                         {"notes", "Prime renews in March."}}}});
        // A success with nothing stored, which is different from a failed request.
        if (path.endsWith(QLatin1String("/credentials")))
            co_return QJsonValue(QJsonObject{{"credentials", QJsonValue::Null}});
        co_return QJsonValue(QJsonObject());
    }
    void signOutIdentity() override {}
    bool hasPasswordSignIn() const override { return true; }
    // Refuses whatever password is given, so a flow that needs this confirmation cannot get past
    // it.
    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString) override
    {
        co_return core::fail(QStringLiteral("The email or password is incorrect."));
    }
    // An empty result means success, so the interface confirms a copy although the clipboard is
    // untouched.
    core::Result<void> copyText(const QString &) override { return {}; }

private:
    static tl::unexpected<core::AppError> notAnswering()
    {
        return tl::unexpected(core::AppError{
            QStringLiteral("The vault server is not answering. Try again in a moment."), 503, std::nullopt});
    }

    // Counts per instance; the renderer creates a new vault for each shot, so counts never carry
    // over.
    int m_eventLoads = 0;
    static QJsonObject account(const QString &id, const QString &name, const QString &login, const QString &category,
                               const QString &code, const QJsonArray &members = {}, bool shared = false)
    {
        QJsonObject entry{{"id", id},           {"name", name},    {"login", login}, {"category", category},
                          {"members", members}, {"shared", shared}};
        // Without a code both keys are left out, rather than sent empty; the Facebook entry uses
        // this.
        if (!code.isEmpty()) {
            entry.insert("code", code);
            // The expiry is tied to the stopped clock, so all codes end together, 17 seconds after
            // its moment.
            entry.insert("expiresAt", StillClock::moment + 17'000);
        }
        return entry;
    }

    // Listed newest first, with ages in minutes: 60 * 20 is 20 hours ago and 60 * 50 a little over
    // two days.
    static QJsonArray events()
    {
        const auto event = [](const QString &id, const QString &action, const QString &account, const QString &actor,
                              qint64 minutesAgo) {
            // The time is in milliseconds and small enough for a double to hold exactly. Three
            // minutes ago is the moment minus 180,000.
            return QJsonObject{{"id", id},
                               {"action", action},
                               {"account", account},
                               {"actor", actor},
                               {"created", double(StillClock::moment - minutesAgo * 60'000)}};
        };
        return {event("e4", "Copied a code", "GitHub", "jane.doe@example.com", 3),
                event("e3", "Shared with sam@example.com", "GitHub", "jane.doe@example.com", 42),
                event("e2", "Requested credentials", "Amazon", "lee@example.com", 60 * 20),
                event("e1", "Added the account", "Amazon", "jane.doe@example.com", 60 * 50)};
    }

    static QJsonArray accounts()
    {
        QJsonObject amazon = account("amazon", "Amazon", "household@example.com", "Personal", "204117",
                                     {"sam@example.com", "lee@example.com", "kim@example.com", "joe@example.com"});
        // Requests and grants name people from the member list: lee and kim are waiting, sam
        // already has access, and joe has neither, so each case appears in one account.
        amazon.insert("credentialRequests", QJsonArray{"lee@example.com", "kim@example.com"});
        amazon.insert("credentialMembers", QJsonArray{"sam@example.com"});
        amazon.insert("hasCredentials", true);
        // Figma and Slack are both shared by another owner; only Slack carries canViewCredentials,
        // matching the path above that returns its credentials.
        QJsonObject figma = account("figma", "Figma", "design@studio.example", "Work", "118406", {}, true);
        figma.insert("owner", "maria.lopez@studio.example");
        QJsonObject slack = account("slack", "Slack", "jane@studio.example", "Work", "550391", {}, true);
        slack.insert("owner", "maria.lopez@studio.example");
        slack.insert("canViewCredentials", true);
        return {
            account("github", "GitHub", "jane-doe", "Work", "482913", {"sam@example.com", "lee@example.com"}),
            account("google", "Google", "jane.doe@example.com", "Work", "730154"),
            figma,
            slack,
            account("notion", "Notion", "jane@notes.example", "Personal", "965230"),
            amazon,
            account("facebook", "Facebook", "jane.doe.74", "Personal", QString()),
            account("bank", "Harbour Bank", "J. Doe · 4471", "Personal", "301772"),
        };
    }
};

} // namespace dashshots
