// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/apiclient.h"
#include "core/buildsettings.h"
#include "frame/routeframe.h"
#include "host/networkaccess.h"
#include "identity/identityclient.h"
#include "signin/signinbackend.h"
#include "vault/dashboard/dashboardbackend.h"

#include <QStringList>

namespace frame {

/// @brief The route frame over the real services: the allow-listed network, the identity client, the API
/// client, the sign-in page's backend and the dashboard's, all built from one set of settings. Start-up and
/// the interface tests build the frame the same way, so what the tests drive is what a person gets.
class ConnectedFrame
{
public:
    /// How long a request to either service may go without progress before it fails.
    static constexpr std::chrono::milliseconds defaultRequestTimeLimit = api::ApiClient::defaultStallLimit;

    /// @param desktop the clipboard and links of the desktop; outlives this object
    /// @param fragment the address fragment the frame starts from ("" is the route "/")
    ConnectedFrame(const core::BuildSettings &settings, host::DesktopHost &desktop, const QString &fragment = {},
                   std::chrono::milliseconds requestTimeLimit = defaultRequestTimeLimit);
    ConnectedFrame(const ConnectedFrame &) = delete;
    ConnectedFrame &operator=(const ConnectedFrame &) = delete;

    RouteFrame &frame() { return m_frame; }
    /// @brief The origins the client may reach; the QML engine's own network access gets the same list.
    const QStringList &allowedOrigins() const { return m_allowedOrigins; }

private:
    QStringList m_allowedOrigins;
    host::NetworkAccess m_network;
    /// A second thread and six more connections for the requests to the vault that are out at once.
    host::NetworkAccess m_sharedNetwork;
    identity::IdentityClient m_identity;
    api::ApiClient m_api;
    signin::SignInBackend m_signIn;
    vault::DashboardBackend m_dashboards;
    RouteFrame m_frame;
};

} // namespace frame
