// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/accounts/countdownmotion.h"

namespace vault {

CountdownMotion::CountdownMotion(QObject *parent, Timekeeper &timekeeper) : QObject(parent), m_timekeeper(timekeeper) {}

void CountdownMotion::setTarget(qreal target)
{
    if (m_target == target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
    const int move = ++m_move;
    if (!m_animated || m_duration <= 0) {
        setFraction(target);
        return;
    }
    m_from = m_fraction;
    // The first step comes at once, in the frame that draws the new seconds beside the bar; the last at the
    // end of the duration.
    step(move, 1);
}

void CountdownMotion::setDuration(int duration)
{
    if (m_duration == duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

void CountdownMotion::setAnimated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    Q_EMIT animatedChanged();
    if (!animated) {
        ++m_move;
        setFraction(m_target);
    }
}

void CountdownMotion::setFraction(qreal fraction)
{
    if (m_fraction == fraction)
        return;
    m_fraction = fraction;
    Q_EMIT fractionChanged();
}

void CountdownMotion::step(int move, int done)
{
    if (move != m_move)
        return;
    setFraction(done == steps ? m_target : m_from + (m_target - m_from) * done / steps);
    if (done == steps)
        return;
    m_timekeeper.after(std::chrono::milliseconds(m_duration / (steps - 1)), this,
                       [this, move, done] { step(move, done + 1); });
}

} // namespace vault
