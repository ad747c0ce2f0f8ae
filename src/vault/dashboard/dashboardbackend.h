// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/dashboardservices.h"

namespace api {
class ApiClient;
}
namespace identity {
class IdentityClient;
}
namespace host {
class DesktopHost;
}

namespace vault {

/// @brief The dashboard's services over the real API client, identity client and clipboard. All three must
/// outlive every dashboard made with it.
class DashboardBackend final : public DashboardServices
{
public:
    DashboardBackend(api::ApiClient &api, identity::IdentityClient &identity, host::DesktopHost &host)
        : m_api(api), m_identity(identity), m_host(host)
    {
    }

    [[nodiscard]] QCoro::Task<core::Result<QJsonValue>> apiRequest(QString path, api::RequestOptions options,
                                                                   api::SessionUser session) override;
    void signOutIdentity() override;
    bool hasPasswordSignIn() const override;
    [[nodiscard]] QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString password) override;
    [[nodiscard]] core::Result<void> copyText(const QString &text) override;

private:
    api::ApiClient &m_api;
    identity::IdentityClient &m_identity;
    host::DesktopHost &m_host;
};

} // namespace vault
