// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Colours of the signed-in client: the dashboard, its pages, dialogs and toast.
struct DashboardPalette
{
    Q_GADGET
    QML_VALUE_TYPE(dashboardPalette)
    Q_PROPERTY(QColor text MEMBER text CONSTANT)
    Q_PROPERTY(QColor mutedText MEMBER mutedText CONSTANT)
    Q_PROPERTY(QColor rootBackground MEMBER rootBackground CONSTANT)
    Q_PROPERTY(QColor mainArea MEMBER mainArea CONSTANT)
    Q_PROPERTY(QColor topBar MEMBER topBar CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor hairline MEMBER hairline CONSTANT)
    Q_PROPERTY(QColor primaryButton MEMBER primaryButton CONSTANT)
    Q_PROPERTY(QColor primaryButtonText MEMBER primaryButtonText CONSTANT)
    Q_PROPERTY(QColor secondaryButton MEMBER secondaryButton CONSTANT)
    Q_PROPERTY(QColor secondaryButtonBorder MEMBER secondaryButtonBorder CONSTANT)
    Q_PROPERTY(QColor dangerButton MEMBER dangerButton CONSTANT)
    Q_PROPERTY(QColor dangerButtonText MEMBER dangerButtonText CONSTANT)
    Q_PROPERTY(QColor dockLabel MEMBER dockLabel CONSTANT)
    Q_PROPERTY(QColor dockHoverWash MEMBER dockHoverWash CONSTANT)
    Q_PROPERTY(QColor dockHoverText MEMBER dockHoverText CONSTANT)
    Q_PROPERTY(QColor currentPageUnderline MEMBER currentPageUnderline CONSTANT)
    Q_PROPERTY(QColor dockBadge MEMBER dockBadge CONSTANT)
    Q_PROPERTY(QColor dockBadgeText MEMBER dockBadgeText CONSTANT)
    Q_PROPERTY(QColor errorBackground MEMBER errorBackground CONSTANT)
    Q_PROPERTY(QColor errorBorder MEMBER errorBorder CONSTANT)
    Q_PROPERTY(QColor errorText MEMBER errorText CONSTANT)
    Q_PROPERTY(QColor toast MEMBER toast CONSTANT)
    Q_PROPERTY(QColor toastText MEMBER toastText CONSTANT)
    Q_PROPERTY(QColor toastIcon MEMBER toastIcon CONSTANT)
    Q_PROPERTY(QColor dialog MEMBER dialog CONSTANT)
    Q_PROPERTY(QColor dialogBorder MEMBER dialogBorder CONSTANT)
    Q_PROPERTY(QColor dialogBackdrop MEMBER dialogBackdrop CONSTANT)
    Q_PROPERTY(QColor dialogSymbolTile MEMBER dialogSymbolTile CONSTANT)
    Q_PROPERTY(QColor dialogFieldBorder MEMBER dialogFieldBorder CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder CONSTANT)
    Q_PROPERTY(QColor codePanel MEMBER codePanel CONSTANT)
    Q_PROPERTY(QColor codePanelBorder MEMBER codePanelBorder CONSTANT)
    Q_PROPERTY(QColor codeDigits MEMBER codeDigits CONSTANT)
    Q_PROPERTY(QColor codeSelection MEMBER codeSelection CONSTANT)
    Q_PROPERTY(QColor countdownTrack MEMBER countdownTrack CONSTANT)
    Q_PROPERTY(QColor countdownFill MEMBER countdownFill CONSTANT)
    Q_PROPERTY(QColor chip MEMBER chip CONSTANT)
    Q_PROPERTY(QColor chipText MEMBER chipText CONSTANT)
    Q_PROPERTY(QColor personalChip MEMBER personalChip CONSTANT)
    Q_PROPERTY(QColor personalChipText MEMBER personalChipText CONSTANT)
    Q_PROPERTY(QColor pendingNotice MEMBER pendingNotice CONSTANT)
    Q_PROPERTY(QColor pendingNoticeText MEMBER pendingNoticeText CONSTANT)
    Q_PROPERTY(QColor tabGroup MEMBER tabGroup CONSTANT)
    Q_PROPERTY(QColor selectedTab MEMBER selectedTab CONSTANT)
    Q_PROPERTY(QColor selectedTabText MEMBER selectedTabText CONSTANT)
    Q_PROPERTY(QColor selectedTabCount MEMBER selectedTabCount CONSTANT)
    Q_PROPERTY(QColor statusDot MEMBER statusDot CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT)
    Q_PROPERTY(QColor cameraOverlay MEMBER cameraOverlay CONSTANT)
    Q_PROPERTY(QColor cameraOverlayShadow MEMBER cameraOverlayShadow CONSTANT)
    Q_PROPERTY(QColor searchField MEMBER searchField CONSTANT)
    Q_PROPERTY(QColor toggleOff MEMBER toggleOff CONSTANT)
    Q_PROPERTY(QColor toggleKnob MEMBER toggleKnob CONSTANT)
    Q_PROPERTY(QColor railDivider MEMBER railDivider CONSTANT)
    Q_PROPERTY(QColor stackedRailDivider MEMBER stackedRailDivider CONSTANT)
    Q_PROPERTY(QColor activityBadge MEMBER activityBadge CONSTANT)
    Q_PROPERTY(QColor activityBadgeIcon MEMBER activityBadgeIcon CONSTANT)
    Q_PROPERTY(QVariantList personAvatarFills MEMBER personAvatarFills CONSTANT)
    Q_PROPERTY(QVariantList personAvatarInks MEMBER personAvatarInks CONSTANT)
    Q_PROPERTY(QVariantList memberAvatarFills MEMBER memberAvatarFills CONSTANT)

public:
    QColor text{0x392a24};
    QColor mutedText{0x7d8576};
    QColor rootBackground{0xfaf3ee}; ///< also the window's own colour
    QColor mainArea{0xffffff};       ///< behind the top bar and the body
    QColor topBar{0xfffaf6};
    QColor accent{0xa6543a}; ///< dock, links, switched-on toggles, the dialog symbol
    QColor hairline{0xe9e1de};
    QColor primaryButton{0x9c462f}; ///< also the logo tile
    QColor primaryButtonText{0xffffff};
    QColor secondaryButton{0xffffff};
    QColor secondaryButtonBorder{0xede5e2};
    QColor dangerButton{0xfff0f1};
    QColor dangerButtonText{0xbd4d57};
    QColor dockLabel{0xf3ded5};
    QColor dockHoverWash{255, 255, 255, 0x16}; ///< behind the hovered and the current dock button
    QColor dockHoverText{0xffffff};
    QColor currentPageUnderline{0xebc8b9}; ///< 2 px along the current dock button's bottom inside edge
    QColor dockBadge{0xfffaf6};
    QColor dockBadgeText{0x8f402c};
    QColor errorBackground{0xfff0f0};
    QColor errorBorder{0xf5d4d4};
    QColor errorText{0xb95858};
    QColor toast{0x453630};
    QColor toastText{0xffffff};
    QColor toastIcon{0xd0beb6};
    QColor dialog{0xffffff};
    QColor dialogBorder{0xf4ebe7};
    QColor dialogBackdrop{0x35, 0x26, 0x20, 0x60}; ///< over a 5 px blur of what lies behind
    QColor dialogSymbolTile{0xf3e1d6};
    QColor dialogFieldBorder{0xede5e2};
    QColor card{0xffffff};
    QColor cardBorder{0xefe7e2};
    QColor codePanel{0xfdfaf9};
    QColor codePanelBorder{0xf6f1ef};
    QColor codeDigits{0x6c5145};
    QColor codeSelection{0xf0d9cf}; ///< behind the characters picked out of a code, the digits still legible on it
    QColor countdownTrack{0xf6eae5};
    QColor countdownFill{0x977668};
    QColor chip{0xfaf4f1};
    QColor chipText{0xbfa093};
    QColor personalChip{0xfaf5eb};
    QColor personalChipText{0xb29570};
    QColor pendingNotice{0xfaf0e9};
    QColor pendingNoticeText{0x8f402c};
    QColor tabGroup{0xfaf6f4};
    QColor selectedTab{0xf3eae6};
    QColor selectedTabText{0x6d4c3e};
    QColor selectedTabCount{0xe6d6ce}; ///< the count's chip on the selected tab, a darker step of its tone
    QColor statusDot{0x6f9a6a};        ///< the green dot before "Protected" and the refresh note
    QColor onAccent{0xffffff};         ///< symbols on the accent and on filled tiles: add, ticks, the dock mark
    QColor cameraOverlay{0xffffff};    ///< the frame and the hint over the camera's picture
    QColor cameraOverlayShadow{0, 0, 0, 0x60};
    QColor searchField{0xffffff};
    QColor toggleOff{0xdddddd}; ///< switched on, a toggle takes the accent
    QColor toggleKnob{0xffffff};
    QColor railDivider{0xf3ece8};
    QColor stackedRailDivider{0xf0e8e4}; ///< above the rail once it moves below the content
    QColor activityBadge{0xeeebf7};      ///< the lavender badge behind an activity's symbol
    QColor activityBadgeIcon{0x7a6aa8};
    /// The rail's people take these in turn by their place: background and letters.
    QVariantList personAvatarFills{QColor(0xe8d9d1), QColor(0xe6ddd9), QColor(0xede1dc)};
    QVariantList personAvatarInks{QColor(0x967560), QColor(0xa08377), QColor(0xb49689)};
    /// The first three people an account is shared with, on its card, take these in turn.
    QVariantList memberAvatarFills{QColor(0xf1d9cd), QColor(0xe6dccb), QColor(0xe3d6df)};
};

} // namespace style
