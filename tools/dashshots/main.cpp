// SPDX-License-Identifier: GPL-3.0-or-later
// dashshots [OUTDIR]: draws the dashboard over a sample vault with the real interface, offscreen, at the width
// bands' edges, with the remove dialog, the toast, the error banner and an empty filter, the Shared access and
// Manage credentials pages with the share, manage and credentials views of an owner and a member, the Activity
// log (with a failed reload, empty), the rail below the body without events, the Settings page with the workspace,
// security, help and delete-account dialogs, and with the add-authenticator dialog in each of its modes (the system
// camera, none here, in scan mode), and saves each as a PNG file.

#include "host/startup.h"
#include "samplevault.h"
#include "stills.h"
#include "vault/accounts/accountspage.h"
#include "vault/add/dashboardadddialog.h"
#include "vault/dashboard/dashboardstate.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

using dashshots::SampleVault;
using vault::AddDialog;
using vault::DashboardState;
using vault::Navigation;

struct Shot
{
    QString name;
    QSize size;
    SampleVault::Mode vault = SampleVault::Mode::Sample;
    /// What a person did on the dashboard before the shot.
    std::function<void(DashboardState &)> act;
    /// Scrolled to the end of the page: the notes, the banner, the footer and a rail below.
    bool atEnd = false;
    /// With the add dialog open: what a person did in it before the shot.
    std::function<void(AddDialog &)> inAddDialog;
    /// Buttons pressed after `act`, by their accessible names, in order.
    QStringList presses;
};

Shot addDialogShot(const QString &name, std::function<void(AddDialog &)> act)
{
    return {name, {1440, 960}, SampleVault::Mode::Sample, [](DashboardState &) {}, false, std::move(act)};
}

Shot pageShot(const QString &name, int width, Navigation::Page page)
{
    return {name, {width, 960}, SampleVault::Mode::Sample, [page](DashboardState &state) {
                state.navigation()->showPage(page);
            }};
}

Shot credentialsShot(const QString &name, int width, const QString &accountId, const QStringList &presses = {})
{
    Shot shot{name, {width, 960}, SampleVault::Mode::Sample, [accountId](DashboardState &state) {
                  if (accountId.isEmpty())
                      state.navigation()->showPage(Navigation::Page::Credentials);
                  else
                      state.navigation()->openCredentialsPage(accountId);
              }};
    shot.presses = presses;
    return shot;
}

/// The visible button of that accessible name at or below `item`, in the order the items are drawn.
QQuickItem *buttonNamed(QQuickItem *item, const QString &name)
{
    if (!item->isVisible())
        return nullptr;
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(item);
    if (button && button->role() == QAccessible::Button && button->text(QAccessible::Name) == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = buttonNamed(child, name))
            return found;
    }
    return nullptr;
}

/// Clicks the visible button of that accessible name, as a person would.
void press(QQuickView &view, const QString &name)
{
    QQuickItem *button = buttonNamed(view.contentItem(), name);
    if (!button) {
        std::fprintf(stderr, "dashshots: no button \"%s\" to press\n", qPrintable(name));
        return;
    }
    QTest::mouseClick(&view, Qt::LeftButton, {}, button->mapToScene(button->boundingRect().center()).toPoint());
}

Shot dialogShot(const QString &name, Navigation::DialogKind kind, const QString &accountId)
{
    return {name, {1440, 960}, SampleVault::Mode::Sample, [kind, accountId](DashboardState &state) {
                state.navigation()->openDialog(kind, accountId);
            }};
}

api::SessionUser person()
{
    api::SessionUser user;
    user.uid = QStringLiteral("shot");
    user.email = QStringLiteral("jane.doe@example.com");
    user.emailVerified = true;
    return user;
}

QList<Shot> shots()
{
    const auto nothing = [](DashboardState &) {};
    // Every page at every band's edge.
    QList<Shot> all;
    const std::pair<const char *, Navigation::Page> pages[] = {{"dashboard", Navigation::Page::Accounts},
                                                               {"credentials", Navigation::Page::Credentials},
                                                               {"shared-access", Navigation::Page::SharedAccess},
                                                               {"activity", Navigation::Page::ActivityLog},
                                                               {"settings", Navigation::Page::Settings}};
    for (const auto &[name, page] : pages) {
        for (const int width : stills::bandWidths)
            all.append(pageShot(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(width), width, page));
    }
    all += {
        {QStringLiteral("dashboard-1151"), {1151, 960}, SampleVault::Mode::Sample, nothing},
        {QStringLiteral("dashboard-remove-1440"),
         {1440, 960},
         SampleVault::Mode::Sample,
         [](DashboardState &state) {
             state.navigation()->openDialog(Navigation::DialogKind::Remove, QStringLiteral("notion"));
         }},
        {QStringLiteral("dashboard-copied-1440"),
         {1440, 960},
         SampleVault::Mode::Sample,
         [](DashboardState &state) { state.copyCodeOf(QStringLiteral("google")); }},
        {QStringLiteral("dashboard-850-end"), {850, 960}, SampleVault::Mode::Sample, nothing, true},
        {QStringLiteral("dashboard-filtered-1000"),
         {1000, 960},
         SampleVault::Mode::Sample,
         [](DashboardState &state) {
             state.setFilter(vault::AccountFilter::Personal);
             state.setSearchText(QStringLiteral("zz"));
         }},
        {QStringLiteral("dashboard-error-1440"), {1440, 960}, SampleVault::Mode::AccountsFailing, nothing},
        {QStringLiteral("dashboard-settings-1440"),
         {1440, 960},
         SampleVault::Mode::Sample,
         [](DashboardState &state) { state.navigation()->showPage(Navigation::Page::Settings); }},
        pageShot(QStringLiteral("shared-access-1001"), 1001, Navigation::Page::SharedAccess),
        dialogShot(QStringLiteral("share-owner-1440"), Navigation::DialogKind::Share, QStringLiteral("amazon")),
        dialogShot(QStringLiteral("share-member-1440"), Navigation::DialogKind::Share, QStringLiteral("figma")),
        dialogShot(QStringLiteral("manage-1440"), Navigation::DialogKind::Manage, QStringLiteral("github")),
        dialogShot(QStringLiteral("manage-member-1440"), Navigation::DialogKind::Manage, QStringLiteral("figma")),
        credentialsShot(QStringLiteral("credentials-1001"), 1001, {}),
        credentialsShot(QStringLiteral("credentials-owner-1440"), 1440, QStringLiteral("amazon"),
                        {QStringLiteral("Show password"), QStringLiteral("Remove credentials")}),
        credentialsShot(QStringLiteral("credentials-reader-1440"), 1440, QStringLiteral("slack")),
        credentialsShot(QStringLiteral("credentials-member-1440"), 1440, QStringLiteral("figma")),
        pageShot(QStringLiteral("activity-1440"), 1440, Navigation::Page::ActivityLog),
        {QStringLiteral("activity-reload-failed-1440"),
         {1440, 960},
         SampleVault::Mode::ActivityFailingOnReload,
         [](DashboardState &state) {
             state.navigation()->showPage(Navigation::Page::ActivityLog);
             state.refresh();
         }},
        {QStringLiteral("activity-empty-1440"),
         {1440, 960},
         SampleVault::Mode::WithoutActivity,
         [](DashboardState &state) { state.navigation()->showPage(Navigation::Page::ActivityLog); }},
        {QStringLiteral("rail-850-empty"), {850, 960}, SampleVault::Mode::WithoutActivity, nothing, true},
        dialogShot(QStringLiteral("workspace-1440"), Navigation::DialogKind::Workspace, {}),
        dialogShot(QStringLiteral("security-1440"), Navigation::DialogKind::Security, {}),
        dialogShot(QStringLiteral("help-1440"), Navigation::DialogKind::Help, {}),
        {QStringLiteral("delete-account-error-1440"),
         {1440, 960},
         SampleVault::Mode::Sample,
         [](DashboardState &state) {
             state.navigation()->openDialog(Navigation::DialogKind::AccountDeletion);
             state.navigation()->setDialogError(QStringLiteral("The email or password is incorrect."));
         }},
        addDialogShot(QStringLiteral("add-scan-idle"), [](AddDialog &) {}),
        addDialogShot(QStringLiteral("add-scan-camera-message"), [](AddDialog &dialog) { dialog.pressCameraButton(); }),
        addDialogShot(QStringLiteral("add-review-from-qr"),
                      [](AddDialog &dialog) {
                          // A refused link would leave a picture of the scan view under the review's name.
                          if (!dialog.applyDecodedText(
                                  QStringLiteral("otpauth://totp/GitHub:ada%40example.com?"
                                                 "secret=JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP&issuer=GitHub")))
                              qFatal("dashshots: the review's sample link was refused");
                      }),
        addDialogShot(QStringLiteral("add-manual"), [](AddDialog &dialog) { dialog.enterManually(); }),
        addDialogShot(QStringLiteral("add-manual-required"),
                      [](AddDialog &dialog) {
                          dialog.enterManually();
                          dialog.form()->setName(QStringLiteral("Git"));
                          dialog.submit();
                      }),
    };
    return all;
}

bool render(const Shot &shot, const QDir &out)
{
    SampleVault services;
    services.mode = shot.vault;
    dashshots::StillClock clock;
    DashboardState state(
        services, person(), [] {}, clock);
    vault::AccountsPage accountsPage(state);
    state.start();
    vault::DashboardAddDialog adder(state);

    QQuickView view;
    host::addInterfaceModule(*view.engine());
    view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)},
                               {QStringLiteral("accountsPage"), QVariant::fromValue(&accountsPage)},
                               {QStringLiteral("adder"), QVariant::fromValue(&adder)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/Orvane/DashboardView.qml")));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "dashshots: %s\n", qPrintable(error.toString()));
        return false;
    }
    view.resize(shot.size);
    view.show();
    // Active, as a window a person works in is: a shown password stays shown only there.
    view.requestActivate();
    stills::settle();
    shot.act(state);
    stills::settle();
    for (const QString &name : shot.presses) {
        press(view, name);
        stills::settle();
    }
    if (shot.atEnd) {
        for (QQuickItem *item : view.rootObject()->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickGridView"))
                QMetaObject::invokeMethod(item, "positionViewAtEnd");
        }
        stills::settle();
    }
    if (shot.inAddDialog) {
        // Opened once the dashboard is drawn, as a person opens it; then long enough for the camera request.
        state.navigation()->openDialog(Navigation::DialogKind::Add);
        stills::settle(600);
        shot.inAddDialog(*adder.currentDialog());
        stills::settle(600);
    }
    return stills::save(view, out, shot.name);
}

} // namespace

int main(int argc, char *argv[])
{
    return stills::renderAll(argc, argv, "dashshots", shots, render);
}
