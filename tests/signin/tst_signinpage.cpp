// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakesigninservices.h"
#include "signin/signinpage.h"

#include <QCoroSignal>
#include <QTest>

using signin::SignInPage;
using Mode = SignInPage::Mode;

namespace {

// The sign-in page's logic is tested here without a window or a network. Harness joins a
// SignInPage to fake services, which return a prepared answer and record their calls as text, and
// to two callbacks that collect signed-in users and count dropped sessions. A test sets the
// answer, fills in the fields, submits and then reads mode, texts and calls. Service calls are
// asynchronous, so results are read once busy() has ended, while rules that stop a submission can
// be checked at once.
api::SessionUser person(bool verified, std::optional<bool> verificationSent = std::nullopt)
{
    api::SessionUser user;
    user.uid = QStringLiteral("uid-1");
    user.email = QStringLiteral("ada@example.com");
    user.emailVerified = verified;
    user.verificationSent = verificationSent;
    return user;
}

// Fills in the message only; the two optional details stay empty, so the page has nothing but the
// text to show.
core::AppError failure(const QString &message)
{
    return {message, std::nullopt, std::nullopt};
}

using FakeServices = testsupport::FakeSignInServices;

// The page is declared last and so destroyed first, while the services it uses and the list its
// callbacks write to still exist. The callbacks hold `this`, so a Harness has to stay where it was
// built.
struct Harness
{
    FakeServices services;
    QList<api::SessionUser> reported;
    int drops = 0;
    std::unique_ptr<SignInPage> page;

    // The arguments choose the starting mode: none gives sign-in, `true` gives registration, and
    // an unverified user gives verification.
    explicit Harness(bool registrationRoute = false, std::optional<api::SessionUser> unverified = {},
                     QString restoreError = {})
    {
        // The first callback stands for entering the vault with a user, the second for giving up
        // the session. Both only take notes, so a test can count how often the page used them.
        signin::SignInContext context{registrationRoute, std::move(unverified), std::move(restoreError),
                                      [this](const api::SessionUser &user) { reported << user; }, [this] { ++drops; }};
        page = std::make_unique<SignInPage>(services, std::move(context));
    }
    void fill(const QString &email, const QString &password, const QString &confirm = {})
    {
        page->setEmail(email);
        page->setPassword(password);
        page->setConfirmPassword(confirm);
    }
    // For submissions that may reach a service. When a rule stops the page beforehand, busy() is
    // already false and this returns straight away.
    void submitAndSettle()
    {
        page->submit();
        QTRY_VERIFY(!page->busy());
    }
};

} // namespace

class TestSignInPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modesShowTheirTexts()
    {
        Harness signInPage;
        QCOMPARE(signInPage.page->mode(), Mode::SignIn);
        QCOMPARE(signInPage.page->eyebrow(), "YOUR OWN SECURE SPACE");
        QCOMPARE(signInPage.page->title(), "Sign in to Orvane.");
        QCOMPARE(signInPage.page->submitText(), "Sign in");
        QCOMPARE(signInPage.page->storyTitle(), "Welcome back.");
        QCOMPARE(signInPage.page->switchPrompt(), "New to Orvane?");
        QCOMPARE(signInPage.page->switchLinkText(), "Create an account");
        QCOMPARE(signInPage.page->switchRoute(), "/register");

        Harness registration(true);
        QCOMPARE(registration.page->mode(), Mode::Registration);
        QCOMPARE(registration.page->eyebrow(), "LET’S GET YOU SETTLED");
        QCOMPARE(registration.page->description(), "Your email, a password, and a little peace of mind.");
        QCOMPARE(registration.page->storyEmphasis(), "A safer space.");
        QCOMPARE(registration.page->switchPrompt(), "Already have an account?");
        QCOMPARE(registration.page->switchLinkText(), "Sign in");
        QCOMPARE(registration.page->switchRoute(), "/login");

        // An unverified user decides the mode even though the route is the sign-in one. The
        // restore error passed along appears as the page's error from the start.
        Harness verification(false, person(false), QStringLiteral("Cannot reach Firebase. Check your connection."));
        QCOMPARE(verification.page->mode(), Mode::Verification);
        QCOMPARE(verification.page->icon(), "envelope");
        QCOMPARE(verification.page->description(), "Verify ada@example.com using the email link, then continue.");
        QCOMPARE(verification.page->submitText(), "I verified my email — continue");
        QCOMPARE(verification.page->error(), "Cannot reach Firebase. Check your connection.");
    }

    // A row breaks one rule and names the field that must prompt. Two blanks count as an empty
    // address, a domain may not begin with a hyphen, and "12345" is too short where the seven
    // characters of "secret1" pass.
    void fieldRulesStopTheSubmission_data()
    {
        QTest::addColumn<bool>("registration");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("field");
        QTest::addRow("empty email") << false << "  "
                                     << "secret1"
                                     << ""
                                     << "email";
        QTest::addRow("no at sign") << false << "ada.example.com"
                                    << "secret1"
                                    << ""
                                    << "email";
        QTest::addRow("bad domain") << false << "ada@-example.com"
                                    << "secret1"
                                    << ""
                                    << "email";
        QTest::addRow("empty password") << false << "ada@example.com"
                                        << ""
                                        << ""
                                        << "password";
        QTest::addRow("short password") << false << "ada@example.com"
                                        << "12345"
                                        << ""
                                        << "password";
        // The confirmation is checked in registration only: the rows above leave it empty, and
        // there it must not prompt.
        QTest::addRow("short confirmation") << true << "ada@example.com"
                                            << "secret1"
                                            << "12345"
                                            << "confirmPassword";
    }
    void fieldRulesStopTheSubmission()
    {
        QFETCH(bool, registration);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, field);
        Harness h(registration);
        h.fill(email, password, confirm);
        // Calls submit() directly, since the page must not become busy at all; waiting for it to
        // settle would hide that it had.
        h.page->submit();
        QVERIFY(h.services.calls.isEmpty());
        QVERIFY(!h.page->busy());
        // The property name is put together from the row, for example "email" and "Prompt" to
        // "emailPrompt".
        QVERIFY(!h.page->property((field + QLatin1String("Prompt")).toLatin1()).toString().isEmpty());
        const QStringList others = QStringList{"email", "password", "confirmPassword"};
        for (const QString &other : others) {
            if (other != field)
                QVERIFY(h.page->property((other + QLatin1String("Prompt")).toLatin1()).toString().isEmpty());
        }
    }

    void mismatchedPasswordsContactNobody()
    {
        Harness h(true);
        // Both are seven characters long and pass the length rule, so it is the comparison that
        // stops them. It gives an error for the whole form, not a prompt on one field.
        h.fill(QStringLiteral("ada@example.com"), QStringLiteral("secret1"), QStringLiteral("secret2"));
        h.submitAndSettle();
        QCOMPARE(h.page->error(), "Passwords do not match.");
        QVERIFY(h.services.calls.isEmpty());
    }

    void resultsLeadToTheVaultOrToVerification_data()
    {
        QTest::addColumn<bool>("registration");
        // Three values matter: true and false tell whether the verification email went out after
        // registering, and empty means that the answer says nothing about it, as when signing in.
        QTest::addColumn<std::optional<bool>>("verificationSent");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QString>("notice");
        QTest::addRow("registered, email sent")
            << true << std::optional<bool>(true) << false << "Verification email sent. Check your inbox.";
        // A failed email does not undo the registration. The page still moves on to verification,
        // with a notice that does not claim anything was sent.
        QTest::addRow("registered, email failed")
            << true << std::optional<bool>(false) << false << "Verify your email to open your vault.";
        QTest::addRow("signed in unverified")
            << false << std::optional<bool>() << false << "Verify your email to open your vault.";
        QTest::addRow("signed in verified") << false << std::optional<bool>() << true << "";
    }
    void resultsLeadToTheVaultOrToVerification()
    {
        QFETCH(bool, registration);
        QFETCH(std::optional<bool>, verificationSent);
        QFETCH(bool, verified);
        QFETCH(QString, notice);
        Harness h(registration);
        h.services.sessionAnswer = person(verified, verificationSent);
        // The blanks around the address test the trimming, the capitals that its case is kept. The
        // confirmation is filled in for sign-in as well, where it plays no part.
        h.fill(QStringLiteral("  Ada@Example.com "), QStringLiteral("secret1"), QStringLiteral("secret1"));
        h.submitAndSettle();
        QCOMPARE(h.services.calls.size(), 1);
        // The address must be followed by exactly one space and the password, so a trailing blank
        // left in it would break the match.
        QVERIFY(h.services.calls.first().contains(QLatin1String(" Ada@Example.com secret1")));
        QCOMPARE(h.page->notice(), notice);
        QCOMPARE(h.reported.size(), verified ? 1 : 0);
        // With a verified user the page keeps its mode and only reports the user; leaving the page
        // is up to whoever receives the report. An unverified user is not reported and switches
        // the page to verification.
        QCOMPARE(h.page->mode(), verified ? (registration ? Mode::Registration : Mode::SignIn) : Mode::Verification);
    }

    void failureKeepsModeAndTypedValues()
    {
        Harness h;
        h.services.sessionAnswer = tl::unexpected(failure("The email or password is incorrect."));
        h.fill(QStringLiteral("ada@example.com"), QStringLiteral("wrong-password"));
        h.submitAndSettle();
        QCOMPARE(h.page->error(), "The email or password is incorrect.");
        QCOMPARE(h.page->mode(), Mode::SignIn);
        // The typed password survives the refusal, so a slip can be corrected without typing it
        // all again.
        QCOMPARE(h.page->password(), "wrong-password");
    }

    void verificationCheck()
    {
        // In verification mode submit() sends no email or password. It refreshes the session and
        // looks at whether the address is verified by now.
        Harness h(false, person(false));
        h.services.sessionAnswer = person(false);
        h.submitAndSettle();
        QCOMPARE(h.page->error(), "Your email is not verified yet. Open the verification link, then try again.");
        QCOMPARE(h.page->mode(), Mode::Verification);
        QVERIFY(h.reported.isEmpty());

        // The same step with a verified user: the error from the first try goes away and the user
        // is reported once.
        h.services.sessionAnswer = person(true);
        h.submitAndSettle();
        QVERIFY(h.page->error().isEmpty());
        QCOMPARE(h.reported.size(), 1);
        // One refresh for each press and no other call, so the page does not keep asking on its
        // own.
        QCOMPARE(h.services.calls, QStringList({"refresh", "refresh"}));
    }

    void resendAndUseAnotherAccount()
    {
        Harness h(false, person(false));
        h.page->resendVerificationEmail();
        QTRY_VERIFY(!h.page->busy());
        QCOMPARE(h.page->notice(), "Verification email sent. Check your inbox.");

        h.page->useAnotherAccount();
        // Read without waiting, so the sign-out has to be called before useAnotherAccount()
        // returns. The session is dropped exactly once.
        QCOMPARE(h.services.calls, QStringList({"resend", "signOut"}));
        QCOMPARE(h.drops, 1);
        QCOMPARE(h.page->mode(), Mode::SignIn);
        QVERIFY(h.page->email().isEmpty());
        QVERIFY(h.page->error().isEmpty());
        QVERIFY(h.page->notice().isEmpty());
    }

    void passwordReset()
    {
        Harness h;
        h.page->forgotPassword();
        QCOMPARE(h.page->mode(), Mode::Reset);
        QCOMPARE(h.page->submitText(), "Send reset email");
        h.page->setEmail(QStringLiteral("ada@example.com"));
        // In reset mode submit() asks for the email with the address alone; the password was never
        // filled in and does not stop it.
        h.submitAndSettle();
        QCOMPARE(h.services.calls, QStringList({"reset ada@example.com"}));
        QCOMPARE(h.page->notice(), "If this email has an account, Firebase will send password reset instructions.");
        QCOMPARE(h.page->mode(), Mode::Reset);

        // The address still passes the page's own rule, so this message can only come from the
        // service. It takes the place of the earlier notice instead of standing beside it.
        h.services.plainAnswer = tl::unexpected(failure("Enter a valid email address."));
        h.submitAndSettle();
        QCOMPARE(h.page->error(), "Enter a valid email address.");
        QVERIFY(h.page->notice().isEmpty());

        // Error and notice belong to the mode they arose in, so going back clears both.
        h.page->backToSignIn();
        QCOMPARE(h.page->mode(), Mode::SignIn);
        QVERIFY(h.page->error().isEmpty());
        QVERIFY(h.page->notice().isEmpty());
    }

    // A prompt left on the password field, which reset mode hides, must not stop the reset email.
    void resetChecksOnlyTheAddress_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addRow("no password") << "";
        QTest::addRow("short password") << "12345";
    }
    void resetChecksOnlyTheAddress()
    {
        QFETCH(QString, password);
        Harness h;
        h.fill(QStringLiteral("ada@example.com"), password);
        // Submitted in sign-in mode first, to leave a prompt on the password field. Both rows do
        // that, one with an empty password and one with five characters.
        h.page->submit();
        QVERIFY(!h.page->passwordPrompt().isEmpty());

        h.page->forgotPassword();
        QVERIFY(h.page->passwordPrompt().isEmpty());
        h.submitAndSettle();
        // The list holds the reset and nothing else, which also shows that the first submission
        // reached no service.
        QCOMPARE(h.services.calls, QStringList({"reset ada@example.com"}));
        QCOMPARE(h.page->notice(), "If this email has an account, Firebase will send password reset instructions.");
    }

    // Like a browser, only the first field that breaks its rule prompts, however the fields were left.
    void onlyTheFirstBrokenFieldPrompts()
    {
        Harness h;
        h.fill(QStringLiteral("ada@example.com"), QStringLiteral("12345"));
        // The address is still valid here, so the prompt lands on the password. Breaking the
        // address afterwards makes it the first broken field, and the second submission has to
        // move the prompt there.
        h.page->submit();
        h.page->setEmail(QStringLiteral("ada.example.com"));
        h.page->submit();
        QVERIFY(!h.page->emailPrompt().isEmpty());
        QVERIFY(h.page->passwordPrompt().isEmpty());
        QVERIFY(h.services.calls.isEmpty());
    }

    void oneActionAtATime()
    {
        Harness h;
        // Holds the service's answer back until release(), which keeps the page busy for as long
        // as the test needs.
        h.services.hold = true;
        h.fill(QStringLiteral("ada@example.com"), QStringLiteral("secret1"));
        h.page->submit();
        QVERIFY(h.page->busy());
        QCOMPARE(h.page->submitText(), "Please wait…");
        // Both actions come while the first is under way and must be ignored: one recorded call
        // shows that nothing was sent twice, and the unchanged mode that the page did not switch
        // under a pending answer.
        h.page->submit();
        h.page->forgotPassword();
        QCOMPARE(h.services.calls.size(), 1);
        QCOMPARE(h.page->mode(), Mode::SignIn);
        h.services.release();
        QTRY_VERIFY(!h.page->busy());
        QCOMPARE(h.page->submitText(), "Sign in");
    }

    void resultAfterThePageIsGoneIsDropped()
    {
        Harness h;
        h.services.hold = true;
        h.fill(QStringLiteral("ada@example.com"), QStringLiteral("secret1"));
        h.page->submit();
        // The page goes while its call is still waiting. The harness and the fake services live
        // on, so the late answer does arrive, and a report from it would be seen.
        h.page.reset();
        h.services.release();
        // Lets anything that the release has queued run before the check, which would otherwise
        // pass merely by being too early.
        QCoreApplication::processEvents();
        QVERIFY(h.reported.isEmpty());
    }
};

QTEST_MAIN(TestSignInPage)
#include "tst_signinpage.moc"
