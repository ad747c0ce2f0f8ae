// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every end-to-end run of the interface shares: the services it runs against, the look it draws with,
// and reading the vault it ends up with.

#include "authemulator.h"
#include "localvaultserver.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "vault/dashboard/dashboardstate.h"

#include <optional>

namespace testsupport {

/// The password of every person the end-to-end runs make.
inline const QString endToEndPassword = QStringLiteral("correct-horse");

/// @brief Starts the local vault server against the running Auth emulator and sets the interface up as
/// start-up does, with motion off so that what a test waits for appears at once. False when a service is
/// missing.
inline bool startEndToEnd(LocalVaultServer &vault)
{
    if (authEmulatorOrigin().isEmpty() || !vault.start())
        return false;
    style::registerFonts();
    style::Theme::instance()->setReducedMotion(true);
    return true;
}

/// @brief The account of that name in a list.
inline std::optional<api::VaultAccount> accountNamed(const QList<api::VaultAccount> &accounts, const QString &name)
{
    for (const api::VaultAccount &account : accounts) {
        if (account.name == name)
            return account;
    }
    return std::nullopt;
}

/// @brief The loaded account of that name, as the dashboard holds it.
inline std::optional<api::VaultAccount> accountNamed(const vault::DashboardState &state, const QString &name)
{
    return accountNamed(state.accounts(), name);
}

} // namespace testsupport
