// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/routeframe.h"
#include "host/startup.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace testsupport {

/// @brief Loads the real interface (the window of Main.qml) over `frame`, as start-up does; nullptr when it
/// does not load.
inline QQuickWindow *openInterface(QQmlApplicationEngine &engine, frame::RouteFrame &frame)
{
    if (!host::loadInterface(engine, host::interfaceRoot, {{QStringLiteral("frame"), QVariant::fromValue(&frame)}}))
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

} // namespace testsupport
