// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace core {

/// @brief Whether `address` is a valid e-mail address by the rule browsers apply to e-mail fields (the HTML
/// "valid e-mail address"). The address is taken as it is: trim it first where the field would.
bool isValidEmailAddress(const QString &address);

/// @brief What a browser says of an e-mail field that holds `typed` when its form is sent: the prompt to show
/// beside the field, or an empty string when the address, trimmed as the field trims it, is valid.
QString emailFieldPrompt(const QString &typed);

} // namespace core
