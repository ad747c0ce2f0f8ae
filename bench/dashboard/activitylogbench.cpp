// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the Activity log page on a log far longer than the server's sixty: the time from choosing the page to
// its first frame, the resident memory it added, and the rows alive, with the real view over a vault answered in
// the process.
//
//   bench_activity_log [--events N]
//
// The platform comes from the environment, offscreen when unset.

#include "benchfigures.h"
#include "benchvault.h"
#include "dashboardviewload.h"
#include "host/scenegraphchoice.h"
#include "host/startup.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardstate.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

// Times one page switch in a dashboard that runs wholly in this process. DashboardState sends its
// requests to LongLog, which answers the event list from a prebuilt array and passes the rest on
// to a BenchVault. main loads the view over that state and waits for the first load to end before
// it takes the memory baseline, so start-up is not charged to the page. It then switches page,
// polls for a frame and for list rows, and reads memory and rows again once things have settled.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

/// The bench vault's accounts, with a log of `count` events.
class LongLog final : public vault::DashboardServices
{
public:
    explicit LongLog(int count) : m_vault(10, bench::BenchVault::Mix::Own)
    {
        QJsonArray events;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // Newest first, one minute apart: event 0 is stamped now, and the last of 100,000 lies
        // about 69 days back. The LL suffix keeps the product in 64 bits; in a 32-bit int it would
        // overflow from index 35,792 on. Accounts repeat every ten events and actors every seven.
        for (int index = 0; index < count; ++index)
            events.append(QJsonObject{{"id", QStringLiteral("event-%1").arg(index)},
                                      {"action", QStringLiteral("Copied a code")},
                                      {"account", QStringLiteral("Service %1").arg(index % 10)},
                                      {"actor", QStringLiteral("person%1@example.com").arg(index % 7)},
                                      {"created", now - index * 60'000LL}});
        m_events = events;
    }

    // The arguments are taken by value because a coroutine can outlive the caller's temporaries
    // while it is suspended. Only the exact path "/events" gets the long log, whole and whatever
    // the options say; the same path with a query string would go to m_vault.
    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions options,
                                                     api::SessionUser session) override
    {
        if (path == QLatin1String("/events"))
            co_return QJsonValue(m_events);
        co_return co_await m_vault.apiRequest(path, options, session);
    }
    void signOutIdentity() override {}
    bool hasPasswordSignIn() const override { return false; }
    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString) override { co_return {}; }
    core::Result<void> copyText(const QString &) override { return {}; }

private:
    bench::BenchVault m_vault;
    QJsonArray m_events;
};

// Walks the item tree depth first and counts visible items whose accessible role is ListItem. An
// item without an accessible interface adds nothing itself, but its children are still searched.
// Rows scrolled out of sight count too, as long as they exist and are not hidden.
int rowsUnder(QQuickItem *item)
{
    int rows = 0;
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item))
        rows += accessible->role() == QAccessible::ListItem && item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems())
        rows += rowsUnder(child);
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must precede QGuiApplication, whose constructor picks the platform plugin from this
    // variable.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::keepCachesOffDisk();
    QGuiApplication app(argc, argv);
    host::pickSceneGraph();
    style::registerFonts();
    style::Theme::instance()->setReducedMotion(true);
    const QStringList arguments = app.arguments();
    // Index 0 is the program's own name, hence at > 0. Without a value after the flag the default
    // stands.
    const qsizetype at = arguments.indexOf(QStringLiteral("--events"));
    const int count = at > 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : 100'000;

    LongLog services(count);
    vault::DashboardState state(services, bench::BenchVault::person(), [] {});
    vault::AccountsPage accountsPage(state);
    state.start();
    // Declared after the state and the page object, so it is destroyed before them.
    QQuickView view;
    if (!bench::loadDashboard(view, state, accountsPage)) {
        std::fprintf(stderr, "bench_activity_log: the dashboard did not load\n");
        return 1;
    }
    view.resize(1440, 960);
    view.show();
    while (state.loading())
        bench::wait(10);
    bench::wait(500);
    const double before = bench::residentMegabytes().value_or(0);

    QElapsedTimer clock;
    bool drawn = false;
    // Connected before the page switch so that no frame is missed. With view as the context object
    // the lambda runs in the view's thread, so a plain bool is enough.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] { drawn = true; });
    clock.start();
    state.navigation()->showPage(vault::Navigation::Page::ActivityLog);
    while (!drawn || rowsUnder(view.contentItem()) == 0)
        bench::wait(1);
    // Nanoseconds to milliseconds, keeping the fraction: 2,500,000 ns gives 2.5.
    const double opened = clock.nsecsElapsed() / 1e6;
    bench::wait(500);
    const double after = bench::residentMegabytes().value_or(0);
    const int rows = rowsUnder(view.contentItem());

    std::printf("bench_activity_log: %d events; the page opened in %.1f ms, resident memory %.1f MB -> %.1f MB, "
                "%d rows alive (the rail's two among them)\n",
                count, opened, before, after, rows);
    bench::printFigure(QStringLiteral("Activity log page opened, %1 events").arg(count), opened, QStringLiteral("ms"),
                       std::nullopt, QStringLiteral("report"));
    bench::printFigure(QStringLiteral("memory the Activity log page added, %1 events").arg(count), after - before,
                       QStringLiteral("MB"), std::nullopt, QStringLiteral("that of a screenful"));
    return 0;
}
