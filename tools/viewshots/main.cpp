// SPDX-License-Identifier: GPL-3.0-or-later
// viewshots [OUTDIR]: draws the loading screen, the sign-in page in its modes and widths, an error and the
// not-found page with the real interface, offscreen, and saves each as a PNG file. The dashboard has dashshots.

#include "frame/routeframe.h"
#include "host/startup.h"
#include "scriptedsigninservices.h"
#include "signin/signinpage.h"
#include "stills.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>

// A statically linked QML plugin has to be named in the program, or the engine can't find its
// types.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

using viewshots::ScriptedSignInServices;

// What the frame learns about an earlier session: no answer yet, a 401 error, or a person with an
// unverified address.
enum class Restored { Pending, Nobody, Unverified };

// One picture: the frame opens at the fragment with the given restore outcome, and act then works
// the page. act is called only when the frame has a sign-in page.
struct Shot
{
    QString name;
    int width;
    QString fragment;
    Restored restored;
    /// What a person did on the page before the shot.
    std::function<void(signin::SignInPage &, ScriptedSignInServices &)> act;
};

/// A person whose address is not verified yet.
api::SessionUser unverifiedPerson()
{
    api::SessionUser user;
    user.uid = QStringLiteral("shot");
    user.email = QStringLiteral("ada@example.com");
    user.emailVerified = false;
    return user;
}

core::Result<api::SessionUser> restoreOutcome(Restored restored)
{
    // Pending falls through to the 401 as well, but that result goes unused because render()
    // doesn't start the frame for it.
    if (restored == Restored::Unverified)
        return unverifiedPerson();
    return tl::unexpected(core::AppError{QStringLiteral("Sign in again to continue."), 401, std::nullopt});
}

QList<Shot> shots()
{
    const auto nothing = [](signin::SignInPage &, ScriptedSignInServices &) {};
    QList<Shot> all{{QStringLiteral("loading"), 1440, QString(), Restored::Pending, nothing}};
    // One shot for each shared width, from signin-850 to signin-1650.
    for (const int width : stills::bandWidths)
        all.append({QStringLiteral("signin-%1").arg(width), width, QString(), Restored::Nobody, nothing});
    // Width 1001 lies one pixel past the shared width 1000, so the page is drawn on both sides of
    // that edge.
    all += {
        {QStringLiteral("signin-1001"), 1001, QString(), Restored::Nobody, nothing},
        {QStringLiteral("signin-1440"), 1440, QString(), Restored::Nobody, nothing},
        {QStringLiteral("registration-1440"), 1440, QStringLiteral("#/register"), Restored::Nobody, nothing},
        {QStringLiteral("registration-prompt-1000"), 1000, QStringLiteral("#/register"), Restored::Nobody,
         [](signin::SignInPage &page, ScriptedSignInServices &) {
             // The address has a dot where the "@" belongs, and the form is submitted with no
             // other field filled in by the script.
             page.setEmail(QStringLiteral("ada.example.com"));
             page.submit();
         }},
        {QStringLiteral("reset-1440"), 1440, QString(), Restored::Nobody,
         [](signin::SignInPage &page, ScriptedSignInServices &) {
             // The page is switched to the reset before the address is entered and sent. The
             // scripted plain answer stays at its default, which is success.
             page.forgotPassword();
             page.setEmail(QStringLiteral("ada@example.com"));
             page.submit();
         }},
        {QStringLiteral("verification-1440"), 1440, QStringLiteral("#/dashboard"), Restored::Unverified,
         [](signin::SignInPage &page, ScriptedSignInServices &) { page.resendVerificationEmail(); }},
        {QStringLiteral("error-1440"), 1440, QString(), Restored::Nobody,
         [](signin::SignInPage &page, ScriptedSignInServices &services) {
             // The answer is replaced before submit(), because the scripted services return
             // whatever sessionAnswer holds when they are called.
             services.sessionAnswer =
                 tl::unexpected(core::AppError{QStringLiteral("The email or password is incorrect."), 400, {}});
             page.setEmail(QStringLiteral("ada@example.com"));
             page.setPassword(QStringLiteral("not-my-password"));
             page.submit();
         }},
        {QStringLiteral("notfound-1440"), 1440, QStringLiteral("#/login/"), Restored::Nobody, nothing},
    };
    return all;
}

bool render(const Shot &shot, const QDir &out)
{
    // Declaration order matters: locals are destroyed in reverse, so the engine goes before the
    // frame it shows, and the frame before the services its page refers to. Each shot builds all
    // three anew, so no state carries over from the last one.
    ScriptedSignInServices services;
    frame::RouteFrame frame(
        shot.fragment,
        [outcome = restoreOutcome(shot.restored)]() -> QCoro::Task<core::Result<api::SessionUser>> {
            co_return outcome;
        },
        [&services](signin::SignInContext context) { return new signin::SignInPage(services, std::move(context)); });

    QQmlApplicationEngine engine;
    const QVariantMap views{{QStringLiteral("frame"), QVariant::fromValue(&frame)}};
    // A failed load returns false, which makes renderAll stop with exit code 1.
    if (const auto loaded = host::loadInterface(engine, host::interfaceRoot, views); !loaded) {
        std::fprintf(stderr, "viewshots: %s\n", qPrintable(loaded.error().message));
        return false;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // The size is set before the start, so the page is laid out at the shot's width. The height is
    // 960 for every shot.
    window->resize(shot.width, 960);
    // Without a start the restore never ends, which is exactly the loading screen.
    if (shot.restored != Restored::Pending)
        frame.start();
    // The first wait lets the restore finish and the page appear; only then can the frame be asked
    // for it.
    stills::settle();
    if (signin::SignInPage *page = frame.signInPage()) {
        shot.act(*page, services);
        // A second wait lets the answers to the scripted actions reach the scene before it is
        // grabbed.
        stills::settle();
    }
    // The window title is printed beside the path, so the output also shows which title each state
    // had.
    return stills::save(*window, out, shot.name, window->title());
}

} // namespace

int main(int argc, char *argv[])
{
    // shots is passed as a function and called only after renderAll has built the application and
    // made the output folder.
    return stills::renderAll(argc, argv, "viewshots", shots, render);
}
