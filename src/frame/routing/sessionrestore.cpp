// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/routing/sessionrestore.h"

#include "api/apiclient.h"
#include "api/endpoints.h"
#include "identity/identityclient.h"

namespace frame {

// Awaits the identity session, then the vault server's answer to a request made with it, and
// merges the two. The first failure ends the task with its error passed on. Both clients must
// outlive the task.
QCoro::Task<core::Result<api::SessionUser>> restoreSession(identity::IdentityClient &identity, api::ApiClient &api,
                                                           bool refresh)
{
    const auto session = co_await identity.currentSession(refresh);
    if (!session)
        co_return tl::unexpected(session.error());
    const auto me = co_await api.request(api::endpoints::me(), *session);
    if (!me)
        co_return tl::unexpected(me.error());
    co_return api::SessionUser::merged(*session, *me);
}

} // namespace frame
