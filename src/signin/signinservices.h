// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/sessionuser.h"
#include "core/result.h"

#include <QCoroTask>

namespace signin {

/// @brief What the sign-in page asks of the identity service and the vault server.
class SignInServices
{
public:
    virtual ~SignInServices() = default;

    /// "/auth/login": the identity sign-in first, then the server's view merged over it.
    [[nodiscard]] virtual QCoro::Task<core::Result<api::SessionUser>> signIn(QString email, QString password) = 0;
    /// "/auth/register": the identity account and its verification email first.
    [[nodiscard]] virtual QCoro::Task<core::Result<api::SessionUser>> registerAccount(QString email, QString password,
                                                                                      QString confirmPassword) = 0;
    /// The identity session reloaded with a new token, with "/auth/me" merged over it.
    [[nodiscard]] virtual QCoro::Task<core::Result<api::SessionUser>> refreshedSession() = 0;
    [[nodiscard]] virtual QCoro::Task<core::Result<void>> resendVerificationEmail() = 0;
    [[nodiscard]] virtual QCoro::Task<core::Result<void>> sendPasswordReset(QString email) = 0;
    virtual void signOutIdentity() = 0;
};

} // namespace signin
