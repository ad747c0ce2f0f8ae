// SPDX-License-Identifier: GPL-3.0-or-later
// The sign-in pages as a person meets them: the real interface, offscreen, over the real identity client and
// API client, against the Firebase Auth emulator and a real local vault server started for this test.
// Controls are found by accessible role and name, and worked with the pointer and the keyboard.

#include "authemulator.h"
#include "clientwindow.h"
#include "localvaultserver.h"
#include "recordinghttpserver.h"
#include "style/embeddedfonts.h"
#include "uidriver.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// These tests drive whole sign-in journeys through the client's window, with the Auth emulator
// holding the accounts and one local vault server, started in initTestCase(), serving the whole
// class. A test opens its own client at a chosen route, fills in the form through UiDriver and
// waits for the text or route that the answer brings. Because the emulator is shared, tests use
// fresh addresses instead of cleaning up. Steps a person would take in their mailbox are done by
// asking the emulator for the code it issued.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace std::chrono_literals;
using testsupport::CannedAnswer;
using testsupport::ClientWindow;
using testsupport::RecordingHttpServer;
using testsupport::UiDriver;
using Role = QAccessible::Role;

namespace {

// Shared by existingAccount() and the forms, so an account made beforehand can be signed in to
// with it.
const QString password = QStringLiteral("correct-horse");

QString freshAddress()
{
    // The namespace is spelled out because this function hides the one of the same name that takes
    // a prefix.
    return testsupport::freshAddress(QStringLiteral("signin"));
}

/// An account made at the emulator beforehand, as if registered earlier; its address is not verified.
QString existingAccount()
{
    const QString email = freshAddress();
    // Unverified on purpose: signing in to such an account stops at "Check your inbox.", which
    // useAnotherAccountReturnsToAnEmptyForm() needs.
    testsupport::createEmulatorAccount(email, password, false);
    return email;
}

} // namespace

class TestSignInFlow : public QObject
{
    Q_OBJECT

    testsupport::LocalVaultServer m_vault;

    // Gives null when the client did not get ready. The caller checks that, since QVERIFY returns
    // without a value and cannot be used in a function that returns one.
    std::unique_ptr<ClientWindow> open(const QString &fragment)
    {
        auto client = std::make_unique<ClientWindow>(m_vault.clientSettings(), fragment);
        return client->ready() ? std::move(client) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure in initTestCase() keeps the other tests from running, so a missing emulator is
        // reported once and by name instead of as a row of timeouts.
        QVERIFY2(!testsupport::authEmulatorOrigin().isEmpty(), "the Auth emulator is not running");
        QVERIFY2(m_vault.start(), "the local vault server did not start");
        style::registerFonts();
    }

    // Qt Test calls init() before each test function and each data row, so the rule is set afresh
    // for every one of them.
    void init() { testsupport::failOnAnyWarning(); }

    void registerVerifyAndOpenTheVault()
    {
        // With no fragment and no earlier session the client has to choose the route itself: the
        // sign-in page, without an error about restoring.
        const auto client = open(QString());
        QVERIFY(client);
        const UiDriver ui(client->window());
        QCOMPARE(client->frame().route(), "/login");
        QVERIFY(client->frame().restoreError().isEmpty());

        // Link, form and submit button are all called "Create account" here; the role is what
        // tells them apart.
        ui.click(ui.find(Role::Link, "Create account"));
        QTRY_VERIFY(ui.shows(Role::Form, "Create account"));
        QCOMPARE(client->window()->title(), "Create account — Orvane");
        const QString email = freshAddress();
        ui.type(ui.find(Role::EditableText, "Email address"), email);
        ui.type(ui.find(Role::EditableText, "Password"), password);
        ui.type(ui.find(Role::EditableText, "Confirm password"), password);
        ui.click(ui.find(Role::Button, "Create account"));

        QTRY_VERIFY(ui.shows(Role::StatusBar, "Verification email sent. Check your inbox."));
        QVERIFY(ui.shows(Role::Form, "Check your inbox."));
        QVERIFY(ui.shows(Role::StaticText, "Verify " + email + " using the email link, then continue."));

        // Too early: the address is not verified yet.
        ui.click(ui.find(Role::Button, "I verified my email — continue"));
        QTRY_VERIFY(ui.shows(Role::AlertMessage,
                             "Your email is not verified yet. Open the verification link, then try again."));

        // The emulator sends no mail but keeps the code it would have sent. Following its link
        // does what opening the message does for a person.
        const QString link = testsupport::latestEmulatorOobCode(email, QStringLiteral("VERIFY_EMAIL"))
                                 .value(QLatin1String("oobLink"))
                                 .toString();
        QVERIFY(!link.isEmpty());
        testsupport::followEmulatorLink(link);
        // The client does not notice the verification by itself. The second press asks again, and
        // the same button that gave an error before now leads to the dashboard.
        ui.click(ui.find(Role::Button, "I verified my email — continue"));
        QTRY_COMPARE(client->frame().route(), "/dashboard");
        QTRY_VERIFY(ui.shows(Role::Heading, "Your accounts"));
        QCOMPARE(client->window()->title(), "Your vault — Orvane");

        // Sign-out leaves no way back to the vault.
        ui.click(ui.find(Role::Button, "Sign out"));
        QTRY_COMPARE(client->frame().route(), "/login");
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        // Alt+Left is the key for going back. The dashboard was the page before, so this is where
        // a history that survived sign-out would show.
        ui.press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(client->frame().route() != "/dashboard");
    }

    void wrongPasswordIsRefused()
    {
        const QString email = existingAccount();
        const auto client = open(QStringLiteral("#/login"));
        QVERIFY(client);
        const UiDriver ui(client->window());
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        ui.type(ui.find(Role::EditableText, "Email address"), email);
        ui.type(ui.find(Role::EditableText, "Password"), QStringLiteral("not-my-password"));
        // Submits from the password field with the keyboard; the button is used in other tests.
        ui.press(Qt::Key_Return);

        QTRY_VERIFY(ui.shows(Role::AlertMessage, "The email or password is incorrect."));
        QCOMPARE(client->frame().route(), "/login");
        // What was typed stays for the next try.
        QCOMPARE(ui.find(Role::EditableText, "Email address")->property("text").toString(), email);
        QVERIFY(ui.find(Role::Button, "Sign in")->isEnabled());
    }

    // A service that stops answering halfway ends the wait with a sentence, and the form is usable again.
    void aServiceThatStopsAnsweringEndsTheWait_data()
    {
        QTest::addColumn<bool>("identityFrozen");
        QTest::addColumn<QString>("message");
        // A row names the service that hangs and the sentence that tells the person which one it
        // was.
        QTest::addRow("identity service") << true << QStringLiteral("Cannot reach Firebase. Check your connection.");
        QTest::addRow("vault server")
            << false << QStringLiteral("The vault server stopped answering. Check your connection and try again.");
    }

    void aServiceThatStopsAnsweringEndsTheWait()
    {
        QFETCH(bool, identityFrozen);
        QFETCH(QString, message);
        const QString email = existingAccount();
        RecordingHttpServer frozen;
        // This path never gets any answer, so the client waits for a response that does not begin.
        frozen.answer(QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword"),
                      {0, {}, CannedAnswer::Kind::Silence});
        // Here status 200 arrives but the body never ends. A limit that covered only the wait for
        // the first bytes would not end this case.
        frozen.answer(QStringLiteral("/api/auth/login"), {200, {}, CannedAnswer::Kind::EndlessBody});
        // Only one address is replaced in this copy. In the vault server row the emulator is still
        // the real one, so the sign-in there succeeds first and the hang comes in the step after
        // it.
        core::BuildSettings settings = m_vault.clientSettings();
        (identityFrozen ? settings.firebaseAuthEmulatorUrl : settings.apiUrl) = frozen.origin();
        // The wait is cut to 500 ms so that it ends well inside the five seconds that QTRY_VERIFY
        // allows by default.
        ClientWindow client(settings, QStringLiteral("#/login"), 500ms);
        QVERIFY(client.ready());
        const UiDriver ui(client.window());
        testsupport::signInWithForm(ui, email, password);

        QTRY_VERIFY(ui.shows(Role::AlertMessage, message));
        // Shows that the client really reached the frozen server, so the message does not come
        // from a failure before that.
        QVERIFY(!frozen.requests().isEmpty());
        QCOMPARE(client.frame().route(), "/login");
        QVERIFY(ui.find(Role::Button, "Sign in")->isEnabled());
        QVERIFY(ui.find(Role::EditableText, "Email address")->isEnabled());
    }

    void resetSendsTheEmail()
    {
        const QString email = existingAccount();
        const auto client = open(QStringLiteral("#/login"));
        QVERIFY(client);
        const UiDriver ui(client->window());
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        ui.click(ui.find(Role::Button, "Forgot password?"));
        QTRY_VERIFY(ui.shows(Role::Form, "Reset password"));
        // The reset form leaves the password field out, so the search finds nothing and returns
        // null.
        QVERIFY(!ui.find(Role::EditableText, "Password"));

        ui.type(ui.find(Role::EditableText, "Email address"), email);
        ui.click(ui.find(Role::Button, "Send reset email"));
        QTRY_VERIFY(
            ui.shows(Role::StatusBar, "If this email has an account, Firebase will send password reset instructions."));
        // The sentence on the page reads the same whether or not the account exists, so the
        // emulator is asked whether a reset code was really issued.
        QVERIFY(!testsupport::latestEmulatorOobCode(email, QStringLiteral("PASSWORD_RESET")).isEmpty());
        QVERIFY(ui.shows(Role::Form, "Reset password"));

        ui.click(ui.find(Role::Button, "Back to sign in"));
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        // The notice belongs to the reset form and must not follow the person back to the sign-in
        // form.
        QVERIFY(
            ui.findAll(Role::StatusBar, "If this email has an account, Firebase will send password reset instructions.")
                .isEmpty());
    }

    void useAnotherAccountReturnsToAnEmptyForm()
    {
        const QString email = existingAccount();
        const auto client = open(QStringLiteral("#/login"));
        QVERIFY(client);
        const UiDriver ui(client->window());
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        ui.type(ui.find(Role::EditableText, "Email address"), email);
        ui.type(ui.find(Role::EditableText, "Password"), password);
        ui.click(ui.find(Role::Button, "Sign in"));

        // The password is right, but the address is unverified, so signing in ends here and not at
        // the dashboard.
        QTRY_VERIFY(ui.shows(Role::StatusBar, "Verify your email to open your vault."));
        QVERIFY(ui.shows(Role::Form, "Check your inbox."));
        ui.click(ui.find(Role::Button, "Use another account"));

        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QCOMPARE(ui.find(Role::EditableText, "Email address")->property("text").toString(), QString());
        QCOMPARE(ui.find(Role::EditableText, "Password")->property("text").toString(), QString());
        QVERIFY(ui.findAll(Role::StatusBar, "Verify your email to open your vault.").isEmpty());
        // Emptying the form is not enough: the sign-in did create a session, and it has to be
        // given up too.
        QVERIFY(!client->frame().hasSession());
    }
};

QTEST_MAIN(TestSignInFlow)
#include "tst_signinflow.moc"
