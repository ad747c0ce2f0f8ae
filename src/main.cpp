// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/buildsettings.h"
#include "frame/connectedframe.h"
#include "host/desktophost.h"
#include "host/linkopener.h"
#include "host/networkaccessfactory.h"
#include "host/quitonsignal.h"
#include "host/scenegraphchoice.h"
#include "style/embeddedfonts.h"
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include "host/singlewindow.h"
#endif
#include "host/startup.h"
#include "host/systemmotion.h"
#include "style/theme.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

// Starts the desktop application: prepares the process, builds the host and client objects, loads
// the interface and runs the event loop. The order matters, as objects declared earlier in main
// are destroyed later and so outlive the engine that uses them. Each stage is logged on the way,
// and a failed interface load ends the process before the loop starts.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

int main(int argc, char *argv[])
{
    host::logStartupStage("main");
    host::keepCachesOffDisk();
    host::reportFatalStartupErrors();

    QGuiApplication app(argc, argv);
    host::applyApplicationIdentity(app);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Asked before the costly setup below, so a second launch that only raises the running window
    // ends quickly, and with success.
    host::SingleWindow singleWindow(host::SingleWindow::sessionBus(), app.desktopFileName());
    if (singleWindow.claim() == host::SingleWindow::Claim::RunningWindowRaised)
        return EXIT_SUCCESS;
#endif
    host::logStartupStage("application and platform");
    // Comes before the engine creates any window, since Qt Quick settles its graphics backend with
    // the first one.
    host::pickSceneGraph();
    host::logStartupStage("scene graph chosen");

    const core::BuildSettings settings = core::BuildSettings::compiledIn();
    host::DesktopHost desktopHost(settings.publicWebHost, std::make_unique<host::SystemLinkOpener>());
    host::DesktopHost::setInstance(&desktopHost);

    frame::ConnectedFrame client(settings, desktopHost);
    host::NetworkAccessFactory networkFactory(client.allowedOrigins());
    host::QuitOnSignal quitOnSignal;
    host::logStartupStage("identity, API and network clients");

    // The interface's files are read and compiled on the engine's own thread while this one decodes the icon,
    // registers the fonts and reads the motion preference.
    QQmlApplicationEngine engine;
    // Set before the preload starts using the engine. The engine does not own the factory, which
    // is therefore declared ahead of it.
    engine.setNetworkAccessManagerFactory(&networkFactory);
    const host::InterfacePreload preload(engine, host::firstScreenFiles);
    host::logStartupStage("interface preload started");

    host::applyApplicationIcon(app);
    host::logStartupStage("icon decoded");
    style::registerFonts();
    host::logStartupStage("fonts registered");
    const auto motion = host::systemMotion();
    host::followMotionPreference(*motion, [](bool reduced) { style::Theme::instance()->setReducedMotion(reduced); });
    host::logStartupStage("motion preference read");

    // The interface receives a pointer to the frame, not a copy; client still owns the frame and
    // outlives the engine.
    const QVariantMap views{{QStringLiteral("frame"), QVariant::fromValue(&client.frame())}};
    if (const auto started = host::loadInterface(engine, host::interfaceRoot, views); !started) {
        // The event loop is not running yet, so the reason goes to standard error.
        std::fprintf(stderr, "%s\n", qPrintable(host::startupFailureMessage(started.error())));
        return EXIT_FAILURE;
    }
    host::logStartupStage("interface loaded");
    // Started only once the interface is loaded with the frame it shows.
    client.frame().start();
    host::logStartupStage("first page made");
    // The interface's first root object has to be a QQuickWindow, because the window is
    // dereferenced below.
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    singleWindow.setWindow(window);
#endif
    host::adoptThemeIconAfterFirstFrame(*window);
    // Holds client by reference, which is valid for as long as exec runs. Any view other than
    // Loading counts as settled, not just a successful one.
    const auto settled = [&client] { return client.frame().view() != frame::RouteFrame::View::Loading; };
    host::returnStartupHeapAfterFirstSettledFrame(*window, settled);
    host::reportFirstSettledFrame(*window, settled);
    return app.exec();
}
