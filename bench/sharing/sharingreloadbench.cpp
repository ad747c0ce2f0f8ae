// SPDX-License-Identifier: GPL-3.0-or-later
// What a reload costs the sharing pages on a large vault: 1,000 accounts, half shared with the person and half
// their own with three members and a credential request each. For a reload that changes nothing and one that
// changes one record: the interface thread's CPU time from the reload's start until the page has settled, the
// delegates made again, the rows told of a change, and the credentials panels loaded again (with an account
// open on the credentials page, whose record the changed one is not).
//
//   bench_sharing_reload [--accounts N] [--runs N]
//
// Draws offscreen with the software scene graph unless the environment says otherwise.

#include "benchfigures.h"
#include "benchvault.h"
#include "dashboardviewload.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardstate.h"

#include <QAbstractItemModel>
#include <QCommandLineParser>
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <ctime>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

class StillTimekeeper final : public vault::Timekeeper
{
public:
    qint64 now() const override { return QDateTime::currentMSecsSinceEpoch(); }
    // No tick and no timed reload: only the reloads the benchmark starts.
    void after(std::chrono::milliseconds, QObject *, std::function<void()>) override {}
};

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

/// The visible list view or repeater at or below `item` whose model has a role of that name.
QQuickItem *listWithRole(QQuickItem *item, const QByteArray &role)
{
    if (!item->isVisible())
        return nullptr;
    if (auto *model = item->property("model").value<QAbstractItemModel *>();
        model && model->roleNames().values().contains(role))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = listWithRole(child, role))
            return found;
    }
    return nullptr;
}

/// The delegates a list holds now: a list view's are in its content item, a repeater's beside it.
QList<QQuickItem *> delegatesOf(QQuickItem *list)
{
    if (auto *content = list->property("contentItem").value<QQuickItem *>())
        return content->childItems();
    QList<QQuickItem *> siblings = list->parentItem()->childItems();
    siblings.removeAll(list);
    return siblings;
}

struct Figures
{
    double milliseconds = 0;
    int delegatesMade = 0;
    int rowsChanged = 0;
    int panelLoads = 0;
};

Figures measureReload(vault::DashboardState &state, bench::BenchVault &vault, QQuickItem *list)
{
    const QList<QQuickItem *> before = delegatesOf(list);
    for (QQuickItem *delegate : before)
        delegate->setProperty("benchSeen", true);
    auto *model = list->property("model").value<QAbstractItemModel *>();
    int changed = 0;
    const auto watch =
        QObject::connect(model, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex &from, const QModelIndex &to) { changed += to.row() - from.row() + 1; });
    const int loadsBefore = vault.credentialLoads;

    const double start = threadSeconds();
    state.refresh();
    settle();
    Figures figures;
    figures.milliseconds = (threadSeconds() - start) * 1000;
    QObject::disconnect(watch);
    const QList<QQuickItem *> after = delegatesOf(list);
    figures.delegatesMade = static_cast<int>(std::count_if(
        after.begin(), after.end(), [](QQuickItem *delegate) { return !delegate->property("benchSeen").toBool(); }));
    figures.rowsChanged = changed;
    figures.panelLoads = vault.credentialLoads - loadsBefore;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("accounts"), QStringLiteral("Accounts in the vault."), QStringLiteral("n"),
                       QStringLiteral("1000")});
    options.addOption(
        {QStringLiteral("runs"), QStringLiteral("Reloads of each kind."), QStringLiteral("n"), QStringLiteral("9")});
    options.process(app);
    const int accounts = options.value(QStringLiteral("accounts")).toInt();
    const int runs = options.value(QStringLiteral("runs")).toInt();
    style::registerFonts();

    struct Page
    {
        const char *title;
        vault::Navigation::Page page;
        QByteArray role;  ///< a role of the rows of the page's list
        QString selected; ///< an account opened on the page, whose panel must not load again
    };
    const Page pages[] = {
        {"Shared access", vault::Navigation::Page::SharedAccess, "summary", {}},
        {"Manage credentials", vault::Navigation::Page::Credentials, "status", {}},
        // With an account open the list is hidden; the people of the rail stand in as the list watched.
        {"Credentials, open", vault::Navigation::Page::Credentials, "accountsLine", QStringLiteral("a0")},
    };

    std::printf(
        "Reloads of a %d-account vault (half shared; own accounts with 3 members and a request), %d runs each,\n"
        "interface-thread CPU time from the reload's start until the page settled (median):\n\n",
        accounts, runs);
    std::printf("%-20s %-22s %10s %16s %13s %12s\n", "page", "reload", "ms", "delegates made", "rows changed",
                "panel loads");
    for (const Page &page : pages) {
        bench::BenchVault vault(accounts, bench::BenchVault::Mix::HalfShared);
        // A new period between two reloads would change every code; the figures are of one record's change.
        vault.codesFollowClock = false;
        StillTimekeeper clock;
        vault::DashboardState state(
            vault, bench::BenchVault::person(), [] {}, clock);
        vault::AccountsPage accountsPage(state);
        state.start();

        QQuickView view;
        if (!bench::loadDashboard(view, state, accountsPage)) {
            std::fprintf(stderr, "bench_sharing_reload: the dashboard did not load\n");
            return 1;
        }
        view.resize(1440, 960);
        view.show();
        settle();
        if (page.selected.isEmpty())
            state.navigation()->showPage(page.page);
        else
            state.navigation()->openCredentialsPage(page.selected);
        settle();
        QQuickItem *list = listWithRole(view.contentItem(), page.role);
        if (!list) {
            std::fprintf(stderr, "bench_sharing_reload: no list with \"%s\" on %s\n", page.role.constData(),
                         page.title);
            return 1;
        }

        for (const bool changeOne : {false, true}) {
            QList<double> times;
            Figures last;
            for (int run = 0; run < runs; ++run) {
                // Each changing run renames the account or gives it its name back: one record differs each time.
                if (changeOne)
                    vault.renamed = !vault.renamed;
                last = measureReload(state, vault, list);
                times.append(last.milliseconds);
            }
            std::printf("%-20s %-22s %10.2f %16d %13d %12d\n", page.title,
                        changeOne ? "one record changed" : "nothing changed", bench::median(times), last.delegatesMade,
                        last.rowsChanged, last.panelLoads);
            const QString setting =
                QStringLiteral("sharing reload, %1, %2")
                    .arg(QString::fromLatin1(page.title),
                         changeOne ? QStringLiteral("one record changed") : QStringLiteral("nothing changed"));
            // A reload remakes at most the delegate of the record that changed, and never reloads a panel.
            bench::printFigure(setting + QStringLiteral(": delegates made"), last.delegatesMade,
                               QStringLiteral("delegates"), std::nullopt,
                               changeOne ? QStringLiteral("≤ 1") : QStringLiteral("0"));
            bench::printFigure(setting + QStringLiteral(": credentials panels loaded"), last.panelLoads,
                               QStringLiteral("loads"), std::nullopt, QStringLiteral("0"));
        }
    }
    return 0;
}
