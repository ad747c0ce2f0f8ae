// SPDX-License-Identifier: GPL-3.0-or-later
// viewshots [OUTDIR]: draws the loading screen, the sign-in page in its modes and widths, an error, the
// not-found page and the signed-in view with the real interface, offscreen, and saves each as a PNG file.

#include "desktophost.h"
#include "embeddedfonts.h"
#include "routeframe.h"
#include "scriptedsigninservices.h"
#include "signinpage.h"
#include "startup.h"
#include "theme.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

using viewshots::ScriptedSignInServices;

/// The browser stays closed: nothing in a shot opens a link.
class NoBrowser final : public host::LinkOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

enum class Restored { Pending, Nobody, Unverified, Verified };

struct Shot
{
    QString name;
    int width;
    QString fragment;
    Restored restored;
    /// What a person did on the page before the shot.
    std::function<void(signin::SignInPage &, ScriptedSignInServices &)> act;
};

api::SessionUser person(bool verified)
{
    api::SessionUser user;
    user.uid = QStringLiteral("shot");
    user.email = QStringLiteral("ada@example.com");
    user.emailVerified = verified;
    return user;
}

core::Result<api::SessionUser> restoreOutcome(Restored restored)
{
    if (restored == Restored::Unverified || restored == Restored::Verified)
        return person(restored == Restored::Verified);
    return tl::unexpected(core::AppError{QStringLiteral("Sign in again to continue."), 401, std::nullopt});
}

void settle()
{
    // Long enough for the coroutines, the loaders and any transition to finish.
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

QList<Shot> shots()
{
    const auto nothing = [](signin::SignInPage &, ScriptedSignInServices &) {};
    return {
        {QStringLiteral("loading"), 1440, QString(), Restored::Pending, nothing},
        {QStringLiteral("signin-850"), 850, QString(), Restored::Nobody, nothing},
        {QStringLiteral("signin-1000"), 1000, QString(), Restored::Nobody, nothing},
        {QStringLiteral("signin-1001"), 1001, QString(), Restored::Nobody, nothing},
        {QStringLiteral("signin-1440"), 1440, QString(), Restored::Nobody, nothing},
        {QStringLiteral("registration-1440"), 1440, QStringLiteral("#/register"), Restored::Nobody, nothing},
        {QStringLiteral("registration-prompt-1000"), 1000, QStringLiteral("#/register"), Restored::Nobody,
         [](signin::SignInPage &page, ScriptedSignInServices &) {
             page.setEmail(QStringLiteral("ada.example.com"));
             page.submit();
         }},
        {QStringLiteral("reset-1440"), 1440, QString(), Restored::Nobody,
         [](signin::SignInPage &page, ScriptedSignInServices &) {
             page.forgotPassword();
             page.setEmail(QStringLiteral("ada@example.com"));
             page.submit();
         }},
        {QStringLiteral("verification-1440"), 1440, QStringLiteral("#/dashboard"), Restored::Unverified,
         [](signin::SignInPage &page, ScriptedSignInServices &) { page.resendVerificationEmail(); }},
        {QStringLiteral("error-1440"), 1440, QString(), Restored::Nobody,
         [](signin::SignInPage &page, ScriptedSignInServices &services) {
             services.sessionAnswer =
                 tl::unexpected(core::AppError{QStringLiteral("The email or password is incorrect."), 400, {}});
             page.setEmail(QStringLiteral("ada@example.com"));
             page.setPassword(QStringLiteral("not-my-password"));
             page.submit();
         }},
        {QStringLiteral("notfound-1440"), 1440, QStringLiteral("#/login/"), Restored::Nobody, nothing},
        {QStringLiteral("signedin-1440"), 1440, QStringLiteral("#/dashboard"), Restored::Verified, nothing},
    };
}

bool render(const Shot &shot, const QDir &out)
{
    ScriptedSignInServices services;
    frame::RouteFrame frame(
        shot.fragment,
        [outcome = restoreOutcome(shot.restored)]() -> QCoro::Task<core::Result<api::SessionUser>> {
            co_return outcome;
        },
        [&services](signin::SignInContext context) { return new signin::SignInPage(services, std::move(context)); });

    QQmlApplicationEngine engine;
    const QVariantMap views{{QStringLiteral("frame"), QVariant::fromValue(&frame)}};
    if (const auto loaded = host::loadInterface(engine, host::interfaceRoot, views); !loaded) {
        std::fprintf(stderr, "viewshots: %s\n", qPrintable(loaded.error().message));
        return false;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->resize(shot.width, 960);
    // Without a start the restore never ends, which is exactly the loading screen.
    if (shot.restored != Restored::Pending)
        frame.start();
    settle();
    if (signin::SignInPage *page = frame.signInPage()) {
        shot.act(*page, services);
        settle();
    }

    const QString file = out.filePath(shot.name + QStringLiteral(".png"));
    if (!window->grabWindow().save(file)) {
        std::fprintf(stderr, "viewshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("viewshots: %s (%s)\n", qPrintable(file), qPrintable(window->title()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    style::registerFonts();
    // Still pictures: no shot should catch a transition half-way.
    style::Theme::instance()->setReducedMotion(true);

    host::DesktopHost desktop(QStringLiteral("orvane.example"), std::make_unique<NoBrowser>());
    host::DesktopHost::setInstance(&desktop);

    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots"));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "viewshots: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QList<Shot> all = shots();
    for (const Shot &shot : all) {
        if (!render(shot, out))
            return 1;
    }
    return 0;
}
