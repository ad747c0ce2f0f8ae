// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signin/signinservices.h"

namespace viewshots {

/// @brief Sign-in services that answer at once with what a shot needs, so each state can be drawn without
/// an identity service or a vault server.
class ScriptedSignInServices final : public signin::SignInServices
{
public:
    core::Result<api::SessionUser> sessionAnswer = tl::unexpected(core::AppError{});
    core::Result<void> plainAnswer;

    QCoro::Task<core::Result<api::SessionUser>> signIn(QString, QString) override { co_return sessionAnswer; }
    QCoro::Task<core::Result<api::SessionUser>> registerAccount(QString, QString, QString) override
    {
        co_return sessionAnswer;
    }
    QCoro::Task<core::Result<api::SessionUser>> refreshedSession() override { co_return sessionAnswer; }
    QCoro::Task<core::Result<void>> resendVerificationEmail() override { co_return plainAnswer; }
    QCoro::Task<core::Result<void>> sendPasswordReset(QString) override { co_return plainAnswer; }
    void signOutIdentity() override {}
};

} // namespace viewshots
