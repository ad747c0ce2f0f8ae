// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vaultserver {

/// @brief The signed-in person as the identity service vouches for them.
struct Person
{
    std::string uid;
    std::string email; ///< lower case; grants name people by this address
    bool emailVerified = false;
    /// The mark of their latest account deletion that the vault had noted when this request's token was
    /// checked (RemovedPeople), if any: a different one means the account was deleted while the request was
    /// under way, and what it would add must not land.
    std::optional<std::int64_t> removalSeen = std::nullopt;
};

} // namespace vaultserver
