// SPDX-License-Identifier: GPL-3.0-or-later
#include "buildsettings.h"
#include "connectedframe.h"
#include "desktophost.h"
#include "embeddedfonts.h"
#include "linkopener.h"
#include "networkaccessfactory.h"
#include "quitonsignal.h"
#include "startup.h"
#include "theme.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

int main(int argc, char *argv[])
{
    // The client writes no files: no shader cache and no QML cache on disk.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    host::reportFatalStartupErrors();

    QGuiApplication app(argc, argv);
    host::applyApplicationIdentity(app);
    style::registerFonts();
    // Qt 6.4 has no portable query for the system's reduced-motion setting, so a person who wants it says so
    // with ORVANE_REDUCED_MOTION=1: the one variable the client itself reads, once, here.
    style::Theme::instance()->setReducedMotion(qEnvironmentVariableIntValue("ORVANE_REDUCED_MOTION") == 1);

    const core::BuildSettings settings = core::BuildSettings::compiledIn();
    host::DesktopHost desktopHost(settings.publicWebHost, std::make_unique<host::SystemLinkOpener>());
    host::DesktopHost::setInstance(&desktopHost);

    frame::ConnectedFrame client(settings, desktopHost);
    host::NetworkAccessFactory networkFactory(client.allowedOrigins());
    host::QuitOnSignal quitOnSignal;

    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkFactory);
    const QVariantMap views{{QStringLiteral("frame"), QVariant::fromValue(&client.frame())}};
    if (const auto started = host::loadInterface(engine, host::interfaceRoot, views); !started) {
        std::fprintf(stderr, "%s\n", qPrintable(host::startupFailureMessage(started.error())));
        return EXIT_FAILURE;
    }
    client.frame().start();
    return app.exec();
}
