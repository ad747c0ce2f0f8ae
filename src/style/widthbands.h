// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Window widths (px) at which the layouts change. "From" bounds include their width (`width >=`),
/// "up to" bounds include theirs too (`width <=`).
struct WidthBands
{
    Q_GADGET
    QML_VALUE_TYPE(widthBands)
    Q_PROPERTY(int windowMinimum MEMBER windowMinimum CONSTANT)
    Q_PROPERTY(int wideFrom MEMBER wideFrom CONSTANT)
    Q_PROPERTY(int threeColumnsFrom MEMBER threeColumnsFrom CONSTANT)
    Q_PROPERTY(int compactUpTo MEMBER compactUpTo CONSTANT)
    Q_PROPERTY(int narrowUpTo MEMBER narrowUpTo CONSTANT)
    Q_PROPERTY(int singleColumnUpTo MEMBER singleColumnUpTo CONSTANT)
    Q_PROPERTY(int signInEqualColumnsUpTo MEMBER signInEqualColumnsUpTo CONSTANT)

public:
    int windowMinimum = 850;           ///< no band below this ever applies in the desktop window
    int wideFrom = 1650;               ///< dashboard: wider rail and column gap, three account columns
    int threeColumnsFrom = 1250;       ///< dashboard: three account columns, the add tile as a full-width strip
    int compactUpTo = 1150;            ///< dashboard: tighter paddings, narrower rail, tabs above the search field
    int narrowUpTo = 1000;             ///< dashboard: secondary row and footer items hidden
    int singleColumnUpTo = 900;        ///< dashboard: the rail moves below the content
    int signInEqualColumnsUpTo = 1000; ///< sign-in: story card and form column share the width equally
};

} // namespace style
