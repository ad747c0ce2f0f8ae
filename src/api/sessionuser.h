// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "identity/identitysession.h"

#include <QJsonObject>

namespace api {

/// @brief The signed-in person as the client holds it: the identity session with the vault server's
/// answer to "/auth/login", "/auth/register" or "/auth/me" merged over it.
struct SessionUser : identity::IdentitySession
{
    static SessionUser fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    /// @brief `session` with every member of the server's `reply` replacing the member of the same name.
    static SessionUser merged(const identity::IdentitySession &session, const QJsonObject &reply);
};

} // namespace api
