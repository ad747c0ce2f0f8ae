// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace core {

/// @brief Whether `address` is a valid e-mail address by the rule browsers apply to e-mail fields (the HTML
/// "valid e-mail address"). The address is taken as it is: trim it first where the field would.
bool isValidEmailAddress(const QString &address);

} // namespace core
