// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the dashboard's idle figures: a window of the dashboard's size drawing only what the Accounts
// page moves at rest (six countdown bars and their seconds, stepped by the dashboard's own countdown motion)
// with stock Qt Quick items. bench_dashboard_idle runs it beside the dashboard, in its own process, and gives
// its CPU share as the reference of its idle figures: what any Qt Quick window drawing those frames costs.
//
//   bench_moving_parts_only [--seconds N] [--reduced-motion]
//
// Prints "moving parts only: <percent of a core> % of a core, <frames> frames drawn".

#include "benchfigures.h"
#include "host/scenegraphchoice.h"
#include "host/startup.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    host::keepCachesOffDisk();
    QGuiApplication app(argc, argv);
    host::pickSceneGraph();
    style::registerFonts();

    const QStringList arguments = app.arguments();
    const qsizetype secondsAt = arguments.indexOf(QStringLiteral("--seconds"));
    const int seconds = secondsAt > 0 && secondsAt + 1 < arguments.size() ? arguments[secondsAt + 1].toInt() : 60;
    style::Theme::instance()->setReducedMotion(arguments.contains(QStringLiteral("--reduced-motion")));

    QQuickView view;
    host::addInterfaceModule(*view.engine());
    view.setSource(QUrl(QStringLiteral("qrc:/MovingPartsOnly/MovingPartsOnly.qml")));
    if (view.status() != QQuickView::Ready) {
        std::fprintf(stderr, "bench_moving_parts_only: the window did not load\n");
        return 1;
    }
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1440, 960);
    view.show();
    int frames = 0;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    // As the dashboard's measurement, after its first paint and the cards' entrance.
    bench::wait(2500);

    frames = 0;
    const double before = bench::cpuSeconds();
    bench::wait(seconds * 1000);
    const double used = bench::cpuSeconds() - before;
    std::printf("moving parts only: %.2f %% of a core, %d frames drawn\n", 100.0 * used / seconds, frames);
    return 0;
}
