// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace host {

/// @brief The main window's sizes: the one it opens at and the smallest it may take.
class WindowSize : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The size to open at on the screen the window opens on (the primary one).
    Q_PROPERTY(QSize opening READ opening CONSTANT)
    Q_PROPERTY(QSize minimum READ minimum CONSTANT)

public:
    static constexpr QSize own{1440, 960};
    static constexpr QSize smallest{850, 650};

    static WindowSize *create(QQmlEngine *, QJSEngine *);

    /// @brief The window's own size where `available` (the screen's area free of panels and docks) holds it;
    /// otherwise as much of that area as it offers, side by side, but never below the smallest size.
    static QSize openingWithin(QSize available);

    QSize opening() const;
    QSize minimum() const { return smallest; }
};

} // namespace host
