// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "result.h"
#include "sessionuser.h"

#include <QCoroTask>

namespace identity {
class IdentityClient;
}
namespace api {
class ApiClient;
}

namespace frame {

/// @brief The restore at start: the identity session, then the vault server's "/auth/me" merged over it.
/// Nobody signed in fails with status 401, as does a server that refuses the token.
QCoro::Task<core::Result<api::SessionUser>> restoreSession(identity::IdentityClient &identity, api::ApiClient &api);

} // namespace frame
