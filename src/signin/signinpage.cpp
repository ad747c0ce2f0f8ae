// SPDX-License-Identifier: GPL-3.0-or-later
#include "signin/signinpage.h"

#include "frame/routing/routes.h"
#include "signin/fieldrules.h"

namespace signin {

namespace {
// Runs the sign-in form in four modes, which are worked out on demand from a pending unverified
// user, a reset flag and the route. Submitting checks the fields, marks the page busy and starts a
// service task, whose callback reports a verified user through the context or keeps an unverified
// one as pending. The busy flag falls when the task ends, and the user's actions do nothing while
// it is set, so one task runs at a time.
const char *const verificationSentNotice =
    QT_TRANSLATE_NOOP("signin::SignInPage", "Verification email sent. Check your inbox.");
} // namespace

// The pending user and the error are read from m_context, not from the parameter, which has been
// moved from by then. This needs m_context to be declared before both members.
SignInPage::SignInPage(SignInServices &services, SignInContext context, QObject *parent)
    : QObject(parent), m_services(services), m_context(std::move(context)), m_pending(m_context.unverifiedSession),
      m_error(m_context.restoreError)
{
}

SignInPage::Mode SignInPage::mode() const
{
    // A pending user outranks the reset flag, and both outrank the route, so the registration
    // route also shows verification once a user is pending.
    if (m_pending)
        return Mode::Verification;
    if (m_reset)
        return Mode::Reset;
    return m_context.registrationRoute ? Mode::Registration : Mode::SignIn;
}

QString SignInPage::eyebrow() const
{
    switch (mode()) {
    case Mode::Registration:
        return tr("LET’S GET YOU SETTLED");
    case Mode::Verification:
        return tr("ONE MORE STEP");
    case Mode::SignIn:
    case Mode::Reset:
        break;
    }
    return tr("YOUR OWN SECURE SPACE");
}

QString SignInPage::title() const
{
    switch (mode()) {
    case Mode::SignIn:
        return tr("Sign in to Orvane.");
    case Mode::Registration:
        return tr("Create account");
    case Mode::Reset:
        return tr("Reset password");
    case Mode::Verification:
        break;
    }
    return tr("Check your inbox.");
}

QString SignInPage::description() const
{
    switch (mode()) {
    case Mode::SignIn:
        return tr("Your people and your keys are right where you left them.");
    case Mode::Registration:
        return tr("Your email, a password, and a little peace of mind.");
    case Mode::Reset:
        return tr("Enter your email to receive a reset link.");
    case Mode::Verification:
        break;
    }
    // Only verification mode gets here, and mode() answers that only while m_pending holds a user,
    // so the dereference has a value.
    return tr("Verify %1 using the email link, then continue.").arg(m_pending->email);
}

QString SignInPage::submitText() const
{
    if (m_busy)
        return tr("Please wait…");
    switch (mode()) {
    case Mode::SignIn:
        return tr("Sign in");
    case Mode::Registration:
        return tr("Create account");
    case Mode::Reset:
        return tr("Send reset email");
    case Mode::Verification:
        break;
    }
    return tr("I verified my email — continue");
}

QString SignInPage::switchPrompt() const
{
    // The route alone decides this text, so it stays the same in reset and verification modes.
    return m_context.registrationRoute ? tr("Already have an account?") : tr("New to Orvane?");
}

QString SignInPage::switchLinkText() const
{
    return m_context.registrationRoute ? tr("Sign in") : tr("Create an account");
}

QString SignInPage::switchRoute() const
{
    return m_context.registrationRoute ? frame::route::login : frame::route::registration;
}

QString SignInPage::storyTitle() const
{
    return m_context.registrationRoute ? tr("A fresh start.") : tr("Welcome back.");
}

QString SignInPage::storyEmphasis() const
{
    return m_context.registrationRoute ? tr("A safer space.") : tr("Make yourself\nat home.");
}

void SignInPage::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    // Only the edited field loses its prompt; the others keep theirs until the next check.
    m_emailPrompt.clear();
    Q_EMIT changed();
}

void SignInPage::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    m_passwordPrompt.clear();
    Q_EMIT changed();
}

void SignInPage::setConfirmPassword(const QString &confirmPassword)
{
    if (m_confirmPassword == confirmPassword)
        return;
    m_confirmPassword = confirmPassword;
    m_confirmPasswordPrompt.clear();
    Q_EMIT changed();
}

bool SignInPage::fieldsPass()
{
    // Like a browser, check only the fields the mode shows and prompt at the first one that breaks its rule. A
    // prompt left from an earlier try, on a field now hidden or not reached, would stop the form unseen.
    const Mode current = mode();
    const bool showsPassword = current == Mode::SignIn || current == Mode::Registration;
    // In verification mode all three prompts end up empty, so the form passes without any field
    // filled in.
    m_emailPrompt = current == Mode::Verification ? QString() : signin::emailPrompt(m_email);
    m_passwordPrompt = showsPassword && m_emailPrompt.isEmpty() ? signin::passwordPrompt(m_password) : QString();
    // In registration with a valid email and a three-character password, only the password is
    // prompted; the confirmation waits until the password passes.
    m_confirmPasswordPrompt = current == Mode::Registration && m_emailPrompt.isEmpty() && m_passwordPrompt.isEmpty()
                                  ? signin::passwordPrompt(m_confirmPassword)
                                  : QString();
    Q_EMIT changed();
    return m_emailPrompt.isEmpty() && m_passwordPrompt.isEmpty() && m_confirmPasswordPrompt.isEmpty();
}

void SignInPage::beginAction()
{
    m_busy = true;
    m_error.clear();
    m_notice.clear();
    Q_EMIT changed();
}

void SignInPage::endAction(const QString &error)
{
    // An empty error leaves m_error alone, so that an error set by a success handler outlives the
    // end of the action.
    if (!error.isEmpty())
        m_error = error;
    m_busy = false;
    Q_EMIT changed();
}

template <typename T>
void SignInPage::run(QCoro::Task<core::Result<T>> task, std::function<void(const T &)> onSuccess)
{
    // With the page as context, the callback is not run if the page is destroyed before the task
    // finishes.
    QCoro::connect(std::move(task), this, [this, onSuccess](const core::Result<T> &result) {
        // The handler runs before endAction, whose changed signal then also announces what the
        // handler has set.
        if (result)
            onSuccess(*result);
        endAction(result ? QString() : result.error().message);
    });
}

void SignInPage::run(QCoro::Task<core::Result<void>> task, std::function<void()> onSuccess)
{
    QCoro::connect(std::move(task), this, [this, onSuccess](const core::Result<void> &result) {
        if (result)
            onSuccess();
        endAction(result ? QString() : result.error().message);
    });
}

void SignInPage::submit()
{
    // While busy, fieldsPass is not even called, so the prompts stay as they are.
    if (m_busy || !fieldsPass())
        return;
    // Only the address sent is trimmed; the field keeps what was typed, and passwords go out
    // untouched.
    const QString address = trimmedEmail(m_email);
    const auto handle = [this](const api::SessionUser &user) { handleResult(user); };

    switch (mode()) {
    case Mode::SignIn:
        beginAction();
        run<api::SessionUser>(m_services.signIn(address, m_password), handle);
        return;
    case Mode::Registration:
        beginAction();
        // Compared after beginAction, which has cleared the earlier error and notice. endAction
        // then lifts the busy flag without a request having been sent.
        if (m_password != m_confirmPassword) {
            endAction(tr("Passwords do not match."));
            return;
        }
        run<api::SessionUser>(m_services.registerAccount(address, m_password, m_confirmPassword), handle);
        return;
    case Mode::Reset:
        beginAction();
        run(m_services.sendPasswordReset(address),
            [this] { m_notice = tr("If this email has an account, Firebase will send password reset instructions."); });
        return;
    case Mode::Verification:
        beginAction();
        run<api::SessionUser>(m_services.refreshedSession(), [this, handle](const api::SessionUser &user) {
            // Handled here because handleResult would answer a still unverified user with a notice
            // instead of this error. The pending user stays, and the mode with it.
            if (!user.emailVerified) {
                m_error = tr("Your email is not verified yet. Open the verification link, then try again.");
                return;
            }
            handle(user);
        });
        return;
    }
}

void SignInPage::handleResult(const api::SessionUser &user)
{
    if (user.emailVerified) {
        m_context.reportVerified(user);
        return;
    }
    // Setting the pending user is what moves the page to verification mode.
    m_pending = user;
    // An absent verificationSent counts as not sent.
    m_notice = user.verificationSent.value_or(false) ? tr(verificationSentNotice)
                                                     : tr("Verify your email to open your vault.");
}

void SignInPage::forgotPassword()
{
    if (m_busy || mode() != Mode::SignIn)
        return;
    m_reset = true;
    m_error.clear();
    // The password field hides in reset mode, and its prompt with it.
    m_passwordPrompt.clear();
    Q_EMIT changed();
}

void SignInPage::backToSignIn()
{
    if (m_busy || mode() != Mode::Reset)
        return;
    m_reset = false;
    m_error.clear();
    // The notice about a requested reset email would otherwise stay on the sign-in form.
    m_notice.clear();
    Q_EMIT changed();
}

void SignInPage::resendVerificationEmail()
{
    if (m_busy || mode() != Mode::Verification)
        return;
    beginAction();
    run(m_services.resendVerificationEmail(), [this] { m_notice = tr(verificationSentNotice); });
}

void SignInPage::useAnotherAccount()
{
    if (m_busy || mode() != Mode::Verification)
        return;
    beginAction();
    m_services.signOutIdentity();
    // Without a pending user the mode falls back to the route's own form, which then starts with
    // empty fields.
    m_pending.reset();
    m_email.clear();
    m_password.clear();
    m_confirmPassword.clear();
    endAction(QString());
    // Called last, when the page is already cleared and no longer busy, and only if the context
    // supplies it.
    if (m_context.dropFrameSession)
        m_context.dropFrameSession();
}

} // namespace signin
