// SPDX-License-Identifier: GPL-3.0-or-later
// What an open dashboard costs while nobody touches it: CPU seconds over a stretch of wall-clock time with the
// real view on a vault of 100 accounts (the countdown moving, a reload every half-minute), the frames drawn
// meanwhile, and the resident memory after the first full paint.
//
//   bench_dashboard_idle [--seconds N] [--accounts N] [--reduced-motion] [--hidden | --minimized]
//   bench_dashboard_idle --scroll-through [--accounts N]
//
// Beside its idle figures it runs bench_moving_parts_only for as long, a window drawing only what the page moves
// at rest, and gives that window's CPU share as the figures' reference: the part of the cost that comes with
// the frames themselves.
//
// With --scroll-through it measures no idle time: it scrolls the Accounts page from its top to its end a
// screen at a time and reports the resident memory at the end and the cards still alive.
//
// The platform comes from the environment, offscreen when unset; the scene graph is the one the client would
// pick there (QT_QUICK_BACKEND still overrides). The memory is set beside a bare window's on the same platform.

#include "benchfigures.h"
#include "benchvault.h"
#include "dashboardviewload.h"
#include "firstframe.h"
#include "host/scenegraphchoice.h"
#include "host/startup.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "vault/accounts/accountspage.h"
#include "vault/dashboard/dashboardstate.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

/// The items of the tree under @p item whose QML type is @p type.
QList<QQuickItem *> itemsOfType(QQuickItem *item, const QString &type)
{
    QList<QQuickItem *> found;
    const QString name = QString::fromLatin1(item->metaObject()->className());
    if (name == type || name.startsWith(type + QLatin1Char('_')))
        found.append(item);
    for (QQuickItem *child : item->childItems())
        found += itemsOfType(child, type);
    return found;
}

/// Scrolls the Accounts page to its end a screen at a time, as a person paging down would, and prints what
/// stays in memory afterwards.
int scrollThrough(QQuickView &view, int accounts)
{
    const QList<QQuickItem *> grids = itemsOfType(view.contentItem(), QStringLiteral("AccountsPageView"));
    if (grids.size() != 1) {
        std::fprintf(stderr, "bench_dashboard_idle: no Accounts page to scroll\n");
        return 1;
    }
    QQuickItem *grid = grids.front();
    grid->setProperty("keepsTop", false);
    const double step = grid->height();
    int screens = 0;
    for (;;) {
        const double before = grid->property("contentY").toDouble();
        grid->setProperty("contentY", before + step);
        bench::wait(16);
        ++screens;
        if (grid->property("contentY").toDouble() <= before || grid->property("atYEnd").toBool())
            break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bench::wait(500);
    const double memory = bench::residentMegabytes().value_or(0);
    const auto cards = itemsOfType(view.contentItem(), QStringLiteral("AccountCard")).size();
    std::printf("bench_dashboard_idle: Accounts page of %d accounts scrolled end to end in %d screens\n", accounts,
                screens);
    std::printf("  resident memory at the end: %.1f MB; cards alive: %lld\n", memory, static_cast<long long>(cards));
    bench::printFigure(QStringLiteral("memory, %1 accounts, Accounts page scrolled end to end").arg(accounts), memory,
                       QStringLiteral("MB"), std::nullopt, QStringLiteral("report"));
    bench::printFigure(QStringLiteral("cards alive after scrolling %1 accounts").arg(accounts), double(cards),
                       QStringLiteral("cards"), std::nullopt, QStringLiteral("those in view only"));
    return 0;
}

/// Items under @p item, and of those the ones drawn (visible, and inside visible parents).
std::pair<int, int> countItems(QQuickItem *item)
{
    int all = 1;
    int shown = item->isVisible() ? 1 : 0;
    for (QQuickItem *child : item->childItems()) {
        const auto [childAll, childShown] = countItems(child);
        all += childAll;
        shown += childShown;
    }
    return {all, shown};
}

QString graphicsApi(QQuickWindow &window)
{
    switch (window.rendererInterface()->graphicsApi()) {
    case QSGRendererInterface::Software:
        return QStringLiteral("software");
    case QSGRendererInterface::OpenGL:
        return QStringLiteral("OpenGL");
    default:
        return QStringLiteral("other");
    }
}

/// The CPU share of a window that draws only the page's moving parts, over as many seconds, in its own process
/// on the same platform; nothing when it did not run.
std::optional<double> movingPartsOnly(int seconds, bool reducedMotion)
{
    QProcess floor;
    QStringList arguments{QStringLiteral("--seconds"), QString::number(seconds)};
    if (reducedMotion)
        arguments << QStringLiteral("--reduced-motion");
    floor.start(QStringLiteral(ORVANE_MOVING_PARTS_BINARY), arguments);
    if (!floor.waitForFinished((seconds + 30) * 1000) || floor.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression line(QStringLiteral("moving parts only: ([0-9.]+) %"));
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(floor.readAllStandardOutput()));
    return match.hasMatch() ? std::optional<double>(match.captured(1).toDouble()) : std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::keepCachesOffDisk();
    QList<std::pair<const char *, double>> stages;
    const auto reached = [&stages](const char *stage) {
        stages.append({stage, bench::residentMegabytes().value_or(0)});
    };
    QGuiApplication app(argc, argv);
    host::pickSceneGraph();
    reached("application, platform and scene graph chosen");
    style::registerFonts();
    reached("fonts registered");

    const QStringList arguments = app.arguments();
    const auto option = [&](const QString &name, int fallback) {
        const qsizetype at = arguments.indexOf(name);
        return at > 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
    };
    const int seconds = option(QStringLiteral("--seconds"), 60);
    const int accounts = option(QStringLiteral("--accounts"), 100);
    const bool reducedMotion = arguments.contains(QStringLiteral("--reduced-motion"));
    const bool hidden = arguments.contains(QStringLiteral("--hidden"));
    const bool minimized = arguments.contains(QStringLiteral("--minimized"));
    style::Theme::instance()->setReducedMotion(reducedMotion);

    bench::BenchVault services(accounts, bench::BenchVault::Mix::Own);
    vault::DashboardState state(services, bench::BenchVault::person(), [] {});
    vault::AccountsPage accountsPage(state);
    state.start();

    QQuickView view;
    if (!bench::loadDashboard(view, state, accountsPage)) {
        std::fprintf(stderr, "bench_dashboard_idle: the dashboard did not load\n");
        return 1;
    }
    reached("QML engine, types and the dashboard's objects");
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    view.resize(1440, 960);
    view.show();
    QEventLoop firstPaint;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &firstPaint, &QEventLoop::quit);
    QTimer::singleShot(10'000, &firstPaint, &QEventLoop::quit);
    firstPaint.exec();
    // The cards' entrance runs out before the measurement starts.
    bench::wait(2000);
    reached("first full paint: scene graph, glyphs, images");
    const double memory = stages.last().second;
    if (arguments.contains(QStringLiteral("--scroll-through")))
        return scrollThrough(view, accounts);

    if (hidden)
        view.hide();
    if (minimized)
        view.showMinimized();
    bench::wait(500);

    frames = 0;
    const double before = bench::cpuSeconds();
    bench::wait(seconds * 1000);
    const double used = bench::cpuSeconds() - before;

    const QString platform = app.platformName() == QLatin1String("xcb") ? QStringLiteral("Xvfb") : app.platformName();
    const QString motion = reducedMotion ? QStringLiteral("reduced motion") : QStringLiteral("motion on");
    const QString window = hidden ? QStringLiteral("hidden") : minimized ? QStringLiteral("minimised") : QString();
    std::printf("bench_dashboard_idle: %s, %s scene graph, %d accounts, %s%s\n", qPrintable(platform),
                qPrintable(graphicsApi(view)), accounts, qPrintable(motion),
                window.isEmpty() ? "" : qPrintable(QStringLiteral(", window ") + window));
    std::printf("  resident memory after the first full paint: %.1f MB; on the way:\n", memory);
    double previous = 0;
    for (const auto &[stage, megabytes] : stages) {
        std::printf("    %-52s %6.1f MB (+%.1f)\n", stage, megabytes, megabytes - previous);
        previous = megabytes;
    }
    const double share = 100.0 * used / seconds;
    std::printf("  CPU over %d s: %.2f s (%.2f %% of a core), %d frames drawn\n", seconds, used, share, frames);
    const auto [items, shownItems] = countItems(view.contentItem());
    std::printf("  items in the window: %d, of which shown: %d\n", items, shownItems);

    const QString setting = QStringLiteral("%1 accounts, %2, %3%4")
                                .arg(accounts)
                                .arg(platform, motion, window.isEmpty() ? QString() : QStringLiteral(", ") + window);
    const std::optional<double> floor =
        window.isEmpty() ? movingPartsOnly(seconds, reducedMotion) : std::optional<double>();
    if (floor)
        std::printf("  a window drawing only the six countdowns, beside it: %.2f %% of a core\n", *floor);
    bench::printFigure(QStringLiteral("idle CPU, ") + setting, share, QStringLiteral("% of a core"), floor,
                       reducedMotion ? QStringLiteral("≤ 0.15 %") : QStringLiteral("≤ 0.5 %"));
    if (!window.isEmpty()) {
        bench::printFigure(QStringLiteral("frames drawn while ") + window + QStringLiteral(", ") + setting, frames,
                           QStringLiteral("frames"), std::nullopt, QStringLiteral("0"));
    } else if (!reducedMotion) {
        // The bare window on the same platform, in its own process as the client would be.
        const auto bare =
            bench::timeFirstFrame(QStringLiteral(ORVANE_BARE_WINDOW_BINARY), QProcessEnvironment::systemEnvironment());
        std::printf("  a bare window's resident memory after its first frame: %.1f MB\n",
                    bare ? bare->residentMegabytes : 0.0);
        if (bare)
            bench::printFigure(
                QStringLiteral("memory after first full paint, %1 accounts, %2").arg(accounts).arg(platform), memory,
                QStringLiteral("MB"), bare->residentMegabytes, QStringLiteral("≤ 1.4× reference"));
    }
    return 0;
}
