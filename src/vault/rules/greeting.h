// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vault {

/// @brief The name the top bar greets: the address's part before "@", cut at its first "." or "_", in the
/// letter case it was written in.
QString firstName(const QString &email);

/// @brief "morning" before 12, "afternoon" before 18, otherwise "evening".
QString partOfDay(int localHour);

/// @brief "Good " + part of day + ", " + first name + ".".
QString greeting(const QString &email, int localHour);

/// @brief The top bar's avatar: the address's first two characters in upper case.
QString avatarInitials(const QString &email);

} // namespace vault
