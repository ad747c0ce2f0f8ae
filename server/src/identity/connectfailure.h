// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vaultserver {

/// @brief Why a TCP connection to @p host and @p port cannot be made, in the operator's words
/// ("connection refused", "the host name does not resolve", …), found by trying once more: the HTTP
/// library says only that connecting failed.
std::string connectFailure(const std::string &host, int port);

} // namespace vaultserver
