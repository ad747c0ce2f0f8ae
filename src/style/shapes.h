// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Corner radii, paddings and sizes (px) of the recurring elements. Fractions are of the window.
struct Shapes
{
    // Gathers the recurring elements' measures in one value that QML reads through the properties
    // above the fields. Whole pixels are `int`; the `qreal` fields are factors between 0 and 1,
    // namely an opacity and two shares of the window. Several numbers depend on each other, such
    // as the toggle's and the tab group's, but nothing computes or checks this, so change them
    // together.
    Q_GADGET
    QML_VALUE_TYPE(shapes)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int buttonPaddingVertical MEMBER buttonPaddingVertical CONSTANT)
    Q_PROPERTY(int buttonPaddingHorizontal MEMBER buttonPaddingHorizontal CONSTANT)
    Q_PROPERTY(int buttonIconSpacing MEMBER buttonIconSpacing CONSTANT)
    Q_PROPERTY(qreal disabledOpacity MEMBER disabledOpacity CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(int codePanelRadius MEMBER codePanelRadius CONSTANT)
    Q_PROPERTY(int countdownBarHeight MEMBER countdownBarHeight CONSTANT)
    Q_PROPERTY(int countdownBarRadius MEMBER countdownBarRadius CONSTANT)
    Q_PROPERTY(int countdownSecondsSize MEMBER countdownSecondsSize CONSTANT)
    Q_PROPERTY(int dialogRadius MEMBER dialogRadius CONSTANT)
    Q_PROPERTY(int dialogPadding MEMBER dialogPadding CONSTANT)
    Q_PROPERTY(int dialogWidth MEMBER dialogWidth CONSTANT)
    Q_PROPERTY(int dialogWideWidth MEMBER dialogWideWidth CONSTANT)
    Q_PROPERTY(qreal dialogMaxHeight MEMBER dialogMaxHeight CONSTANT)
    Q_PROPERTY(int dialogSymbolTileSize MEMBER dialogSymbolTileSize CONSTANT)
    Q_PROPERTY(int dialogSymbolTileRadius MEMBER dialogSymbolTileRadius CONSTANT)
    Q_PROPERTY(int dialogFieldTextSize MEMBER dialogFieldTextSize CONSTANT)
    Q_PROPERTY(int dialogFieldPadding MEMBER dialogFieldPadding CONSTANT)
    Q_PROPERTY(int dialogFieldRadius MEMBER dialogFieldRadius CONSTANT)
    Q_PROPERTY(int dialogBackdropBlur MEMBER dialogBackdropBlur CONSTANT)
    Q_PROPERTY(int dialogBackdropMargin MEMBER dialogBackdropMargin CONSTANT)
    Q_PROPERTY(int toastRadius MEMBER toastRadius CONSTANT)
    Q_PROPERTY(int toastPaddingVertical MEMBER toastPaddingVertical CONSTANT)
    Q_PROPERTY(int toastPaddingHorizontal MEMBER toastPaddingHorizontal CONSTANT)
    Q_PROPERTY(int toastTextSize MEMBER toastTextSize CONSTANT)
    Q_PROPERTY(qreal toastMaxWidth MEMBER toastMaxWidth CONSTANT)
    Q_PROPERTY(int toastBottomOffset MEMBER toastBottomOffset CONSTANT)
    Q_PROPERTY(int tabGroupRadius MEMBER tabGroupRadius CONSTANT)
    Q_PROPERTY(int tabGroupPadding MEMBER tabGroupPadding CONSTANT)
    Q_PROPERTY(int tabGroupSpacing MEMBER tabGroupSpacing CONSTANT)
    Q_PROPERTY(int tabRadius MEMBER tabRadius CONSTANT)
    Q_PROPERTY(int tabPaddingVertical MEMBER tabPaddingVertical CONSTANT)
    Q_PROPERTY(int tabPaddingHorizontal MEMBER tabPaddingHorizontal CONSTANT)
    Q_PROPERTY(int tabTextSize MEMBER tabTextSize CONSTANT)
    Q_PROPERTY(int searchFieldRadius MEMBER searchFieldRadius CONSTANT)
    Q_PROPERTY(int searchFieldPaddingVertical MEMBER searchFieldPaddingVertical CONSTANT)
    Q_PROPERTY(int searchFieldPaddingHorizontal MEMBER searchFieldPaddingHorizontal CONSTANT)
    Q_PROPERTY(int searchFieldMinWidth MEMBER searchFieldMinWidth CONSTANT)
    Q_PROPERTY(int searchFieldMaxWidth MEMBER searchFieldMaxWidth CONSTANT)
    Q_PROPERTY(int toggleWidth MEMBER toggleWidth CONSTANT)
    Q_PROPERTY(int toggleHeight MEMBER toggleHeight CONSTANT)
    Q_PROPERTY(int toggleRadius MEMBER toggleRadius CONSTANT)
    Q_PROPERTY(int toggleKnobSize MEMBER toggleKnobSize CONSTANT)
    Q_PROPERTY(int toggleKnobTravel MEMBER toggleKnobTravel CONSTANT)
    Q_PROPERTY(int railAvatarSize MEMBER railAvatarSize CONSTANT)
    Q_PROPERTY(int railAvatarRadius MEMBER railAvatarRadius CONSTANT)
    Q_PROPERTY(int topBarAvatarSize MEMBER topBarAvatarSize CONSTANT)

public:
    int buttonRadius = 7;
    int buttonPaddingVertical = 11;
    int buttonPaddingHorizontal = 15;
    int buttonIconSpacing = 8;
    // Multiplies the alpha of what is drawn instead of choosing other colours, so a disabled
    // element needs no palette entries of its own.
    qreal disabledOpacity = 0.6;
    int cardRadius = 16;
    int codePanelRadius = 10;
    int countdownBarHeight = 3;
    // More than half of the 3 px height, so the bar's ends are fully round; a thicker bar needs a
    // larger radius to keep them so.
    int countdownBarRadius = 2;
    int countdownSecondsSize = 8;
    int dialogRadius = 16;
    int dialogPadding = 32;
    // With `dialogPadding` on both sides, 470 - 2 * 32 leaves 406 px for the content.
    int dialogWidth = 470;     ///< at most
    int dialogWideWidth = 620; ///< at most, for the sharing form
    // A share of the window's height: 720 px in a window 800 px high.
    qreal dialogMaxHeight = 0.9;
    int dialogSymbolTileSize = 48;
    int dialogSymbolTileRadius = 13;
    int dialogFieldTextSize = 12;
    int dialogFieldPadding = 12;
    int dialogFieldRadius = 7;
    // The comment on `DashboardPalette::dialogBackdrop` also names this 5 px, so keep the two in
    // step.
    int dialogBackdropBlur = 5;
    // Counts on both sides, so the full 470 px width needs a window of at least 518 px, and the
    // wide form's 620 px needs 668 px.
    int dialogBackdropMargin = 24; ///< kept free around a dialog
    int toastRadius = 9;
    int toastPaddingVertical = 14;
    int toastPaddingHorizontal = 20;
    int toastTextSize = 12;
    // A share of the window's width: at 1000 px a toast may grow to 900 px before its text has to
    // wrap or be cut.
    qreal toastMaxWidth = 0.9;
    // A fixed distance that does not follow the dock's size, so a taller dock needs a larger value
    // here.
    int toastBottomOffset = 116; ///< clear of the dock
    // The tab's radius plus the group's padding, 18 + 4, which makes the inner and outer curves
    // run parallel. Changing any of the three breaks the even rim around a tab at the ends.
    int tabGroupRadius = 22;
    int tabGroupPadding = 4;
    int tabGroupSpacing = 2;
    int tabRadius = 18;
    int tabPaddingVertical = 9;
    int tabPaddingHorizontal = 13;
    int tabTextSize = 10;
    int searchFieldRadius = 20;
    int searchFieldPaddingVertical = 11;
    int searchFieldPaddingHorizontal = 14;
    int searchFieldMinWidth = 150;
    int searchFieldMaxWidth = 260;
    int toggleWidth = 36;
    int toggleHeight = 22;
    // Above half the 22 px height, so Qt Quick's Rectangle limits it to 11 px and draws a pill
    // shape.
    int toggleRadius = 20;
    int toggleKnobSize = 16;
    // Follows from the sizes above: the knob leaves (22 - 16) / 2 = 3 px free above and below, and
    // with the same gap at each end it can move 36 - 16 - 2 * 3 = 14 px. Changing the width,
    // height or knob size alone leaves the knob off centre or too near an end.
    int toggleKnobTravel = 14;
    int railAvatarSize = 42;
    int railAvatarRadius = 12;
    int topBarAvatarSize = 44;
};

} // namespace style
