// SPDX-License-Identifier: GPL-3.0-or-later
// dashshots [OUTDIR]: draws the dashboard over a sample vault with the real interface, offscreen, at the width
// bands' edges, and with the remove dialog, the toast, the error banner and an empty vault, and saves each as a
// PNG file.

#include "dashboardstate.h"
#include "desktophost.h"
#include "embeddedfonts.h"
#include "samplevault.h"
#include "startup.h"
#include "theme.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

using dashshots::SampleVault;
using vault::DashboardState;

/// The browser stays closed: nothing in a shot opens a link.
class NoBrowser final : public host::LinkOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

struct Shot
{
    QString name;
    QSize size;
    bool failingVault = false;
    /// What a person did on the dashboard before the shot.
    std::function<void(DashboardState &)> act;
    /// Scrolled to the end of the page: the notes, the banner, the footer and a rail below.
    bool atEnd = false;
};

api::SessionUser person()
{
    api::SessionUser user;
    user.uid = QStringLiteral("shot");
    user.email = QStringLiteral("jane.doe@example.com");
    user.emailVerified = true;
    return user;
}

void settle()
{
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

QList<Shot> shots()
{
    const auto nothing = [](DashboardState &) {};
    return {
        {QStringLiteral("dashboard-850"), {850, 960}, false, nothing},
        {QStringLiteral("dashboard-1150"), {1150, 960}, false, nothing},
        {QStringLiteral("dashboard-1151"), {1151, 960}, false, nothing},
        {QStringLiteral("dashboard-1250"), {1250, 960}, false, nothing},
        {QStringLiteral("dashboard-1650"), {1650, 960}, false, nothing},
        {QStringLiteral("dashboard-remove-1440"),
         {1440, 960},
         false,
         [](DashboardState &state) { state.openDialog(DashboardState::DialogKind::Remove, QStringLiteral("notion")); }},
        {QStringLiteral("dashboard-copied-1440"),
         {1440, 960},
         false,
         [](DashboardState &state) { state.copyCodeOf(QStringLiteral("google")); }},
        {QStringLiteral("dashboard-850-end"), {850, 960}, false, nothing, true},
        {QStringLiteral("dashboard-filtered-1000"),
         {1000, 960},
         false,
         [](DashboardState &state) {
             state.setFilter(vault::AccountFilter::Personal);
             state.setSearchText(QStringLiteral("zz"));
         }},
        {QStringLiteral("dashboard-error-1440"), {1440, 960}, true, nothing},
        {QStringLiteral("dashboard-settings-1440"),
         {1440, 960},
         false,
         [](DashboardState &state) { state.showPage(DashboardState::Page::Settings); }},
    };
}

bool render(const Shot &shot, const QDir &out)
{
    SampleVault services;
    services.failAccounts = shot.failingVault;
    dashshots::StillClock clock;
    DashboardState state(
        services, person(), [] {}, clock);
    state.start();

    QQuickView view;
    host::addInterfaceModule(*view.engine());
    view.setInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)}});
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/Orvane/DashboardView.qml")));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError &error : view.errors())
            std::fprintf(stderr, "dashshots: %s\n", qPrintable(error.toString()));
        return false;
    }
    view.resize(shot.size);
    view.show();
    settle();
    shot.act(state);
    settle();
    if (shot.atEnd) {
        for (QQuickItem *item : view.rootObject()->findChildren<QQuickItem *>()) {
            if (item->inherits("QQuickGridView"))
                QMetaObject::invokeMethod(item, "positionViewAtEnd");
        }
        settle();
    }

    const QString file = out.filePath(shot.name + QStringLiteral(".png"));
    if (!view.grabWindow().save(file)) {
        std::fprintf(stderr, "dashshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("dashshots: %s\n", qPrintable(file));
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
    // Still pictures: no shot should catch a card half-way into its entrance.
    style::Theme::instance()->setReducedMotion(true);

    host::DesktopHost desktop(QStringLiteral("orvane.example"), std::make_unique<NoBrowser>());
    host::DesktopHost::setInstance(&desktop);

    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots"));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "dashshots: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QList<Shot> all = shots();
    for (const Shot &shot : all) {
        if (!render(shot, out))
            return 1;
    }
    return 0;
}
