// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief The well-known services' own colours, which their small marks before an account's name keep.
struct ServiceMarkColours
{
    Q_GADGET
    QML_VALUE_TYPE(serviceMarkColours)
    Q_PROPERTY(QColor google MEMBER google CONSTANT)
    Q_PROPERTY(QColor facebook MEMBER facebook CONSTANT)
    Q_PROPERTY(QColor amazon MEMBER amazon CONSTANT)
    Q_PROPERTY(QColor amazonSmile MEMBER amazonSmile CONSTANT)
    Q_PROPERTY(QColor notion MEMBER notion CONSTANT)
    Q_PROPERTY(QColor letterOnMark MEMBER letterOnMark CONSTANT)
    Q_PROPERTY(QVariantList figmaDots MEMBER figmaDots CONSTANT)

public:
    QColor google{0x4285f4};
    QColor facebook{0x1877f2};
    QColor amazon{0x232f3e};
    QColor amazonSmile{0xff9900};
    QColor notion{0x191919};
    QColor letterOnMark{0xffffff}; ///< Facebook's letter on its disc, Notion's tile
    /// Two columns, left to right and top to bottom; the last column's lower dot is left out.
    QVariantList figmaDots{QColor(0xf24e1e), QColor(0xff7262), QColor(0xa259ff),
                           QColor(0x1abcfe), QColor(0x0acf83), QColor(Qt::transparent)};
};

} // namespace style
