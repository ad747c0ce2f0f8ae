// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"

#include <chrono>

namespace vaultserver {

// Returns a stateless callable that reads the system clock afresh on every call, cut to whole
// milliseconds.
Clock systemClock()
{
    return [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
}

} // namespace vaultserver
