// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/connectedframe.h"

#include "api/apiorigin.h"
#include "frame/routing/sessionrestore.h"
#include "signin/signinpage.h"

namespace frame {

// Builds the client's services and the route frame over them. Declaration order in the class is a
// rule here: the allowed origins come first, then the networks, the clients and the page backends,
// each built from members before it. The frame comes last, so it is destroyed before the services
// its lambdas reach through `this`.
ConnectedFrame::ConnectedFrame(const core::BuildSettings &settings, host::DesktopHost &desktop, const QString &fragment,
                               std::chrono::milliseconds requestTimeLimit)
    // A bad vault origin allows nothing; the API client reports the settings problem where it is used.
    : m_allowedOrigins(host::NetworkAccess::allowedOrigins(settings, api::apiOrigin(settings).value_or(QString()))),
      m_network(m_allowedOrigins), m_sharedNetwork(m_allowedOrigins),
      m_identity(settings, &m_network, identity::IdentityClient::systemClock(), requestTimeLimit),
      m_api(settings, &m_network, &m_identity, requestTimeLimit), m_signIn(m_identity, m_api),
      m_dashboards(m_api, m_identity, desktop),
      m_frame(
          fragment, [this] { return restoreSession(m_identity, m_api); },
          [this](signin::SignInContext context) { return new signin::SignInPage(m_signIn, std::move(context)); },
          [this](api::SessionUser session, std::function<void()> exit) {
              return new vault::Dashboard(m_dashboards, std::move(session), std::move(exit));
          })
{
    // The API client alone gets this second network; the identity client stays on m_network.
    m_api.shareRequestsWith(&m_sharedNetwork);
}

} // namespace frame
