// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/identityservice.h"

#include "identity/identityfailure.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace identity {

namespace {

// Runs the account operations against the REST interface and keeps the current user. A sign-in or
// registration fills a new user object from two answers, first the tokens, then the account
// record, and only then makes it current. Later operations work on the user object passed to them,
// obtain a token through idToken, which renews it when due, and drop the current user if the
// service reports that user as disabled or expired.
QJsonObject passwordCredential(const QString &email, const QString &password)
{
    return {{u"email"_s, email}, {u"password"_s, password}, {u"returnSecureToken"_s, true}};
}

// Bodies are built outside the coroutines: g++ 12 cannot keep a braced initialiser list alive across a
// suspension point.
QJsonObject lookupBody(const QString &idToken)
{
    return {{u"idToken"_s, idToken}};
}

// The second field names whom the email is for: "idToken" for the verification of a signed-in
// user, "email" for a password reset, which needs no sign-in.
QJsonObject oobCodeBody(const QString &requestType, const QString &key, const QString &value)
{
    return {{u"requestType"_s, requestType}, {key, value}};
}

} // namespace

IdentityService::IdentityService(IdentityRest rest, Clock clock) : m_rest(std::move(rest)), m_clock(std::move(clock)) {}

QCoro::Task<core::Result<void>> IdentityService::createUser(QString email, QString password)
{
    return signInWith(u"signUp"_s, std::move(email), std::move(password));
}

QCoro::Task<core::Result<void>> IdentityService::signIn(QString email, QString password)
{
    return signInWith(u"signInWithPassword"_s, std::move(email), std::move(password));
}

QCoro::Task<core::Result<void>> IdentityService::signInWith(QString operation, QString email, QString password)
{
    const auto answer = co_await m_rest.accounts(operation, passwordCredential(email, password));
    if (!answer)
        co_return tl::unexpected(answer.error());
    // Filled apart from m_currentUser, so a sign-in that fails at either step leaves whoever was
    // signed in before untouched.
    auto user = std::make_shared<IdentityUser>();
    user->uid = answer->value("localId"_L1).toString();
    user->takeTokens(*answer, m_clock());
    // The user counts as signed in only once the account record has been read.
    const auto record = co_await lookUp(user, user->idToken);
    if (!record)
        co_return record;
    m_currentUser = user;
    co_return {};
}

QCoro::Task<core::Result<void>> IdentityService::reauthenticate(std::shared_ptr<IdentityUser> user, QString password)
{
    // The email comes from the user's account record, so only the password has to be entered
    // again.
    const auto answer = co_await m_rest.accounts(u"signInWithPassword"_s, passwordCredential(user->email, password));
    if (!answer) {
        signOutIfInvalidated(user, answer.error());
        co_return tl::unexpected(answer.error());
    }
    // Checked before the tokens are taken: otherwise this user could end up holding the tokens of
    // another account.
    if (answer->value("localId"_L1).toString() != user->uid)
        co_return tl::unexpected(identityFailure(u"auth/user-mismatch"_s));
    user->takeTokens(*answer, m_clock());
    co_return {};
}

QCoro::Task<core::Result<QString>> IdentityService::idToken(std::shared_ptr<IdentityUser> user, bool forceRefresh)
{
    // A copy goes back: QCoro 0.8 moves from an lvalue handed to co_return, which would empty the user's token.
    if (!forceRefresh && user->idTokenFreshAt(m_clock()))
        co_return QString(user->idToken);
    // Reached when the token is within its renewal margin, has expired, or a refresh was forced.
    // The answer updates the shared user object, so other holders of it see the new tokens too.
    const auto answer = co_await m_rest.refreshToken(user->refreshToken);
    if (!answer) {
        signOutIfInvalidated(user, answer.error());
        co_return tl::unexpected(answer.error());
    }
    user->takeTokens(*answer, m_clock());
    co_return QString(user->idToken);
}

QCoro::Task<core::Result<void>> IdentityService::reload(std::shared_ptr<IdentityUser> user)
{
    // May renew the token first; if that fails, the account record is not requested and the user's
    // fields stay as they were.
    const auto token = co_await idToken(user, false);
    if (!token)
        co_return tl::unexpected(token.error());
    co_return co_await lookUp(user, *token);
}

QCoro::Task<core::Result<void>> IdentityService::lookUp(std::shared_ptr<IdentityUser> user, QString idToken)
{
    const auto answer = co_await m_rest.accounts(u"lookup"_s, lookupBody(idToken));
    if (!answer) {
        signOutIfInvalidated(user, answer.error());
        co_return tl::unexpected(answer.error());
    }
    const QJsonArray users = answer->value("users"_L1).toArray();
    // A successful answer without any account leaves no record to read, so it is reported as a
    // failure and the user is not changed.
    if (users.isEmpty())
        co_return tl::unexpected(identityFailure(u"auth/internal-error"_s));
    user->takeAccount(users.first().toObject());
    co_return {};
}

QCoro::Task<core::Result<void>> IdentityService::sendEmailVerification(std::shared_ptr<IdentityUser> user)
{
    const auto token = co_await idToken(user, false);
    if (!token)
        co_return tl::unexpected(token.error());
    const auto answer =
        co_await m_rest.accounts(u"sendOobCode"_s, oobCodeBody(u"VERIFY_EMAIL"_s, u"idToken"_s, *token));
    if (!answer) {
        signOutIfInvalidated(user, answer.error());
        co_return tl::unexpected(answer.error());
    }
    co_return {};
}

QCoro::Task<core::Result<void>> IdentityService::sendPasswordResetEmail(QString email)
{
    // No user is involved here, so a failure is only passed on and never ends a sign-in.
    const auto answer = co_await m_rest.accounts(u"sendOobCode"_s, oobCodeBody(u"PASSWORD_RESET"_s, u"email"_s, email));
    if (!answer)
        co_return tl::unexpected(answer.error());
    co_return {};
}

void IdentityService::signOutIfInvalidated(const std::shared_ptr<IdentityUser> &user, const core::AppError &failure)
{
    // The codes are the translated ones: the service's "USER_DISABLED" gives the first, its
    // "TOKEN_EXPIRED" and "USER_NOT_FOUND" both give the second. Other failures, a lost connection
    // among them, keep the user signed in.
    const bool invalidated = failure.code == "auth/user-disabled"_L1 || failure.code == "auth/user-token-expired"_L1;
    // Compares the objects, not the uids: each sign-in makes a new object, so a late failure from
    // an earlier sign-in of the same person does not end the present one.
    if (invalidated && m_currentUser == user)
        m_currentUser.reset();
}

} // namespace identity
