// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Quick window started the way the client starts, so that its start-up and memory are the
// reference for the client's.

#include "host/scenegraphchoice.h"
#include "host/startup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    host::keepCachesOffDisk();
    QGuiApplication app(argc, argv);
    host::pickSceneGraph();
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/BareWindow/BareWindow.qml")));
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;
    host::reportFirstSettledFrame(*window, [] { return true; });
    return app.exec();
}
