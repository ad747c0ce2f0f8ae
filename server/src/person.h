// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace vaultserver {

/// @brief The signed-in person as the identity service vouches for them.
struct Person
{
    std::string uid;
    std::string email; ///< lower case; grants name people by this address
    bool emailVerified = false;
};

} // namespace vaultserver
