// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/sessionuser.h"
#include "core/result.h"

#include <QCoroTask>

namespace identity {
class IdentityClient;
}
namespace api {
class ApiClient;
}

namespace frame {

/// @brief The identity session with the vault server's "/auth/me" merged over it: the restore at start, and
/// (with `refresh`, which reloads the identity record and renews the token) the verification check.
/// Nobody signed in fails with status 401, as does a server that refuses the token.
[[nodiscard]] QCoro::Task<core::Result<api::SessionUser>> restoreSession(identity::IdentityClient &identity,
                                                                         api::ApiClient &api, bool refresh = false);

} // namespace frame
