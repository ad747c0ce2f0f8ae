// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Colours of the sign-in, registration, verification and reset pages and their frame.
struct SignInPalette
{
    // MEMBER lets QML read the fields directly, and CONSTANT means no change signal exists, so the
    // initialisers below are the palette itself: `Theme::signIn()` returns a default-built value.
    // A new colour needs both its member and its property line.
    Q_GADGET
    QML_VALUE_TYPE(signInPalette)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor primaryButton MEMBER primaryButton CONSTANT)
    Q_PROPERTY(QColor primaryButtonHover MEMBER primaryButtonHover CONSTANT)
    Q_PROPERTY(QColor primaryButtonText MEMBER primaryButtonText CONSTANT)
    Q_PROPERTY(QColor fieldBorder MEMBER fieldBorder CONSTANT)
    Q_PROPERTY(QColor fieldBackground MEMBER fieldBackground CONSTANT)
    Q_PROPERTY(QColor fieldText MEMBER fieldText CONSTANT)
    Q_PROPERTY(QColor placeholderText MEMBER placeholderText CONSTANT)
    Q_PROPERTY(QColor prompt MEMBER prompt CONSTANT)
    Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QColor errorBackground MEMBER errorBackground CONSTANT)
    Q_PROPERTY(QColor noticeText MEMBER noticeText CONSTANT)
    Q_PROPERTY(QColor noticeBackground MEMBER noticeBackground CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor storyCard MEMBER storyCard CONSTANT)

public:
    // A six-digit value is read as red, green, blue and is fully opaque, so this one is 250, 243,
    // 238.
    QColor background{0xfaf3ee};
    QColor text{0x392a24};
    QColor primaryButton{0x8f402c};
    QColor primaryButtonHover{0x614c43};
    QColor primaryButtonText{0xffffff};
    QColor fieldBorder{0xd1c3bd};
    QColor fieldBackground{0xfcf8f7};
    QColor fieldText{0x332823};
    // Members initialise in declaration order, so fieldText must stay above this line. At 45 %
    // opacity the colour mixes with what lies behind it: over fieldBackground, red becomes 0.45 ×
    // 51 + 0.55 × 252, about 162.
    QColor placeholderText = QColor::fromRgbF(fieldText.redF(), fieldText.greenF(), fieldText.blueF(), 0.45);
    QColor prompt{0xffffff}; ///< the bubble that asks to fill out a field
    QColor errorText{0x963b24};
    QColor errorBackground{0xf4e1d9};
    QColor noticeText{0x5f4236};
    QColor noticeBackground{0xeaddd8};
    QColor divider{0xddd3ce}; ///< also the line under the header
    QColor storyCard{0xf1dfd3};
};

} // namespace style
