// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/newaccount.h"
#include "core/result.h"
#include "vault/setup/setupform.h"

#include <QString>

namespace vault {

using api::NewAccount;

/// @brief Checks the setup texts through which accounts enter the vault, before anything reaches the server.
///
/// Each check is a pure function that stops at the first broken rule with the one sentence the person
/// sees. Lengths are UTF-16 code units, the measure of the add dialog's fields.
class SetupValidation
{
public:
    static constexpr qsizetype maxNameLength = 60;
    static constexpr qsizetype maxLoginLength = 255;
    static constexpr qsizetype maxUriLength = 4096;

    /// @brief The Base32 key in upper case without white space, hyphens or "=" padding.
    [[nodiscard]] static core::Result<QString> validateSetupKey(const QString &text);

    /// @brief The account an otpauth URI describes, for the person to review: name, login and secret may be
    /// empty, the category is "Work".
    [[nodiscard]] static core::Result<NewAccount> parseSetupUri(const QString &text);

    /// @brief The account to send for what the person typed into the add dialog.
    [[nodiscard]] static core::Result<NewAccount> normaliseManualEntry(const SetupForm &form);
};

} // namespace vault
