// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace bench {

struct FirstFrame
{
    double milliseconds = 0;      ///< from starting the process until it reported its first frame
    double residentMegabytes = 0; ///< the process's resident memory right then
};

/// @brief Starts `program` in `environment` with the orvane.startup category on, waits for its
/// "first frame of the interface" line, measures, and ends the process. Nothing when it did not get there.
std::optional<FirstFrame> timeFirstFrame(const QString &program, QProcessEnvironment environment,
                                         int timeoutMilliseconds = 30'000);

} // namespace bench
