// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vaultserver {

/// @brief 128 random bits as 32 lower-case hex digits: unguessable, and safe in a URL path unescaped.
std::string randomId();

} // namespace vaultserver
