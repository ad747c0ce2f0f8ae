// SPDX-License-Identifier: GPL-3.0-or-later
#include "connectedframe.h"

#include "apiorigin.h"
#include "endpoints.h"
#include "sessionrestore.h"
#include "signinpage.h"

namespace frame {

ConnectedFrame::ConnectedFrame(const core::BuildSettings &settings, const QString &fragment)
    // A bad vault origin allows nothing; the API client reports the settings problem where it is used.
    : m_allowedOrigins(host::NetworkAccess::allowedOrigins(settings, api::apiOrigin(settings).value_or(QString()))),
      m_network(m_allowedOrigins), m_identity(settings, &m_network), m_api(settings, &m_network, &m_identity),
      m_signIn(m_identity, m_api),
      m_frame(
          fragment, [this] { return restoreSession(m_identity, m_api); },
          [this](signin::SignInContext context) { return new signin::SignInPage(m_signIn, std::move(context)); },
          // The API client signs the identity user out after "/auth/logout", whatever the server answers.
          [this](api::SessionUser session) -> QCoro::Task<> {
              co_await m_api.request(api::endpoints::logout(), std::move(session));
          })
{
}

} // namespace frame
