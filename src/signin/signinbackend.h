// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signin/signinservices.h"

namespace identity {
// Puts the sign-in page's service interface over an identity client and an API client, which it
// borrows and does not own. Both are only declared ahead here, as references need no complete
// type.
class IdentityClient;
}
namespace api {
class ApiClient;
}

namespace signin {

/// @brief The sign-in page's services over the real identity client and API client.
class SignInBackend final : public SignInServices
{
public:
    // Both clients must outlive this object, and this object must outlive its running tasks,
    // because the coroutines reach the clients through it.
    SignInBackend(identity::IdentityClient &identity, api::ApiClient &api) : m_identity(identity), m_api(api) {}

    [[nodiscard]] QCoro::Task<core::Result<api::SessionUser>> signIn(QString email, QString password) override;
    [[nodiscard]] QCoro::Task<core::Result<api::SessionUser>> registerAccount(QString email, QString password,
                                                                              QString confirmPassword) override;
    [[nodiscard]] QCoro::Task<core::Result<api::SessionUser>> refreshedSession() override;
    [[nodiscard]] QCoro::Task<core::Result<void>> resendVerificationEmail() override;
    [[nodiscard]] QCoro::Task<core::Result<void>> sendPasswordReset(QString email) override;
    void signOutIdentity() override;

private:
    identity::IdentityClient &m_identity;
    api::ApiClient &m_api;
};

} // namespace signin
