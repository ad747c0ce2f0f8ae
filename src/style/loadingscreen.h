// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Measures (px) and colours of the loading screen shown while the session is restored.
struct LoadingScreen
{
    Q_GADGET
    QML_VALUE_TYPE(loadingScreen)
    Q_PROPERTY(int spacing MEMBER spacing CONSTANT)
    Q_PROPERTY(int markSize MEMBER markSize CONSTANT)
    Q_PROPERTY(int lineSize MEMBER lineSize CONSTANT)
    Q_PROPERTY(int smallLineSize MEMBER smallLineSize CONSTANT)
    Q_PROPERTY(int smallLineOffset MEMBER smallLineOffset CONSTANT)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor smallText MEMBER smallText CONSTANT)

public:
    int spacing = 16; ///< between the items of the centred column
    int markSize = 34;
    int lineSize = 13;
    int smallLineSize = 10;
    int smallLineOffset = 12; ///< extra space above the small line
    QColor text{0x6b4f43};
    QColor smallText{0x896c60};
};

} // namespace style
