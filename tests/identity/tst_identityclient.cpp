// SPDX-License-Identifier: GPL-3.0-or-later
// The identity client against the real Firebase Auth emulator.

#include "authemulator.h"
#include "countingnetworkaccess.h"
#include "failuretext.h"
#include "identity/identityclient.h"

#include <QCoroTask>
#include <QTest>

using namespace identity;
using testsupport::CountingNetworkAccess;
using testsupport::failureText;

namespace {

// Requests to this path renew an ID token. Counting them shows whether a token came from the
// client's cache or from the server.
const QString tokenPath = QStringLiteral("/securetoken.googleapis.com/v1/token");
const QString password = QStringLiteral("correct-horse");

core::BuildSettings emulatorSettings()
{
    core::BuildSettings settings;
    settings.firebaseProjectId = QString::fromLatin1(testsupport::emulatorProjectId);
    settings.firebaseApiKey = QStringLiteral("demo-api-key");
    settings.firebaseAuthEmulatorUrl = testsupport::authEmulatorOrigin();
    return settings;
}

// Registers an account with the shared password and leaves the client signed in to it. A failure
// ends the whole run through qFatal, because QVERIFY returns without a value and cannot be used in
// a function that returns a session.
IdentitySession registered(IdentityClient &client, const QString &email)
{
    const auto session = QCoro::waitFor(client.emailPasswordSignIn(true, email, password));
    if (!session)
        qFatal("registration of %s failed: %s", qPrintable(email), qPrintable(session.error().message));
    return *session;
}

// Reads the code from the latest email of the given type. A missing field gives an empty string,
// so a test can take the code before any email exists and compare it with the later one.
QString oobCode(const QString &email, const char *requestType)
{
    return testsupport::latestEmulatorOobCode(email, QLatin1String(requestType))
        .value(QLatin1String("oobCode"))
        .toString();
}

// The error every operation gives when nobody is signed in. A failed comparison leaves only this
// helper: the test is marked as failed, but its next lines still run.
void verifySignInAgain(const core::AppError &error)
{
    QCOMPARE(error.message, QStringLiteral("Sign in again to continue."));
    QCOMPARE(error.status, 401);
}

} // namespace

// Drives an IdentityClient against a running emulator, through a network object that records each
// request's path and a clock the tests can move. The operations are coroutines, and QCoro::waitFor
// runs the event loop until one finishes. Before each test, and each table row, init() clears the
// emulator's accounts and makes a new client, so a test first registers the accounts it needs.
class TestIdentityClient : public QObject
{
    Q_OBJECT

    qint64 m_now = 1'800'000'000'000;
    // Declared before m_client, which keeps a pointer to it, so the client is destroyed first.
    CountingNetworkAccess m_network;
    std::unique_ptr<IdentityClient> m_client;

private slots:
    void initTestCase() { QVERIFY2(!testsupport::authEmulatorOrigin().isEmpty(), "the Auth emulator is not running"); }

    void init()
    {
        testsupport::clearAuthEmulatorAccounts();
        m_network.paths.clear();
        // The clock is read through this object at each call, so changing m_now later moves the
        // time for a client already made. m_now itself keeps its value from one test to the next.
        m_client = std::make_unique<IdentityClient>(emulatorSettings(), &m_network, [this] { return m_now; });
    }

    void registrationSignsInAndSendsTheVerificationEmail()
    {
        const QString before = oobCode(QStringLiteral("new.person@example.com"), "VERIFY_EMAIL");
        // The address is given in mixed case and must come back in lower case.
        const auto session =
            QCoro::waitFor(m_client->emailPasswordSignIn(true, QStringLiteral("New.Person@Example.com"), password));
        QVERIFY2(session, failureText(session).constData());
        QCOMPARE(session->email, QStringLiteral("new.person@example.com"));
        QVERIFY(!session->uid.isEmpty());
        QVERIFY(!session->token.isEmpty());
        QCOMPARE(session->emailVerified, false);
        QCOMPARE(session->verificationSent, true);

        const QString sent = oobCode(QStringLiteral("new.person@example.com"), "VERIFY_EMAIL");
        QVERIFY(!sent.isEmpty());
        // Comparing with the code read before registration proves that this one belongs to a new
        // email.
        QVERIFY(sent != before);
        QVERIFY(m_client->hasPasswordSignIn());
    }

    void signInFindsTheRegisteredAccount()
    {
        const IdentitySession first = registered(*m_client, QStringLiteral("pat@example.com"));
        m_client->signOutIdentity();
        QVERIFY(!m_client->hasPasswordSignIn());

        const auto session =
            QCoro::waitFor(m_client->emailPasswordSignIn(false, QStringLiteral("PAT@example.com"), password));
        QVERIFY2(session, failureText(session).constData());
        QCOMPARE(session->uid, first.uid);
        QCOMPARE(session->email, QStringLiteral("pat@example.com"));
        // verificationSent has three states: true after a registration that sent the email, false
        // after a plain sign-in as here, and empty for a session read back from the client.
        QCOMPARE(session->verificationSent, false);
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");

        const QString incorrect = QStringLiteral("The email or password is incorrect.");
        QTest::addRow("wrong password") << false << "taken@example.com"
                                        << "not-the-password" << incorrect << "auth/wrong-password";
        // An unknown email shows the same message as a wrong password; only the code tells the two
        // apart.
        QTest::addRow("unknown email") << false << "nobody@example.com" << password << incorrect
                                       << "auth/user-not-found";
        QTest::addRow("empty password") << false << "taken@example.com"
                                        << "" << QStringLiteral("Enter your password to continue.")
                                        << "auth/missing-password";
        QTest::addRow("existing email, other case")
            << true << "Taken@Example.com" << password
            << QStringLiteral("An account already uses this email. Sign in or reset your password.")
            << "auth/email-already-in-use";
        // Five characters, one below the minimum of six that the message names.
        QTest::addRow("weak password") << true << "fresh@example.com"
                                       << "12345"
                                       << QStringLiteral("Use a stronger password with at least 6 characters.")
                                       << "auth/weak-password";
        // There is no friendly wording for this code, so the general form with the code in
        // brackets is expected.
        QTest::addRow("malformed email") << true << "not-an-email" << password
                                         << QStringLiteral("Firebase: Error (auth/invalid-email).")
                                         << "auth/invalid-email";
    }

    void refusals()
    {
        QFETCH(bool, registering);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, code);
        // Every row needs this account again because init() cleared it. It is registered with the
        // file's shared password, not with the row's, which is only a local variable of the same
        // name here. Signing out makes sure that the check at the end cannot find this session.
        registered(*m_client, QStringLiteral("taken@example.com"));
        m_client->signOutIdentity();

        const auto session = QCoro::waitFor(m_client->emailPasswordSignIn(registering, email, password));
        QVERIFY(!session);
        QCOMPARE(session.error().message, message);
        QCOMPARE(session.error().code, code);
        // A refused attempt has a code but no status, which sets it apart from the 401 that means
        // nobody is signed in.
        QCOMPARE(session.error().status, std::nullopt);
        // A refused attempt must not leave anyone signed in.
        verifySignInAgain(QCoro::waitFor(m_client->currentSession()).error());
    }

    void disabledAccount()
    {
        const IdentitySession session = registered(*m_client, QStringLiteral("gone@example.com"));
        // Disabled directly in the emulator, so the client still holds a session that looks valid.
        testsupport::setEmulatorUserDisabled(session.uid, true);

        // The signed-in user finds out at the next reload, and is signed out by it.
        const auto reloaded = QCoro::waitFor(m_client->currentSession(true));
        QVERIFY(!reloaded);
        QCOMPARE(reloaded.error().message, QStringLiteral("Firebase: Error (auth/user-disabled)."));
        verifySignInAgain(QCoro::waitFor(m_client->currentSession()).error());

        const auto signIn =
            QCoro::waitFor(m_client->emailPasswordSignIn(false, QStringLiteral("gone@example.com"), password));
        QVERIFY(!signIn);
        // The same refusal reads differently by operation: a sign-in gets its own sentence, while
        // the reload above gets the general form with the code.
        QCOMPARE(signIn.error().message, QStringLiteral("This account has been disabled."));
    }

    void passwordReset()
    {
        registered(*m_client, QStringLiteral("forgetful@example.com"));
        const QString before = oobCode(QStringLiteral("forgetful@example.com"), "PASSWORD_RESET");

        const auto sent = QCoro::waitFor(m_client->sendPasswordReset(QStringLiteral("forgetful@example.com")));
        QVERIFY2(sent, failureText(sent).constData());
        const QString code = oobCode(QStringLiteral("forgetful@example.com"), "PASSWORD_RESET");
        QVERIFY(!code.isEmpty());
        QVERIFY(code != before);

        // A reset for an unknown address is reported as a failure, with the same wording as a
        // failed sign-in.
        const auto unknown = QCoro::waitFor(m_client->sendPasswordReset(QStringLiteral("nobody@example.com")));
        QVERIFY(!unknown);
        QCOMPARE(unknown.error().message, QStringLiteral("The email or password is incorrect."));
    }

    void refreshShowsAVerificationDoneElsewhere()
    {
        const IdentitySession registration = registered(*m_client, QStringLiteral("verify@example.com"));
        const QJsonObject email =
            testsupport::latestEmulatorOobCode(QStringLiteral("verify@example.com"), QStringLiteral("VERIFY_EMAIL"));
        // Opening the link verifies the address in the emulator without the client taking part, as
        // if done in a browser.
        testsupport::followEmulatorLink(email.value(QLatin1String("oobLink")).toString());

        // Without the refresh argument the client answers from what it holds: the old token, and
        // an address still unverified.
        const auto cached = QCoro::waitFor(m_client->currentSession());
        QVERIFY(cached);
        QCOMPARE(cached->emailVerified, false);
        QCOMPARE(cached->token, registration.token);
        QCOMPARE(cached->verificationSent, std::nullopt);

        const auto refreshed = QCoro::waitFor(m_client->currentSession(true));
        QVERIFY2(refreshed, failureText(refreshed).constData());
        QCOMPARE(refreshed->emailVerified, true);
        QCOMPARE(refreshed->uid, registration.uid);
        // A new token is needed as well as the new flag, because the old token was issued while
        // the address was unverified.
        QVERIFY(refreshed->token != registration.token);
        // Exactly one renewal: the forced refresh made it, and the cached read before it made
        // none.
        QCOMPARE(m_network.count(tokenPath), 1);
    }

    void reauthentication_data()
    {
        QTest::addColumn<QString>("password");
        // An empty message stands for success, since failureText is expected to give no text for a
        // result without an error.
        QTest::addColumn<QString>("message");

        QTest::addRow("right password") << password << QString();
        // Differs from the right password only in its capitals, so the comparison must respect
        // case.
        QTest::addRow("wrong password") << "Correct-Horse" << QStringLiteral("The email or password is incorrect.");
        QTest::addRow("empty password") << "" << QStringLiteral("Enter your password to continue.");
    }

    void reauthentication()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        registered(*m_client, QStringLiteral("careful@example.com"));

        const auto confirmed = QCoro::waitFor(m_client->reauthenticateWithPassword(password));
        QCOMPARE(QString::fromUtf8(failureText(confirmed)), message);
        // Holds for all rows: a wrong or empty password refuses the confirmation but does not sign
        // the user out.
        QVERIFY(m_client->hasPasswordSignIn());
    }

    void nobodySignedIn()
    {
        verifySignInAgain(QCoro::waitFor(m_client->currentSession()).error());
        verifySignInAgain(QCoro::waitFor(m_client->currentSession(true)).error());
        // An empty session has an empty uid, which must not be taken as matching when there is no
        // user.
        verifySignInAgain(QCoro::waitFor(m_client->idTokenFor(IdentitySession{})).error());
        verifySignInAgain(QCoro::waitFor(m_client->resendVerificationEmail()).error());
        verifySignInAgain(QCoro::waitFor(m_client->reauthenticateWithPassword(password)).error());
        QVERIFY(!m_client->hasPasswordSignIn());
        // All the refusals above must be decided locally, so not one request may have been
        // recorded.
        QCOMPARE(m_network.paths, QStringList());
    }

    void resendVerificationEmail()
    {
        registered(*m_client, QStringLiteral("again@example.com"));
        // Registration has already sent one verification email, so its code is kept to tell the
        // resent one from it.
        const QString before = oobCode(QStringLiteral("again@example.com"), "VERIFY_EMAIL");
        const auto sent = QCoro::waitFor(m_client->resendVerificationEmail());
        QVERIFY2(sent, failureText(sent).constData());
        QVERIFY(oobCode(QStringLiteral("again@example.com"), "VERIFY_EMAIL") != before);
    }

    void tokenOfAnotherUsersSession()
    {
        const IdentitySession earlier = registered(*m_client, QStringLiteral("first@example.com"));
        m_client->signOutIdentity();
        const IdentitySession current = registered(*m_client, QStringLiteral("second@example.com"));

        // A session kept from before a change of user must be refused and not given the new user's
        // token, which would make one person's request run as another.
        verifySignInAgain(QCoro::waitFor(m_client->idTokenFor(earlier)).error());
        const auto token = QCoro::waitFor(m_client->idTokenFor(current));
        QVERIFY(token);
        QCOMPARE(*token, current.token);
    }

    void cachedTokenIsRenewedThirtySecondsBeforeItExpires()
    {
        const IdentitySession session = registered(*m_client, QStringLiteral("clock@example.com"));
        const qint64 signedInAt = m_now;
        const qint64 expiresAt = signedInAt + 3600 * 1000; // the emulator issues tokens for an hour

        // The last moment at which the cached token is still used. With sign-in at
        // 1,800,000,000,000 ms it expires at 1,800,003,600,000, so the limit is 1,800,003,570,000,
        // that moment included.
        m_now = expiresAt - 30'000;
        QVERIFY(QCoro::waitFor(m_client->idTokenFor(session)));
        QCOMPARE(m_network.count(tokenPath), 0);

        // One millisecond later fewer than thirty seconds remain, and the same call must now fetch
        // a new token.
        m_now = expiresAt - 30'000 + 1;
        const auto renewed = QCoro::waitFor(m_client->idTokenFor(session));
        QVERIFY2(renewed, failureText(renewed).constData());
        QCOMPARE(m_network.count(tokenPath), 1);

        // The renewed token counts from its own issue.
        QVERIFY(QCoro::waitFor(m_client->idTokenFor(session)));
        // The renewed token lasts an hour from now, so the count stays at one. The session passed
        // in still holds the old token and is accepted all the same, so it is not matched by its
        // token.
        QCOMPARE(m_network.count(tokenPath), 1);
    }

    void firstOperationsStartedTogetherShareOneInstance()
    {
        // Both operations are started on a new client before either is waited for, so they overlap
        // during its first set-up. The lookup must report that nobody is signed in, not wait for
        // the registration.
        auto registration = m_client->emailPasswordSignIn(true, QStringLiteral("together@example.com"), password);
        auto lookup = m_client->currentSession();
        verifySignInAgain(QCoro::waitFor(lookup).error());
        QVERIFY(QCoro::waitFor(registration));

        // The signed-in user must be visible to later calls; had each first operation set up its
        // own state, the registration could have been lost with one of them.
        const auto session = QCoro::waitFor(m_client->currentSession());
        QVERIFY(session);
        QCOMPARE(session->email, QStringLiteral("together@example.com"));
    }
};

QTEST_GUILESS_MAIN(TestIdentityClient)
#include "tst_identityclient.moc"
