// SPDX-License-Identifier: GPL-3.0-or-later
#include "apiclient.h"
#include "apiorigin.h"
#include "buildsettings.h"
#include "desktophost.h"
#include "embeddedfonts.h"
#include "identityclient.h"
#include "linkopener.h"
#include "networkaccess.h"
#include "networkaccessfactory.h"
#include "quitonsignal.h"
#include "routeframe.h"
#include "sessionrestore.h"
#include "signinbackend.h"
#include "signinpage.h"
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

    // A bad vault origin allows nothing; the API client reports the settings problem where it is used.
    const QStringList allowedOrigins =
        host::NetworkAccess::allowedOrigins(settings, api::apiOrigin(settings).value_or(QString()));
    host::NetworkAccess network(allowedOrigins);
    host::NetworkAccessFactory networkFactory(allowedOrigins);
    identity::IdentityClient identityClient(settings, &network);
    api::ApiClient apiClient(settings, &network, &identityClient);
    signin::SignInBackend signInBackend(identityClient, apiClient);

    frame::RouteFrame routeFrame(
        QString(), [&] { return frame::restoreSession(identityClient, apiClient); },
        [&](signin::SignInContext context) { return new signin::SignInPage(signInBackend, std::move(context)); });
    host::QuitOnSignal quitOnSignal;

    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkFactory);
    const QVariantMap views{{QStringLiteral("frame"), QVariant::fromValue(&routeFrame)}};
    if (const auto started = host::loadInterface(engine, host::interfaceRoot, views); !started) {
        std::fprintf(stderr, "%s\n", qPrintable(host::startupFailureMessage(started.error())));
        return EXIT_FAILURE;
    }
    routeFrame.start();
    return app.exec();
}
