// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace identity {

/// @brief The signed-in person as the identity service knows them, at the time of a session lookup.
struct IdentitySession
{
    QString token; ///< the ID token current at the lookup (newly issued when it was asked to refresh)
    QString uid;   ///< the identity user's id
    QString email; ///< lower-cased
    bool emailVerified = false;
    std::optional<bool> verificationSent; ///< only on the result of a sign-in or a registration

    bool operator==(const IdentitySession &) const = default;
};

} // namespace identity
