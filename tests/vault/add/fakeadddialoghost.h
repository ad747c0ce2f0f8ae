// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/add/adddialoghost.h"

#include <QCoroSignal>
#include <QList>
#include <QObject>
#include <QStringList>

namespace testsupport {

/// @brief Stands in for the dashboard: records what was added, the toasts and the closing, answers what the test
/// set, and can hold the answer back.
class FakeAddDialogHost final : public vault::AddDialogHost
{
public:
    QList<api::NewAccount> added;
    core::Result<void> answer;
    QList<api::VaultAccount> vault;
    int reloads = 0;
    bool hold = false;
    QStringList toasts;
    int closes = 0;

    QCoro::Task<core::Result<void>> addAccount(api::NewAccount account) override
    {
        added.append(account);
        if (hold)
            co_await qCoro(&m_gate, &QObject::objectNameChanged);
        co_return answer;
    }

    QCoro::Task<core::Result<void>> sendAccount(api::NewAccount account) override
    {
        return addAccount(std::move(account));
    }

    QCoro::Task<void> reloadVault() override
    {
        ++reloads;
        co_return;
    }

    QList<api::VaultAccount> vaultAccounts() const override { return vault; }

    void showToast(const QString &text) override { toasts.append(text); }
    void closeDialog() override { ++closes; }

    void release() { m_gate.setObjectName(m_gate.objectName() + QLatin1Char('+')); }

private:
    QObject m_gate;
};

} // namespace testsupport
