// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Colours of the brand lockup and of the links to the product's web site, the same on every page.
struct BrandColours
{
    Q_GADGET
    QML_VALUE_TYPE(brandColours)
    Q_PROPERTY(QColor shield MEMBER shield CONSTANT)
    Q_PROPERTY(QColor check MEMBER check CONSTANT)
    Q_PROPERTY(QColor wordmark MEMBER wordmark CONSTANT)
    Q_PROPERTY(QColor wordmarkDot MEMBER wordmarkDot CONSTANT)
    Q_PROPERTY(QColor externalLink MEMBER externalLink CONSTANT)

public:
    QColor shield{0x8f402c};
    QColor check{0xfaf3ee};
    QColor wordmark{0x8f402c};
    QColor wordmarkDot{0xb34527};
    QColor externalLink{0x1f4fb8}; ///< where the page gives a link no colour of its own
};

} // namespace style
