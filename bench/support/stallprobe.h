// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace bench {

/// @brief The longest gap between turns of the event loop while it runs, seen by a timer due every millisecond:
/// a stall longer than a frame (16 ms) would have dropped one.
class StallProbe
{
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.nsecsElapsed() / 1e6);
            m_sinceLast.restart();
        });
        m_sinceLast.start();
        m_timer.start();
    }

    /// The longest gap so far, including the one still open.
    double longest() const { return std::max(m_longest, m_sinceLast.nsecsElapsed() / 1e6); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    double m_longest = 0;
};

} // namespace bench
