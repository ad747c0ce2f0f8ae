// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/signinbackend.h"

#include "api/apiclient.h"
#include "api/endpoints.h"
#include "frame/routing/sessionrestore.h"
#include "identity/identityclient.h"

namespace signin {

// Forwards the sign-in page's requests to the two clients: signing in and registering go to the
// API client, emails and the identity sign-out to the identity client, and restoring the session
// takes both. Each coroutine awaits one call and returns its result unchanged, errors included.
QCoro::Task<core::Result<api::SessionUser>> SignInBackend::signIn(QString email, QString password)
{
    co_return co_await m_api.request(api::endpoints::login(email, password));
}

QCoro::Task<core::Result<api::SessionUser>> SignInBackend::registerAccount(QString email, QString password,
                                                                           QString confirmPassword)
{
    co_return co_await m_api.request(api::endpoints::registerAccount(email, password, confirmPassword));
}

QCoro::Task<core::Result<api::SessionUser>> SignInBackend::refreshedSession()
{
    co_return co_await frame::restoreSession(m_identity, m_api, true);
}

QCoro::Task<core::Result<void>> SignInBackend::resendVerificationEmail()
{
    co_return co_await m_identity.resendVerificationEmail();
}

// The address is taken by value, so the coroutine holds its own copy while it is suspended.
QCoro::Task<core::Result<void>> SignInBackend::sendPasswordReset(QString email)
{
    co_return co_await m_identity.sendPasswordReset(email);
}

void SignInBackend::signOutIdentity()
{
    m_identity.signOutIdentity();
}

} // namespace signin
