// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief A solid outline drawn around the element that has keyboard focus.
struct FocusRing
{
    Q_GADGET
    QML_VALUE_TYPE(focusRing)
    Q_PROPERTY(int width MEMBER width CONSTANT)
    /// Space between the element's edge and the ring.
    Q_PROPERTY(int offset MEMBER offset CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    int width = 0;
    int offset = 0;
    QColor color;
};

} // namespace style
