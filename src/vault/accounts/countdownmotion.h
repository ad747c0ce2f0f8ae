// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/rules/timekeeper.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vault {

/// @brief The countdown bars' filled fraction, moved to each new value in a few even steps instead of an
/// animation.
///
/// A running Qt Quick animation redraws the whole window at the display's rate; these steps come from plain
/// timers, so each one redraws only the bars, and between them nothing is drawn. Six steps over 0.9 s still
/// read as one linear movement; the first is taken at once, so that it shares its frame with the new seconds.
class CountdownMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Where the bars are heading, 0 to 1.
    Q_PROPERTY(qreal target READ target WRITE setTarget NOTIFY targetChanged)
    /// How long a move takes, in milliseconds; 0 jumps at once.
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    /// False while reduced motion is asked for or nothing is on screen: every change then jumps.
    Q_PROPERTY(bool animated READ animated WRITE setAnimated NOTIFY animatedChanged)
    /// What the bars show now.
    Q_PROPERTY(qreal fraction READ fraction NOTIFY fractionChanged)

public:
    static constexpr int steps = 6;

    explicit CountdownMotion(QObject *parent = nullptr, Timekeeper &timekeeper = SystemTimekeeper::instance());

    qreal target() const { return m_target; }
    int duration() const { return m_duration; }
    bool animated() const { return m_animated; }
    qreal fraction() const { return m_fraction; }

    void setTarget(qreal target);
    void setDuration(int duration);
    void setAnimated(bool animated);

Q_SIGNALS:
    void targetChanged();
    void durationChanged();
    void animatedChanged();
    void fractionChanged();

private:
    void setFraction(qreal fraction);
    void step(int move, int done);

    Timekeeper &m_timekeeper;
    qreal m_target = 0;
    qreal m_from = 0;
    qreal m_fraction = 0;
    int m_duration = 0;
    bool m_animated = false;
    int m_move = 0; ///< tells the steps of the current move from those of a move that was overtaken
};

} // namespace vault
