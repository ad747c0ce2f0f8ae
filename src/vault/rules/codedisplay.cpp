// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/rules/codedisplay.h"

namespace vault {

// Picks the text for an account's code; codeText relies on hasLiveCode before it reads the
// optional.
bool hasLiveCode(const api::VaultAccount &account, qint64 nowMs)
{
    return account.code && !account.code->isEmpty() && account.expiresAt > nowMs;
}

QString codeText(const api::VaultAccount &account, bool hideCodes, qint64 nowMs)
{
    // Tested first, so the mask looks the same with or without a valid code.
    if (hideCodes)
        return QStringLiteral("••• •••");
    if (!hasLiveCode(account, nowMs))
        return QStringLiteral("— — —");
    return account.code->left(3) + QLatin1Char(' ') + account.code->mid(3);
}

} // namespace vault
