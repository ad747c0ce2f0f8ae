// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "identity/identityrest.h"
#include "identity/identityuser.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace identity {

/// @brief The one identity-service instance: it talks to the service and holds the current user.
///
/// Operations on a user take the user they started with, so an answer that arrives after a sign-out or
/// another sign-in updates that user only, never the one signed in since.
class IdentityService
{
public:
    using Clock = std::function<qint64()>;

    IdentityService(IdentityRest rest, Clock clock);

    std::shared_ptr<IdentityUser> currentUser() const { return m_currentUser; }

    /// @brief Creates an email account, which also signs it in.
    [[nodiscard]] QCoro::Task<core::Result<void>> createUser(QString email, QString password);
    [[nodiscard]] QCoro::Task<core::Result<void>> signIn(QString email, QString password);
    void signOut() { m_currentUser.reset(); }

    /// @brief Proves the password again for `user`; the answer must name that same user.
    [[nodiscard]] QCoro::Task<core::Result<void>> reauthenticate(std::shared_ptr<IdentityUser> user, QString password);
    /// @brief The user's ID token, renewed when it is due or when `forceRefresh` is set.
    [[nodiscard]] QCoro::Task<core::Result<QString>> idToken(std::shared_ptr<IdentityUser> user, bool forceRefresh);
    /// @brief Reads the user's account record again, so that changes made elsewhere show.
    [[nodiscard]] QCoro::Task<core::Result<void>> reload(std::shared_ptr<IdentityUser> user);
    [[nodiscard]] QCoro::Task<core::Result<void>> sendEmailVerification(std::shared_ptr<IdentityUser> user);
    [[nodiscard]] QCoro::Task<core::Result<void>> sendPasswordResetEmail(QString email);

private:
    [[nodiscard]] QCoro::Task<core::Result<void>> signInWith(QString operation, QString email, QString password);
    [[nodiscard]] QCoro::Task<core::Result<void>> lookUp(std::shared_ptr<IdentityUser> user, QString idToken);
    /// @brief Like the identity library, a user whom the service reports as disabled or expired is signed out.
    void signOutIfInvalidated(const std::shared_ptr<IdentityUser> &user, const core::AppError &failure);

    IdentityRest m_rest;
    Clock m_clock;
    std::shared_ptr<IdentityUser> m_currentUser;
};

} // namespace identity
