// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace bench {

/// @brief Prints one figure with a goal for scripts/bench to collect, besides a benchmark's own output:
/// FIGURE, name, value, unit, the reference measured in the same run (or "-") and the goal, tab-separated.
void printFigure(const QString &name, double value, const QString &unit, std::optional<double> reference,
                 const QString &goal);

/// @brief Resident memory of a process (this one by default) in MB, or nothing when it cannot be read.
std::optional<double> residentMegabytes(pid_t process = 0);

/// @brief CPU time (user and system) this process has used, in seconds.
double cpuSeconds();

double median(QList<double> values);

/// @brief Runs the event loop for @p milliseconds, so that timers, frames and replies go on meanwhile.
void wait(int milliseconds);

} // namespace bench
