// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityclient.h"

#include "identity/emulatororigin.h"
#include "identity/identityerrormessage.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace identity {

namespace {

// Signs people in by email and password and hands out sessions and ID tokens, over one
// IdentityService made when first needed and then shared. The coroutines fetch that service, take
// its current user where they need one, and stop at the first step that fails. A missing user, or
// one other than the session's, gives a 401 that asks to sign in again. Sign-in, password reset,
// verification email and reauthentication pass the service's errors through identityErrorMessage,
// while currentSession and idTokenFor hand them on unchanged.
tl::unexpected<core::AppError> signInAgain()
{
    return tl::unexpected(
        core::AppError{QCoreApplication::translate("IdentityClient", "Sign in again to continue."), 401, std::nullopt});
}

// The bare unexpected converts to a Result of whatever value type the caller returns, so session
// and void coroutines can share it.
tl::unexpected<core::AppError> translated(const core::AppError &failure)
{
    return tl::unexpected(identityErrorMessage(failure));
}

} // namespace

IdentityClient::IdentityClient(core::BuildSettings settings, QNetworkAccessManager *network, Clock clock,
                               std::chrono::milliseconds requestTimeout)
    : m_settings(std::move(settings)), m_network(network), m_clock(std::move(clock)), m_requestTimeout(requestTimeout)
{
}

IdentityClient::Clock IdentityClient::systemClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

core::Result<IdentityService *> IdentityClient::identityService()
{
    // Only success is kept: after a refused emulator setting m_service stays empty, and the next
    // call checks the setting again.
    if (m_service)
        return m_service.get();
    QString urlPrefix = u"https://"_s;
    if (!m_settings.firebaseAuthEmulatorUrl.isEmpty()) {
        const auto origin = checkedEmulatorOrigin(m_settings.firebaseAuthEmulatorUrl);
        if (!origin)
            return tl::unexpected(origin.error());
        urlPrefix = *origin + QLatin1Char('/');
    }
    m_service = std::make_unique<IdentityService>(
        IdentityRest(m_network, urlPrefix, m_settings.firebaseApiKey, m_settings.firebaseAppId, m_requestTimeout),
        m_clock);
    return m_service.get();
}

QCoro::Task<core::Result<IdentitySession>> IdentityClient::currentSession(bool refresh)
{
    const auto service = identityService();
    if (!service)
        co_return tl::unexpected(service.error());
    const auto user = (*service)->currentUser();
    if (!user)
        co_return signInAgain();
    // The reload comes before the token and before the user's fields are read below, so that a
    // refreshed session is built from what the reload left in the user.
    if (refresh) {
        const auto reloaded = co_await (*service)->reload(user);
        if (!reloaded)
            co_return tl::unexpected(reloaded.error());
    }
    const auto token = co_await (*service)->idToken(user, refresh);
    if (!token)
        co_return tl::unexpected(token.error());
    // The last field, verificationSent, stays empty here; only emailPasswordSignIn fills it in.
    co_return IdentitySession{*token, user->uid, user->email.toLower(), user->emailVerified, std::nullopt};
}

// The email and password are taken by value because the coroutine's frame must hold them across
// each co_await, when a caller's own strings may be gone.
QCoro::Task<core::Result<IdentitySession>> IdentityClient::emailPasswordSignIn(bool registering, QString email,
                                                                               QString password)
{
    const auto service = identityService();
    if (!service)
        co_return translated(service.error());
    // Each co_await stands in a statement of its own: g++ 12 destroys the temporaries of a co_await inside
    // a conditional expression too early.
    core::Result<void> signedIn;
    if (registering)
        signedIn = co_await (*service)->createUser(email, password);
    else
        signedIn = co_await (*service)->signIn(email, password);
    if (!signedIn)
        co_return translated(signedIn.error());
    bool verificationSent = false;
    // The current user is read only after the sign-in has succeeded. A plain sign-in sends no
    // email and reports verificationSent as false.
    if (const auto user = (*service)->currentUser(); registering && user) {
        // The account exists by now; a verification email that cannot go out is not worth failing it for.
        const auto sent = co_await (*service)->sendEmailVerification(user);
        verificationSent = sent.has_value();
    }
    // This looks the current user up again, so a sign-out while the email was being sent ends in
    // an error, not in a session for nobody.
    auto session = co_await currentSession();
    if (!session)
        co_return translated(session.error());
    session->verificationSent = verificationSent;
    co_return session;
}

QCoro::Task<core::Result<void>> IdentityClient::resendVerificationEmail()
{
    const auto service = identityService();
    if (!service)
        co_return translated(service.error());
    const auto user = (*service)->currentUser();
    if (!user)
        co_return signInAgain();
    const auto sent = co_await (*service)->sendEmailVerification(user);
    if (!sent)
        co_return translated(sent.error());
    co_return {};
}

QCoro::Task<core::Result<void>> IdentityClient::sendPasswordReset(QString email)
{
    const auto service = identityService();
    if (!service)
        co_return translated(service.error());
    const auto sent = co_await (*service)->sendPasswordResetEmail(email);
    if (!sent)
        co_return translated(sent.error());
    co_return {};
}

QCoro::Task<core::Result<QString>> IdentityClient::idTokenFor(IdentitySession session)
{
    const auto service = identityService();
    if (!service)
        co_return tl::unexpected(service.error());
    const auto user = (*service)->currentUser();
    // A session kept from an earlier account must not receive the token of whoever is signed in
    // now, so the uids have to match.
    if (!user || user->uid != session.uid)
        co_return signInAgain();
    co_return co_await (*service)->idToken(user, false);
}

void IdentityClient::signOutIdentity()
{
    if (m_service)
        m_service->signOut();
}

std::function<void()> IdentityClient::signOutLater()
{
    // With no service there is no sign-in to end, and the returned function does nothing even if
    // someone signs in before it is called.
    if (!m_service)
        return [] {};
    // The user object stands for one sign-in: signing in again, even as the same person, makes another.
    return [service = m_service.get(), user = std::weak_ptr<IdentityUser>(m_service->currentUser())] {
        // The weak pointer does not keep the user alive. Testing current first matters: with
        // nobody signed in and the old user gone, both sides would be null and compare equal. The
        // service pointer is borrowed from this client, so the function must not be called once
        // the client is destroyed.
        const auto current = service->currentUser();
        if (current && current == user.lock())
            service->signOut();
    };
}

bool IdentityClient::hasPasswordSignIn() const
{
    // Asking does not create the service; until something else has, the answer is false.
    if (!m_service)
        return false;
    const auto user = m_service->currentUser();
    return user && user->providerIds.contains("password"_L1);
}

QCoro::Task<core::Result<void>> IdentityClient::reauthenticateWithPassword(QString password)
{
    const auto service = identityService();
    if (!service)
        co_return translated(service.error());
    const auto user = (*service)->currentUser();
    if (!user)
        co_return signInAgain();
    const auto confirmed = co_await (*service)->reauthenticate(user, password);
    if (!confirmed)
        co_return translated(confirmed.error());
    co_return {};
}

} // namespace identity
