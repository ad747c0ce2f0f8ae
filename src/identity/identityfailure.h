// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/apperror.h"

#include <QString>

namespace identity {

/// @brief The code of an identity request that got no usable answer (no connection, a time-out, a body
/// that is not JSON).
inline constexpr char networkRequestFailed[] = "auth/network-request-failed";

/// @brief A failure worded the way the identity library words it: "Firebase: " + the service's detail
/// (or "Error" without one) + " (" + code + ").". `code` carries the "auth/…" code.
core::AppError identityFailure(const QString &code, const QString &detail = {});

/// @brief The failure the identity library reports for the service's error text, such as "EMAIL_EXISTS" or
/// "WEAK_PASSWORD : Password should be at least 6 characters".
core::AppError identityFailureFromServer(const QString &serverMessage);

} // namespace identity
