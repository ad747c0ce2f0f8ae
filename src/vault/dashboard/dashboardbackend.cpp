// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/dashboard/dashboardbackend.h"

#include "api/apiclient.h"
#include "host/desktophost.h"
#include "identity/identityclient.h"

namespace vault {

// Forwards the dashboard's requests to the API client, identity client or host it borrows by
// reference, keeping no state and handing results back unchanged.
QCoro::Task<core::Result<QJsonValue>> DashboardBackend::apiRequest(QString path, api::RequestOptions options,
                                                                   api::SessionUser session)
{
    // The parameters are taken by value, so the coroutine frame owns them and can move them on.
    co_return co_await m_api.apiRequest(std::move(path), std::move(options), std::move(session));
}

void DashboardBackend::signOutIdentity()
{
    m_identity.signOutIdentity();
}

bool DashboardBackend::hasPasswordSignIn() const
{
    return m_identity.hasPasswordSignIn();
}

QCoro::Task<core::Result<void>> DashboardBackend::reauthenticateWithPassword(QString password)
{
    // A failure comes back as a value, which lets deleteOwnAccount stop before its delete request.
    co_return co_await m_identity.reauthenticateWithPassword(std::move(password));
}

core::Result<void> DashboardBackend::copyText(const QString &text)
{
    // Answers synchronously, so copyCode marks an account copied only after the write succeeded.
    return m_host.copyText(text);
}

} // namespace vault
