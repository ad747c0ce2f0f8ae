// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"

#include <QString>

namespace vault {

/// @brief Whether the account holds a code that is still valid at `nowMs`: a non-empty code whose expiry lies
/// in the future. Only such a code is shown unmasked and may be copied.
bool hasLiveCode(const api::VaultAccount &account, qint64 nowMs);

/// @brief The code as a card shows it: masked while codes are hidden, otherwise two groups of three digits, or
/// dashes once there is no valid code.
QString codeText(const api::VaultAccount &account, bool hideCodes, qint64 nowMs);

} // namespace vault
