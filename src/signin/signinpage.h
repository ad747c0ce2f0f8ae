// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/sessionuser.h"
#include "signin/signinservices.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace signin {

/// @brief What the route frame hands a new sign-in page.
struct SignInContext
{
    bool registrationRoute = false;
    /// The frame's session when it exists and its address is not verified yet.
    std::optional<api::SessionUser> unverifiedSession;
    QString restoreError;
    std::function<void(const api::SessionUser &)> reportVerified;
    std::function<void()> dropFrameSession;
};

/// @brief The sign-in page: sign-in, registration, password reset and e-mail verification. One action
/// runs at a time; a failure shows its message and keeps what was typed.
class SignInPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The route frame starts each sign-in page")

    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString submitText READ submitText NOTIFY changed)
    /// The line below the sign-in and registration forms: "New to Orvane?" and its link to the other form.
    Q_PROPERTY(QString switchPrompt READ switchPrompt CONSTANT)
    Q_PROPERTY(QString switchLinkText READ switchLinkText CONSTANT)
    Q_PROPERTY(QString switchRoute READ switchRoute CONSTANT)
    Q_PROPERTY(QString storyTitle READ storyTitle CONSTANT)
    Q_PROPERTY(QString storyEmphasis READ storyEmphasis CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(QString confirmPassword READ confirmPassword WRITE setConfirmPassword NOTIFY changed)
    Q_PROPERTY(QString emailPrompt READ emailPrompt NOTIFY changed)
    Q_PROPERTY(QString passwordPrompt READ passwordPrompt NOTIFY changed)
    Q_PROPERTY(QString confirmPasswordPrompt READ confirmPasswordPrompt NOTIFY changed)

public:
    enum class Mode { SignIn, Registration, Reset, Verification };
    Q_ENUM(Mode)

    SignInPage(SignInServices &services, SignInContext context, QObject *parent = nullptr);

    Mode mode() const;
    QString icon() const { return mode() == Mode::Verification ? QStringLiteral("envelope") : QStringLiteral("key"); }
    QString eyebrow() const;
    QString title() const;
    QString description() const;
    QString submitText() const;
    QString switchPrompt() const;
    QString switchLinkText() const;
    QString switchRoute() const;
    QString storyTitle() const;
    QString storyEmphasis() const;
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString notice() const { return m_notice; }
    QString email() const { return m_email; }
    QString password() const { return m_password; }
    QString confirmPassword() const { return m_confirmPassword; }
    QString emailPrompt() const { return m_emailPrompt; }
    QString passwordPrompt() const { return m_passwordPrompt; }
    QString confirmPasswordPrompt() const { return m_confirmPasswordPrompt; }

    void setEmail(const QString &email);
    void setPassword(const QString &password);
    void setConfirmPassword(const QString &confirmPassword);

    /// @brief Submits the form of the current mode, once its fields pass their checks.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void backToSignIn();
    Q_INVOKABLE void resendVerificationEmail();
    Q_INVOKABLE void useAnotherAccount();

Q_SIGNALS:
    void changed();

private:
    bool fieldsPass();
    void beginAction();
    void endAction(const QString &error);
    template <typename T>
    void run(QCoro::Task<core::Result<T>> task, std::function<void(const T &)> onSuccess);
    void run(QCoro::Task<core::Result<void>> task, std::function<void()> onSuccess);
    void handleResult(const api::SessionUser &user);

    SignInServices &m_services;
    SignInContext m_context;
    std::optional<api::SessionUser> m_pending;
    bool m_reset = false;
    bool m_busy = false;
    QString m_error;
    QString m_notice;
    QString m_email;
    QString m_password;
    QString m_confirmPassword;
    QString m_emailPrompt;
    QString m_passwordPrompt;
    QString m_confirmPasswordPrompt;
};

} // namespace signin
