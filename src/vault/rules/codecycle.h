// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace vault {

/// @brief Length of one code period: the server's codes change at every full half-minute.
inline constexpr int codePeriodSeconds = 30;

/// @brief Seconds left in the current period of the wall clock: 30 at seconds 0 and 30 of each minute, then
/// 29 down to 1.
/// @param nowMs milliseconds since the Unix epoch
int secondsRemaining(qint64 nowMs);

/// @brief Milliseconds from `nowMs` to the next whole second of the wall clock: 1 to 1000.
qint64 untilNextSecond(qint64 nowMs);

} // namespace vault
