// SPDX-License-Identifier: GPL-3.0-or-later
// A vault too large to load within one code period: 100,000 accounts whose list carries no codes, behind a
// server that takes a moment over each code request. Every half-minute starts a new load while the older one is
// still asking; the figures are the code requests made over three periods and the resident memory they cost.
//
//   bench_dashboard_overlap [--accounts N] [--period-ms N]
//
// The dashboard's clock is moved by hand: each period lasts --period-ms of real time (default 3000), in which
// the stand-in server answers as many code requests as it can, one millisecond apiece, a dozen at a time.

#include "benchfigures.h"
#include "faketimekeeper.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardstate.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

/// Second 10 of a minute, in milliseconds since the Unix epoch: twenty seconds before the first change to 30.
constexpr qint64 openedAt = 1'700'000'050'000;

class SlowVault final : public vault::DashboardServices
{
public:
    explicit SlowVault(int accounts)
    {
        QJsonArray list;
        for (int index = 0; index < accounts; ++index)
            list.append(QJsonObject{{"id", QStringLiteral("account-%1").arg(index)},
                                    {"name", QStringLiteral("Service %1").arg(index)},
                                    {"login", QStringLiteral("person%1@example.com").arg(index)},
                                    {"category", "Work"},
                                    {"members", QJsonArray()}});
        m_list = list;
    }

    int codeRequests = 0;

    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions, api::SessionUser) override
    {
        if (path == QLatin1String("/accounts?includeCodes=true"))
            co_return QJsonValue(m_list);
        if (path == QLatin1String("/events"))
            co_return QJsonValue(QJsonArray());
        ++codeRequests;
        co_await QCoro::sleepFor(1ms);
        co_return QJsonValue(QJsonObject{{"code", "123456"}, {"expiresAt", openedAt + 3'600'000}});
    }
    void signOutIdentity() override {}
    bool hasPasswordSignIn() const override { return false; }
    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString) override { co_return {}; }
    core::Result<void> copyText(const QString &) override { return {}; }

private:
    QJsonArray m_list;
};

void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

int option(const QStringList &arguments, const QString &name, int fallback)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int accounts = option(arguments, QStringLiteral("--accounts"), 100'000);
    const int periodMs = option(arguments, QStringLiteral("--period-ms"), 3000);

    SlowVault server(accounts);
    testsupport::FakeTimekeeper clock(openedAt);
    api::SessionUser person;
    person.uid = QStringLiteral("bench");
    person.email = QStringLiteral("bench@example.com");
    person.emailVerified = true;
    const double before = bench::residentMegabytes().value_or(0);
    std::printf("%d accounts without codes, a period of %d ms; resident memory at start %.1f MB\n", accounts, periodMs,
                before);

    vault::DashboardState state(
        server, person, [] {}, clock);
    // The page follows every load, as the dashboard's does.
    vault::AccountsPage accountsPage(state);
    state.start();
    double peak = before;
    // The first load runs until the first change to 30, twenty seconds of the dashboard's clock in.
    clock.advance(19'000);
    for (int period = 0; period < 3; ++period) {
        runFor(periodMs);
        clock.advance(30'000);
        const double now = bench::residentMegabytes().value_or(0);
        peak = std::max(peak, now);
        std::printf("  period %d: %7d code requests so far, resident memory %.1f MB\n", period + 1, server.codeRequests,
                    now);
    }
    runFor(periodMs);
    const double after = bench::residentMegabytes().value_or(0);
    peak = std::max(peak, after);
    std::printf("  after a last period: %7d code requests, resident memory %.1f MB (peak %.1f MB)\n",
                server.codeRequests, after, peak);

    bench::printFigure(QStringLiteral("code requests over three periods, %1 accounts without codes").arg(accounts),
                       server.codeRequests, QStringLiteral("requests"), std::nullopt,
                       QStringLiteral("≤ what one load asks in the time, plus a dozen per older load"));
    bench::printFigure(QStringLiteral("memory growth over three periods, %1 accounts without codes").arg(accounts),
                       peak - before, QStringLiteral("MB"), std::nullopt,
                       QStringLiteral("no growth period after period"));
    return 0;
}
