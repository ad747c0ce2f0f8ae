// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace api {

/// @brief What a member of a shared account may see.
enum class AccessLevel {
    Tokens, ///< the codes only
    Both,   ///< the codes and the stored credentials
};

/// @brief The level's name on the wire: "tokens" or "both".
inline QString accessLevelName(AccessLevel level)
{
    return level == AccessLevel::Both ? QStringLiteral("both") : QStringLiteral("tokens");
}

} // namespace api
