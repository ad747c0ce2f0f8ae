// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Durations (ms) and travel distances (px) of the interface's animations.
///
/// Views animate with these values only, so one switch to `still()` stops every animation at once.
struct Motion
{
    Q_GADGET
    QML_VALUE_TYPE(motion)
    /// A newly shown account card fades in and rises into place.
    Q_PROPERTY(int cardEntranceDuration MEMBER cardEntranceDuration CONSTANT)
    Q_PROPERTY(int cardRise MEMBER cardRise CONSTANT)
    /// Buttons change background and rise on hover.
    Q_PROPERTY(int buttonHoverDuration MEMBER buttonHoverDuration CONSTANT)
    Q_PROPERTY(int buttonHoverRise MEMBER buttonHoverRise CONSTANT)
    Q_PROPERTY(int addTileDuration MEMBER addTileDuration CONSTANT)
    Q_PROPERTY(int toggleKnobDuration MEMBER toggleKnobDuration CONSTANT)
    /// Longer than the one-second update, so the bar reads as one continuous movement.
    Q_PROPERTY(int countdownDuration MEMBER countdownDuration CONSTANT)

public:
    int cardEntranceDuration = 400;
    int cardRise = 7;
    int buttonHoverDuration = 150;
    int buttonHoverRise = 1;
    int addTileDuration = 200;
    int toggleKnobDuration = 200;
    int countdownDuration = 900;

    /// @brief No movement at all: every change takes effect at once.
    static constexpr Motion still() { return {0, 0, 0, 0, 0, 0, 0}; }

    bool operator==(const Motion &) const = default;
};

} // namespace style
