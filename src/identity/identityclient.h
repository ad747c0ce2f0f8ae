// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/buildsettings.h"
#include "core/result.h"
#include "identity/identityservice.h"
#include "identity/identitysession.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace identity {

/// @brief The client's only way to the identity service: sign-up and sign-in, the ID tokens the vault
/// server accepts, the verification and reset emails, sign-out and re-authentication.
///
/// The signed-in user lives in memory only, for the life of this object.
class IdentityClient
{
public:
    using Clock = IdentityService::Clock;

    /// @brief How long an identity request may take before it counts as a network failure.
    static constexpr std::chrono::milliseconds defaultRequestTimeout{30'000};

    IdentityClient(core::BuildSettings settings, QNetworkAccessManager *network, Clock clock = systemClock(),
                   std::chrono::milliseconds requestTimeout = defaultRequestTimeout);
    IdentityClient(const IdentityClient &) = delete;
    IdentityClient &operator=(const IdentityClient &) = delete;

    /// @brief The single identity-service instance, created on first use from the settings.
    [[nodiscard]] core::Result<IdentityService *> identityService();

    [[nodiscard]] QCoro::Task<core::Result<IdentitySession>> currentSession(bool refresh = false);
    [[nodiscard]] QCoro::Task<core::Result<IdentitySession>> emailPasswordSignIn(bool registering, QString email,
                                                                                 QString password);
    [[nodiscard]] QCoro::Task<core::Result<void>> resendVerificationEmail();
    [[nodiscard]] QCoro::Task<core::Result<void>> sendPasswordReset(QString email);
    /// @brief The current ID token, provided the signed-in user is the one `session` belongs to.
    [[nodiscard]] QCoro::Task<core::Result<QString>> idTokenFor(IdentitySession session);
    /// @brief Signs the current user out; creates no instance when none exists yet.
    void signOutIdentity();
    /// @brief What signs the user who is signed in now out later, if that same sign-in is still the current
    /// one by then: a late answer never signs out somebody who signed in since.
    std::function<void()> signOutLater();
    bool hasPasswordSignIn() const;
    [[nodiscard]] QCoro::Task<core::Result<void>> reauthenticateWithPassword(QString password);

    /// @brief The wall clock, in milliseconds since the Unix epoch.
    static Clock systemClock();

private:
    core::BuildSettings m_settings;
    QNetworkAccessManager *m_network;
    Clock m_clock;
    std::chrono::milliseconds m_requestTimeout;
    std::unique_ptr<IdentityService> m_service;
};

} // namespace identity
