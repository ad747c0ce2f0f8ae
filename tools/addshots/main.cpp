// SPDX-License-Identifier: GPL-3.0-or-later
// addshots [OUTDIR]: draws the add-authenticator dialog in the dashboard's dialog frame, offscreen, in scan mode
// (idle, then after the system camera was asked for), in review mode after a QR code was read, and in manual
// mode (empty, then stopped by a required field), and saves each as a PNG file.

#include "dashboardadddialog.h"
#include "dashboardstate.h"
#include "embeddedfonts.h"
#include "quietdashboardservices.h"
#include "startup.h"
#include "theme.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

namespace {

using vault::AddDialog;

const QByteArray scene = R"(
import QtQuick
import Orvane

Rectangle {
    id: root

    required property DashboardState state
    required property DashboardAddDialog adder

    color: Theme.dashboard.mainArea

    Rectangle {
        id: behind

        anchors.fill: parent
        color: Theme.dashboard.rootBackground
    }

    DialogFrame {
        anchors.fill: parent
        state: root.state
        backdropSource: behind
        bodies: ({ [DashboardState.Add]: body })
    }

    Component {
        id: body

        AddDialogView { dialog: root.adder.currentDialog() }
    }
}
)";

struct Shot
{
    QString name;
    /// What a person did in the dialog before the shot.
    std::function<void(AddDialog &)> act;
};

QList<Shot> shots()
{
    return {
        {QStringLiteral("add-scan-idle"), [](AddDialog &) {}},
        {QStringLiteral("add-scan-camera-message"), [](AddDialog &dialog) { dialog.pressCameraButton(); }},
        {QStringLiteral("add-review-from-qr"),
         [](AddDialog &dialog) {
             dialog.applyDecodedText(QStringLiteral(
                 "otpauth://totp/GitHub:ada%40example.com?secret=JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP&issuer=GitHub"));
         }},
        {QStringLiteral("add-manual"), [](AddDialog &dialog) { dialog.enterManually(); }},
        {QStringLiteral("add-manual-required"),
         [](AddDialog &dialog) {
             dialog.enterManually();
             dialog.form()->setName(QStringLiteral("Git"));
             dialog.submit();
         }},
    };
}

void settle()
{
    // Long enough for the camera request, the coroutines and the loaders to finish.
    QEventLoop loop;
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    loop.exec();
}

api::SessionUser person()
{
    api::SessionUser user;
    user.uid = QStringLiteral("shot");
    user.email = QStringLiteral("ada@example.com");
    user.emailVerified = true;
    return user;
}

bool render(const Shot &shot, const QDir &out)
{
    addshots::QuietDashboardServices services;
    vault::DashboardState state(services, person(), [] {});
    vault::DashboardAddDialog adder(state);

    QQmlEngine engine;
    host::addInterfaceModule(engine);
    QQmlComponent component(&engine);
    component.setData(scene, QUrl(QStringLiteral("addshots.qml")));
    if (!component.isReady()) {
        std::fprintf(stderr, "addshots: %s\n", qPrintable(component.errorString()));
        return false;
    }
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("state"), QVariant::fromValue(&state)},
                                               {QStringLiteral("adder"), QVariant::fromValue(&adder)}}));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        std::fprintf(stderr, "addshots: %s\n", qPrintable(component.errorString()));
        return false;
    }
    QQuickWindow window;
    window.resize(1440, 960);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    window.show();
    // Opened once the frame is drawn, as a person opens it from the dashboard.
    state.openDialog(vault::DashboardState::DialogKind::Add);
    settle();
    shot.act(*adder.dialog());
    settle();

    const QString file = out.filePath(shot.name + QStringLiteral(".png"));
    if (!window.grabWindow().save(file)) {
        std::fprintf(stderr, "addshots: cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("addshots: %s\n", qPrintable(file));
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
    style::Theme::instance()->setReducedMotion(true);

    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots"));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "addshots: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QList<Shot> all = shots();
    for (const Shot &shot : all) {
        if (!render(shot, out))
            return 1;
    }
    return 0;
}
