// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "signin/signinservices.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>

namespace testsupport {

/// @brief Sign-in services that answer what the test sets, record what they were asked, and can hold their
/// answer until the test releases it. By default a sign-in succeeds for a verified ada@example.com.
class FakeSignInServices final : public signin::SignInServices
{
public:
    // Shared by sign-in, registration and refresh, and read only after the wait, so a test can
    // still change it while a call is held.
    core::Result<api::SessionUser> sessionAnswer = verifiedAda();
    // Default-constructed, it means success; it answers both the resend and the password reset.
    core::Result<void> plainAnswer;
    // One entry per call, added before any waiting, so a held call already shows here.
    QStringList calls;
    bool hold = false;
    QObject gate;

    static api::SessionUser verifiedAda()
    {
        api::SessionUser user;
        user.uid = QStringLiteral("uid-1");
        user.email = QStringLiteral("ada@example.com");
        user.emailVerified = true;
        return user;
    }

    // The signal fires only when the name really changes, so each release makes it longer ("",
    // "x", "xx"). Every call waiting at that moment resumes; `hold` stays as it was, so later
    // calls wait again.
    void release() { gate.setObjectName(gate.objectName() + QLatin1Char('x')); }

    QCoro::Task<core::Result<api::SessionUser>> signIn(QString email, QString password) override
    {
        calls << QStringLiteral("signIn %1 %2").arg(email, password);
        co_await wait();
        co_return sessionAnswer;
    }
    QCoro::Task<core::Result<api::SessionUser>> registerAccount(QString email, QString password,
                                                                QString confirmPassword) override
    {
        calls << QStringLiteral("register %1 %2 %3").arg(email, password, confirmPassword);
        co_await wait();
        co_return sessionAnswer;
    }
    QCoro::Task<core::Result<api::SessionUser>> refreshedSession() override
    {
        calls << QStringLiteral("refresh");
        co_await wait();
        co_return sessionAnswer;
    }
    QCoro::Task<core::Result<void>> resendVerificationEmail() override
    {
        calls << QStringLiteral("resend");
        co_await wait();
        co_return plainAnswer;
    }
    QCoro::Task<core::Result<void>> sendPasswordReset(QString email) override
    {
        calls << QStringLiteral("reset %1").arg(email);
        co_await wait();
        co_return plainAnswer;
    }
    // Not a coroutine, so `hold` does not delay it.
    void signOutIdentity() override { calls << QStringLiteral("signOut"); }

private:
    QCoro::Task<void> wait()
    {
        // Checked once per call: clearing `hold` later does not free a call already waiting, and a
        // release made before the call does not count for it.
        if (hold)
            co_await qCoro(&gate, &QObject::objectNameChanged);
    }
};

} // namespace testsupport
