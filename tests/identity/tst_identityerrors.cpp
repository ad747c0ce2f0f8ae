// SPDX-License-Identifier: GPL-3.0-or-later
// From the identity service's error text to the identity library's failure, and from that to the sentence
// a person sees.

#include "identity/identityerrormessage.h"
#include "identity/identityfailure.h"

#include <QTest>

// Checks two conversions that run one after the other. identityFailureFromServer turns the
// service's raw text into an AppError with an "auth/..." code and a "Firebase: ..." message, and
// identityErrorMessage then puts the wording for the screen in place of that message. The first
// table goes through both steps; the second starts from ready-made failures and goes through the
// last step alone. Qt Test fills each table from the slot ending in _data and then calls the slot
// of the same name once per row.
Q_DECLARE_METATYPE(core::AppError)

using namespace identity;

// The class has no members, so rows and slots share nothing and any one of them can be run alone.
class TestIdentityErrors : public QObject
{
    Q_OBJECT

private slots:
    // Where the last column repeats the third, the library message is expected on screen
    // unchanged.
    void serviceErrors_data()
    {
        QTest::addColumn<QString>("serviceMessage");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("libraryMessage");
        QTest::addColumn<QString>("shownMessage");

        // Three service errors share this sentence while two of the rows keep codes of their own,
        // so the sentence alone does not tell an unknown email from a wrong password, but the code
        // can.
        const QString incorrect = QStringLiteral("The email or password is incorrect.");
        const QString tooMany = QStringLiteral("Too many attempts. Please try again later.");
        const QString disabledSignIn = QStringLiteral("Enable Email/Password sign-in in this Firebase project.");

        QTest::addRow("invalid login credentials") << "INVALID_LOGIN_CREDENTIALS"
                                                   << "auth/invalid-credential"
                                                   << "Firebase: Error (auth/invalid-credential)." << incorrect;
        QTest::addRow("invalid password") << "INVALID_PASSWORD"
                                          << "auth/wrong-password"
                                          << "Firebase: Error (auth/wrong-password)." << incorrect;
        QTest::addRow("email not found") << "EMAIL_NOT_FOUND"
                                         << "auth/user-not-found"
                                         << "Firebase: Error (auth/user-not-found)." << incorrect;
        QTest::addRow("email exists") << "EMAIL_EXISTS"
                                      << "auth/email-already-in-use"
                                      << "Firebase: Error (auth/email-already-in-use)."
                                      << QStringLiteral(
                                             "An account already uses this email. Sign in or reset your password.");
        // Text after " : " takes the place of the word "Error" in the library message:
        // "WEAK_PASSWORD : Password should be..." becomes "Firebase: Password should be...
        // (auth/weak-password).".
        QTest::addRow("weak password, detail kept")
            << "WEAK_PASSWORD : Password should be at least 6 characters"
            << "auth/weak-password"
            << "Firebase: Password should be at least 6 characters (auth/weak-password)."
            << QStringLiteral("Use a stronger password with at least 6 characters.");
        QTest::addRow("password sign-in disabled") << "PASSWORD_LOGIN_DISABLED"
                                                   << "auth/operation-not-allowed"
                                                   << "Firebase: Error (auth/operation-not-allowed)." << disabledSignIn;
        QTest::addRow("operation not allowed") << "OPERATION_NOT_ALLOWED"
                                               << "auth/operation-not-allowed"
                                               << "Firebase: Error (auth/operation-not-allowed)." << disabledSignIn;
        QTest::addRow("too many attempts") << "TOO_MANY_ATTEMPTS_TRY_LATER"
                                           << "auth/too-many-requests"
                                           << "Firebase: Error (auth/too-many-requests)." << tooMany;
        QTest::addRow("reset limit") << "RESET_PASSWORD_EXCEED_LIMIT"
                                     << "auth/too-many-requests"
                                     << "Firebase: Error (auth/too-many-requests)." << tooMany;
        // The input has the same "CODE : detail" form as the weak password, yet the library
        // message has the plain "Error". Whether a detail is kept therefore depends on the code in
        // front of it.
        QTest::addRow("user disabled, detail dropped")
            << "USER_DISABLED : The user account has been disabled by an administrator."
            << "auth/user-disabled"
            << "Firebase: Error (auth/user-disabled)." << QStringLiteral("This account has been disabled.");
        QTest::addRow("credential too old") << "CREDENTIAL_TOO_OLD_LOGIN_AGAIN"
                                            << "auth/requires-recent-login"
                                            << "Firebase: Error (auth/requires-recent-login)."
                                            << QStringLiteral("Sign in again, then retry this action.");
        QTest::addRow("missing password")
            << "MISSING_PASSWORD"
            << "auth/missing-password"
            << "Firebase: Error (auth/missing-password)." << QStringLiteral("Enter your password to continue.");
        // A code without a sentence of its own must pass through identityErrorMessage with its
        // message intact, not come out empty or as some general text.
        QTest::addRow("invalid email, no row") << "INVALID_EMAIL"
                                               << "auth/invalid-email"
                                               << "Firebase: Error (auth/invalid-email)."
                                               << "Firebase: Error (auth/invalid-email).";
        // USER_NOT_FOUND gives auth/user-token-expired, not auth/user-not-found, which belongs to
        // EMAIL_NOT_FOUND above. The names make the two easy to swap.
        QTest::addRow("deleted user, no row") << "USER_NOT_FOUND"
                                              << "auth/user-token-expired"
                                              << "Firebase: Error (auth/user-token-expired)."
                                              << "Firebase: Error (auth/user-token-expired).";
        // A code that is not in the tables is built from the text itself: SOME_FUTURE_ERROR is
        // lower-cased, its underscores become hyphens and "auth/" goes in front, giving
        // auth/some-future-error.
        QTest::addRow("unknown code with detail") << "SOME_FUTURE_ERROR : with detail"
                                                  << "auth/some-future-error"
                                                  << "Firebase: with detail (auth/some-future-error)."
                                                  << "Firebase: with detail (auth/some-future-error).";
        // Only the part between the first and second " : " is the detail, so "first" is kept and
        // "second" is lost.
        QTest::addRow("second separator") << "NEW_CHECK : first : second"
                                          << "auth/new-check"
                                          << "Firebase: first (auth/new-check)."
                                          << "Firebase: first (auth/new-check).";
    }

    void serviceErrors()
    {
        QFETCH(QString, serviceMessage);
        QFETCH(QString, code);
        QFETCH(QString, libraryMessage);
        QFETCH(QString, shownMessage);

        const core::AppError failure = identityFailureFromServer(serviceMessage);
        QCOMPARE(failure.code, code);
        QCOMPARE(failure.message, libraryMessage);
        // The conversion is given text only, so there is no HTTP status to report.
        QCOMPARE(failure.status, std::nullopt);

        // The second step takes the result of the first. The code has to survive the rewording, so
        // that a caller can still branch on it after the message has changed.
        const core::AppError shown = identityErrorMessage(failure);
        QCOMPARE(shown.message, shownMessage);
        QCOMPARE(shown.code, code);
    }

    void failuresFromOutsideTheServiceKeepTheirWords_data()
    {
        QTest::addColumn<core::AppError>("failure");
        QTest::addColumn<QString>("shownMessage");

        // identityFailure starts from a code alone, with no service text. The constant is Latin-1
        // and has to be converted to a QString first.
        QTest::addRow("network") << identityFailure(QString::fromLatin1(networkRequestFailed))
                                 << QStringLiteral("Cannot reach Firebase. Check your connection.");
        QTest::addRow("unauthorized domain")
            << identityFailure(QStringLiteral("auth/unauthorized-domain"))
            << QStringLiteral("Add this web hostname to Firebase Authentication authorized domains.");
        // The fields are message, status and code, in that order. Without a code there is nothing
        // to choose a sentence by, so the message stays as it is.
        QTest::addRow("no code") << core::AppError{QStringLiteral("Sign in again to continue."), 401, std::nullopt}
                                 << QStringLiteral("Sign in again to continue.");
    }

    void failuresFromOutsideTheServiceKeepTheirWords()
    {
        QFETCH(core::AppError, failure);
        QFETCH(QString, shownMessage);
        const core::AppError shown = identityErrorMessage(failure);
        QCOMPARE(shown.message, shownMessage);
        // Rewording must leave the status alone; the 401 in the "no code" row would show a loss.
        QCOMPARE(shown.status, failure.status);
    }
};

// The tests need no window, so a QCoreApplication is enough. The .moc include that follows is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestIdentityErrors)
#include "tst_identityerrors.moc"
