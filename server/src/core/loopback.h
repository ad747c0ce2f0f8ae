// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace vaultserver {

/// @brief Whether @p host names this machine's loopback interface and nothing else: "localhost", an IPv4
/// address of 127.0.0.0/8 in dotted-decimal form, or ::1 (with or without the brackets of a URL). A name
/// that merely begins like one, such as 127.example.com, is not.
bool isLoopbackHost(std::string_view host);

} // namespace vaultserver
