// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/newaccount.h"
#include "api/vaultaccount.h"
#include "core/result.h"

#include <QCoroTask>
#include <QString>

namespace vault {

/// @brief What the add dialog needs from the dashboard that opened it.
class AddDialogHost
{
public:
    virtual ~AddDialogHost() = default;

    /// @brief Sends the add request with `account` through the dashboard's request wrapper and, when it
    /// succeeded, reloads the vault. Fails with the server's or the API client's error.
    [[nodiscard]] virtual QCoro::Task<core::Result<void>> addAccount(api::NewAccount account) = 0;
    /// @brief Sends the add request alone, for an import that reloads the vault once at its end.
    [[nodiscard]] virtual QCoro::Task<core::Result<void>> sendAccount(api::NewAccount account) = 0;
    virtual QCoro::Task<void> reloadVault() = 0;
    /// @brief The accounts the vault holds as last loaded, to recognise one being added again.
    virtual QList<api::VaultAccount> vaultAccounts() const = 0;
    virtual void showToast(const QString &text) = 0;
    virtual void closeDialog() = 0;
};

} // namespace vault
