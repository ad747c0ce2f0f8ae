// SPDX-License-Identifier: GPL-3.0-or-later
// The identity client against a stand-in for the identity service, for what the emulator never does: slow
// or broken answers, refusals it has no code for, and the requests as they go over the wire.

#include "failuretext.h"
#include "identity/identityclient.h"
#include "recordinghttpserver.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTest>
#include <QUrlQuery>

// Runs IdentityClient over HTTP against a local RecordingHttpServer, which gives a canned answer
// for each path and keeps the requests it gets. Before each test a new server is set up with
// answers that let everything succeed; a test then replaces the answer for the one path it wants
// to fail, makes a client and blocks on its coroutine with QCoro::waitFor. An answer has to be
// replaced before the call that will meet it. Most checks look at the returned session or error,
// and some at the recorded requests.
Q_DECLARE_METATYPE(testsupport::CannedAnswer)

using namespace identity;
using testsupport::CannedAnswer;
using testsupport::failureText;
using testsupport::RecordingHttpServer;

namespace {

// The service's host name is the first segment of each path, so one local origin can stand in for
// both identitytoolkit and securetoken.
const QString signUpPath = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp");
const QString signInPath = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword");
const QString lookupPath = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:lookup");
const QString oobCodePath = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:sendOobCode");
const QString tokenPath = QStringLiteral("/securetoken.googleapis.com/v1/token");

// The message is pasted between two JSON fragments without escaping, so it must not contain quotes
// or backslashes. serviceError("X") gives {"error":{"code":400,"message":"X"}}; the 400 inside is
// fixed, whatever HTTP status the answer is sent with.
QByteArray serviceError(const char *message)
{
    return QByteArrayLiteral(R"({"error":{"code":400,"message":")") + message + QByteArrayLiteral(R"("}})");
}

// A body that is not a JSON object gives an empty object, so a check on one of its fields fails
// with an empty string instead of crashing. The token request is form-encoded and has to be
// compared as raw bytes.
QJsonObject bodyOf(const testsupport::RecordedRequest &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

class TestIdentityFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingHttpServer> m_service;
    // Clients get a plain pointer to this manager. It outlives them, since each client is local to
    // one test function.
    QNetworkAccessManager m_network;

    // The URL is passed on unchecked, which lets emulatorSetting hand in bad ones. The callable
    // returns the same number each time, so whatever the client derives from it is the same in
    // every run.
    std::unique_ptr<IdentityClient> client(const QString &emulatorUrl,
                                           std::chrono::milliseconds timeout = IdentityClient::defaultRequestTimeout)
    {
        core::BuildSettings settings;
        settings.firebaseProjectId = QStringLiteral("demo-orvane");
        settings.firebaseApiKey = QStringLiteral("demo-api-key");
        settings.firebaseAppId = QStringLiteral("1:123456789012:web:0123456789abcdef012345");
        settings.firebaseAuthEmulatorUrl = emulatorUrl;
        return std::make_unique<IdentityClient>(
            settings, &m_network, [] { return qint64(1'800'000'000'000); }, timeout);
    }

    // A service that knows one account, "ada@example.com", with the ID token "id-1".
    void answerForAda()
    {
        // Sign-up and sign-in hand out "id-1" and "refresh-1", while the token path hands out
        // "id-2" and "refresh-2". A recorded request thus shows whether it used the tokens from
        // before or after a refresh.
        const QByteArray tokens = R"({"localId":"ada-uid","email":"ada@example.com","idToken":"id-1",
                                      "refreshToken":"refresh-1","expiresIn":"3600"})";
        m_service->answer(signUpPath, 200, tokens);
        m_service->answer(signInPath, 200, tokens);
        // The address is in mixed case here and in lower case in the token answer. The session is
        // expected to have it in lower case.
        m_service->answer(lookupPath, 200, R"({"users":[{"localId":"ada-uid","email":"Ada@Example.com",
            "emailVerified":false,"providerUserInfo":[{"providerId":"password"}]}]})");
        m_service->answer(oobCodePath, 200, R"({"email":"ada@example.com"})");
        m_service->answer(tokenPath, 200, R"({"id_token":"id-2","access_token":"id-2","refresh_token":"refresh-2",
                                              "expires_in":"3600","user_id":"ada-uid"})");
    }

private slots:
    // Qt Test calls this before every test function and every data row, so neither recorded
    // requests nor replaced answers carry over.
    void init()
    {
        m_service = std::make_unique<RecordingHttpServer>();
        answerForAda();
    }

    void requestsGoToTheEmulatorOrigin()
    {
        // The added slash checks that an origin ending in "/" does not lead to a double slash; the
        // exact path comparison below would catch one.
        auto identity = client(m_service->origin() + QLatin1Char('/'));
        // With true as the first argument the call registers a new account through signUpPath. The
        // tests that pass false go to signInPath.
        const auto session = QCoro::waitFor(
            identity->emailPasswordSignIn(true, QStringLiteral("Ada@Example.com"), QStringLiteral("pw")));
        QVERIFY2(session, failureText(session).constData());
        QCOMPARE(session->email, QStringLiteral("ada@example.com"));
        QVERIFY(QCoro::waitFor(identity->currentSession(true)));

        const auto &requests = m_service->requests();
        QStringList paths;
        for (const auto &request : requests) {
            paths << request.path();
            QCOMPARE(request.method, QByteArray("POST"));
            // The target still has its query string, which is where the API key travels, on the
            // token request as well.
            QCOMPARE(QUrlQuery(QUrl(QString::fromLatin1(request.target))).queryItemValue(QStringLiteral("key")),
                     QStringLiteral("demo-api-key"));
            QCOMPARE(request.header("X-Firebase-gmpid"), QByteArray("1:123456789012:web:0123456789abcdef012345"));
        }
        // An extra, missing or reordered request fails here. QCOMPARE leaves the function on a
        // mismatch, so the fixed indexes 0, 2 and 4 below are reached only when all five requests
        // are there in this order.
        QCOMPARE(paths, (QStringList{signUpPath, lookupPath, oobCodePath, lookupPath, tokenPath}));

        // Typed as given: no trimming, no change of case.
        QCOMPARE(bodyOf(requests[0]).value(QLatin1String("email")).toString(), QStringLiteral("Ada@Example.com"));
        QCOMPARE(bodyOf(requests[0]).value(QLatin1String("password")).toString(), QStringLiteral("pw"));
        QCOMPARE(bodyOf(requests[2]).value(QLatin1String("requestType")).toString(), QStringLiteral("VERIFY_EMAIL"));
        QCOMPARE(bodyOf(requests[2]).value(QLatin1String("idToken")).toString(), QStringLiteral("id-1"));
        QCOMPARE(requests[4].header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The refresh token is the one sign-up returned, so the exchange works from the stored
        // session.
        QCOMPARE(requests[4].body, QByteArray("grant_type=refresh_token&refresh_token=refresh-1"));
    }

    void verificationEmailThatCannotBeSentKeepsTheRegistration()
    {
        // Sign-up and lookup keep their good answers, so only the email step fails. The account
        // exists by then, so the result must be a session with verificationSent false and not an
        // error.
        m_service->answer(oobCodePath, 400, serviceError("TOO_MANY_ATTEMPTS_TRY_LATER"));
        auto identity = client(m_service->origin());
        const auto session = QCoro::waitFor(
            identity->emailPasswordSignIn(true, QStringLiteral("ada@example.com"), QStringLiteral("pw")));
        QVERIFY2(session, failureText(session).constData());
        QCOMPARE(session->verificationSent, false);
        QVERIFY(identity->hasPasswordSignIn());
    }

    // Two service texts, met through two different client calls, must end in the same code and
    // sentence.
    void tooManyAttempts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("serviceMessage");

        QTest::addRow("sign-in") << signInPath << QByteArray("TOO_MANY_ATTEMPTS_TRY_LATER");
        QTest::addRow("password reset") << oobCodePath << QByteArray("RESET_PASSWORD_EXCEED_LIMIT");
    }

    void tooManyAttempts()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, serviceMessage);
        m_service->answer(path, 400, serviceError(serviceMessage.constData()));
        auto identity = client(m_service->origin());

        // The path column also selects the call to make. Taking error() in both branches gives the
        // conditional expression a single type.
        const auto failure =
            path == signInPath ? QCoro::waitFor(identity->emailPasswordSignIn(false, QStringLiteral("ada@example.com"),
                                                                              QStringLiteral("pw")))
                                     .error()
                               : QCoro::waitFor(identity->sendPasswordReset(QStringLiteral("ada@example.com"))).error();
        QCOMPARE(failure.message, QStringLiteral("Too many attempts. Please try again later."));
        QCOMPARE(failure.code, QStringLiteral("auth/too-many-requests"));
    }

    void noUsableAnswer_data()
    {
        QTest::addColumn<CannedAnswer>("answer");
        QTest::addColumn<bool>("portClosed");

        // The empty answer is only a filler: with the port closed, the request does not get as far
        // as the server.
        QTest::addRow("connection refused") << CannedAnswer{} << true;
        QTest::addRow("connection dropped") << CannedAnswer{0, {}, CannedAnswer::Kind::HangUp} << false;
        QTest::addRow("no answer in time") << CannedAnswer{0, {}, CannedAnswer::Kind::Silence} << false;
        // This row and the next do get an HTTP answer, but one without an error text to make a
        // code from. Both must count as a network failure, just like a lost connection.
        QTest::addRow("gateway page") << CannedAnswer{502, "<html>Bad gateway</html>"} << false;
        QTest::addRow("error without message") << CannedAnswer{400, R"({"error":{"code":400}})"} << false;
    }

    void noUsableAnswer()
    {
        QFETCH(CannedAnswer, answer);
        QFETCH(bool, portClosed);
        m_service->answer(signInPath, answer);
        // A silent stand-in never answers, so any time limit is reached; a short one keeps the test quick.
        const bool silent = answer.kind == CannedAnswer::Kind::Silence;
        auto identity = client(portClosed ? RecordingHttpServer::closedOrigin() : m_service->origin(),
                               silent ? std::chrono::milliseconds(50) : IdentityClient::defaultRequestTimeout);

        const auto signIn = QCoro::waitFor(
            identity->emailPasswordSignIn(false, QStringLiteral("ada@example.com"), QStringLiteral("pw")));
        QVERIFY(!signIn);
        QCOMPARE(signIn.error().message, QStringLiteral("Cannot reach Firebase. Check your connection."));
        QCOMPARE(signIn.error().code, QStringLiteral("auth/network-request-failed"));
    }

    void refreshFailureKeepsTheLibraryMessage()
    {
        auto identity = client(m_service->origin());
        QVERIFY(QCoro::waitFor(
            identity->emailPasswordSignIn(false, QStringLiteral("ada@example.com"), QStringLiteral("pw"))));
        // Replaced only after the sign-in has succeeded, so the refresh is the one step that
        // fails.
        m_service->answer(tokenPath, {0, {}, CannedAnswer::Kind::HangUp});

        const auto refreshed = QCoro::waitFor(identity->currentSession(true));
        QVERIFY(!refreshed);
        // The same code reads differently here: sign-in shows "Cannot reach Firebase. Check your
        // connection.", while currentSession passes on the library's own message.
        QCOMPARE(refreshed.error().message, QStringLiteral("Firebase: Error (auth/network-request-failed)."));
        // A network failure says nothing about the account, so the user stays signed in.
        QVERIFY(QCoro::waitFor(identity->currentSession()));
    }

    void emulatorSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("message");

        const QString local = QStringLiteral("The Firebase Auth emulator must use a local HTTP origin.");
        QTest::addRow("https") << "https://127.0.0.1:9099" << local;
        // Without a scheme the text does not parse at all, and the message quotes the setting as
        // given. The "https" row parses but has the wrong scheme.
        QTest::addRow("not a url") << "127.0.0.1:9099"
                                   << QStringLiteral("\"127.0.0.1:9099\" cannot be parsed as a URL.");
    }

    void emulatorSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, message);
        // Making a client with a bad setting does not fail; the error comes from the calls that
        // need the setting.
        auto identity = client(setting);

        // Sign-out and the synchronous test create no instance, so the setting is not even looked at.
        identity->signOutIdentity();
        QVERIFY(!identity->hasPasswordSignIn());

        // All three calls must report the setting, so a first failure does not leave the client in
        // a state where a later call gives a different error.
        QCOMPARE(QCoro::waitFor(identity->currentSession()).error().message, message);
        QCOMPARE(QCoro::waitFor(
                     identity->emailPasswordSignIn(false, QStringLiteral("ada@example.com"), QStringLiteral("pw")))
                     .error()
                     .message,
                 message);
        QCOMPARE(QCoro::waitFor(identity->sendPasswordReset(QStringLiteral("ada@example.com"))).error().message,
                 message);
        QVERIFY(m_service->requests().isEmpty());
    }
};

// QCoro::waitFor and the network manager need an event loop, and so the application object that
// this macro creates.
QTEST_GUILESS_MAIN(TestIdentityFaults)
#include "tst_identityfaults.moc"
