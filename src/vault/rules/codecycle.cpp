// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/codecycle.h"

namespace vault {

int secondsRemaining(qint64 nowMs)
{
    // Whole seconds, rounded down also before 1970, so the countdown never runs backwards across zero.
    const qint64 seconds = nowMs >= 0 ? nowMs / 1000 : (nowMs - 999) / 1000;
    const qint64 intoPeriod = ((seconds % codePeriodSeconds) + codePeriodSeconds) % codePeriodSeconds;
    return codePeriodSeconds - static_cast<int>(intoPeriod);
}

qint64 untilNextSecond(qint64 nowMs)
{
    return 1000 - ((nowMs % 1000) + 1000) % 1000;
}

} // namespace vault
