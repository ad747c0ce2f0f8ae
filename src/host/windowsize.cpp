// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/windowsize.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QScreen>

#include <algorithm>

namespace host {

// Fits the main window's opening size to the primary screen's free area, and hands QML one static
// object that C++ owns, so no engine deletes it.
WindowSize *WindowSize::create(QQmlEngine *, QJSEngine *)
{
    static WindowSize size;
    QJSEngine::setObjectOwnership(&size, QJSEngine::CppOwnership);
    return &size;
}

QSize WindowSize::openingWithin(QSize available)
{
    // Without a primary screen, opening() passes a default QSize, which is invalid.
    if (!available.isValid())
        return own;
    // An area of 1920 by 700 gives 1440 by 700; 800 by 600 gives 850 by 650, larger than the area.
    return {std::max(smallest.width(), std::min(own.width(), available.width())),
            std::max(smallest.height(), std::min(own.height(), available.height()))};
}

QSize WindowSize::opening() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return openingWithin(screen ? screen->availableGeometry().size() : QSize());
}

} // namespace host
