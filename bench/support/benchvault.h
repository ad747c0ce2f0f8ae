// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/dashboardservices.h"

namespace bench {

/// @brief A vault answered inside the process, so that a benchmark measures the client and not a network.
/// Every code runs to the end of the current 30-second period.
class BenchVault final : public vault::DashboardServices
{
public:
    enum class Mix {
        /// The person's own accounts; every fifth shared with one member.
        Own,
        /// Half shared with the person by others, half their own with three members and a credential request.
        HalfShared,
    };

    BenchVault(int accounts, Mix mix) : m_accounts(accounts), m_mix(mix) {}

    /// While set, the third account has another name.
    bool renamed = false;
    /// Each code follows the clock, a new one every period; when unset a code stays the same all along.
    bool codesFollowClock = true;
    /// How many times a credentials panel asked for its account's credentials.
    int credentialLoads = 0;

    QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions, api::SessionUser) override;
    void signOutIdentity() override {}
    bool hasPasswordSignIn() const override { return false; }
    QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString) override { co_return {}; }
    core::Result<void> copyText(const QString &) override { return {}; }

    /// @brief The person the benchmarks sign in as.
    static api::SessionUser person();

private:
    QJsonValue accountList() const;

    int m_accounts;
    Mix m_mix;
};

} // namespace bench
