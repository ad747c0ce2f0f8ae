// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace vaultserver {

/// @brief Milliseconds since the Unix epoch. Everything that depends on time takes one, so tests pin it.
using Clock = std::function<std::int64_t()>;

/// @brief The wall clock.
Clock systemClock();

} // namespace vaultserver
