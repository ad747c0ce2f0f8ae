// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Pixel sizes of the signed-in client's text that takes its family and weight from its own view rather
/// than a whole font of the type scale.
struct TextSizes
{
    Q_GADGET
    QML_VALUE_TYPE(textSizes)
    Q_PROPERTY(int tiny MEMBER tiny CONSTANT)
    Q_PROPERTY(int small MEMBER small CONSTANT)
    Q_PROPERTY(int note MEMBER note CONSTANT)
    Q_PROPERTY(int detail MEMBER detail CONSTANT)
    Q_PROPERTY(int running MEMBER running CONSTANT)
    Q_PROPERTY(int initials MEMBER initials CONSTANT)
    Q_PROPERTY(int banner MEMBER banner CONSTANT)

public:
    int tiny = 8;      ///< a code's caption, a sharer's initials, the count on a filter tab
    int small = 9;     ///< a code's error, the search shortcut hint, counts and dock badges
    int note = 10;     ///< notes under figures, the dock's labels, the page's footer line
    int detail = 11;   ///< an account's login under its name
    int running = 12;  ///< search text and the dialogs' running text
    int initials = 15; ///< the person's initials in the top bar
    int banner = 16;   ///< the team banner's title
};

} // namespace style
