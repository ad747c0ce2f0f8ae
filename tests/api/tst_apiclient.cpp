// SPDX-License-Identifier: GPL-3.0-or-later
// The API client on the wire: a recording stand-in for the vault server, and the real Auth emulator for the
// identity step and the tokens.

#include "api/apiclient.h"
#include "api/endpoints.h"
#include "authemulator.h"
#include "failuretext.h"
#include "identity/identityclient.h"
#include "recordinghttpserver.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Drives the API client against a local HTTP server that records what it receives and gives the
// answers it was told to, while sign-in runs against the Auth emulator. A typical test registers a
// user, sets the answer for one path, waits for the request, then compares the result, the
// recorded request and whether the user is still signed in. The client and the tests share one
// identity client, which is how a 401 or a logout shows its effect. Accounts, server and clients
// are renewed before each test row, so no row depends on an earlier one.
Q_DECLARE_METATYPE(api::RequestOptions)

using namespace api;
using testsupport::CannedAnswer;
using testsupport::failureText;
using testsupport::RecordingHttpServer;

namespace {

const QString password = QStringLiteral("correct-horse");
const QString unableToComplete = QStringLiteral("Unable to complete this request.");
const QString signInAgain = QStringLiteral("Sign in again to continue.");

// Only the API origin varies between clients; the identity settings stay the same, so all of them
// talk to the same emulator project.
core::BuildSettings settingsFor(const QString &apiUrl)
{
    core::BuildSettings settings;
    settings.backend = QStringLiteral("local");
    settings.apiUrl = apiUrl;
    settings.firebaseProjectId = QString::fromLatin1(testsupport::emulatorProjectId);
    settings.firebaseApiKey = QStringLiteral("demo-api-key");
    settings.firebaseAuthEmulatorUrl = testsupport::authEmulatorOrigin();
    return settings;
}

// Lets bodies be compared as JSON, whatever their spacing and member order. Empty or unreadable
// input becomes an empty object, so this alone cannot tell a missing body from "{}".
QJsonValue parsed(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

/// A manager that counts the requests it is given, and sends each for real.
class CountingNetwork : public QNetworkAccessManager
{
public:
    // Counts since construction and does not fall when a request ends, so tests compare totals or
    // differences.
    int taken = 0;

protected:
    // QNetworkAccessManager routes get, post and its other request calls through this virtual,
    // which makes it the one place to count them.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        ++taken;
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    }
};

} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

    QNetworkAccessManager m_network;
    // Members are destroyed in reverse order: the API client goes before the identity client it
    // points to, and the network manager, declared first, outlasts both.
    std::unique_ptr<RecordingHttpServer> m_vault;
    std::unique_ptr<identity::IdentityClient> m_identity;
    std::unique_ptr<ApiClient> m_api;

    // Registers a new account, so the address must not be in the emulator yet; a test that needs
    // two users passes two addresses. It leaves that user signed in on m_identity. QVERIFY cannot
    // be used in a function that returns a value, hence qFatal, which ends the whole run.
    identity::IdentitySession signedIn(const QString &email = QStringLiteral("ada@example.com"))
    {
        const auto session = QCoro::waitFor(m_identity->emailPasswordSignIn(true, email, password));
        if (!session)
            qFatal("registration failed: %s", qPrintable(session.error().message));
        return *session;
    }

    // Empty when there is no current session, so a comparison with an expected token then fails
    // instead of reading an error as a value.
    QString currentToken()
    {
        const auto session = QCoro::waitFor(m_identity->currentSession());
        return session ? session->token : QString();
    }

    // Each client made here shares m_identity, so a sign-out caused by any of them is visible
    // through that one object.
    std::unique_ptr<ApiClient> clientFor(const QString &apiUrl)
    {
        return std::make_unique<ApiClient>(settingsFor(apiUrl), &m_network, m_identity.get());
    }

private slots:
    // A failure here makes Qt Test skip the test functions, instead of letting each one fail on
    // its own for want of the emulator.
    void initTestCase() { QVERIFY2(!testsupport::authEmulatorOrigin().isEmpty(), "the Auth emulator is not running"); }

    // Qt Test calls this before each data row, not just each function. Clearing the accounts is
    // what lets row after row register the same default address.
    void init()
    {
        testsupport::clearAuthEmulatorAccounts();
        m_vault = std::make_unique<RecordingHttpServer>();
        m_identity = std::make_unique<identity::IdentityClient>(settingsFor({}), &m_network);
        // Comes last because it needs the origin of the new server and the pointer to the new
        // identity client.
        m_api = clientFor(m_vault->origin());
    }

    void signInSendsOnlyTheToken_data()
    {
        QTest::addColumn<bool>("registering");
        QTest::addRow("registration") << true;
        QTest::addRow("sign-in") << false;
    }

    // Follows one sign-in through both steps: the identity service takes the password, then the
    // vault server gets a request that carries just the resulting token. The returned user
    // combines what the two of them said.
    void signInSendsOnlyTheToken()
    {
        QFETCH(bool, registering);
        // Signing in needs an existing account, so one is registered first. Signing out again
        // makes sure the token checked below comes from the login itself.
        if (!registering) {
            signedIn(QStringLiteral("Ada@Example.com"));
            m_identity->signOutIdentity();
        }
        const QString path = registering ? QStringLiteral("/auth/register") : QStringLiteral("/auth/login");
        // Only the path of this row gets an answer, and the answer has no email or token, so those
        // members of the user must come from the identity step.
        m_vault->answer(QStringLiteral("/api") + path, 200, R"({"emailVerified":true,"plan":"team"})");

        const Endpoint<SessionUser> endpoint =
            registering ? endpoints::registerAccount(QStringLiteral("Ada@Example.com"), password, password)
                        : endpoints::login(QStringLiteral("Ada@Example.com"), password);
        const auto user = QCoro::waitFor(m_api->request(endpoint));
        QVERIFY2(user, failureText(user).constData());

        QCOMPARE(user->email, QStringLiteral("ada@example.com"));
        QCOMPARE(user->emailVerified, true); // the server's member replaces the identity service's false
        // True after a registration, false after a plain sign-in.
        QCOMPARE(user->verificationSent, registering);
        QCOMPARE(user->token, currentToken());

        QCOMPARE(m_vault->requests().size(), 1);
        const auto &request = m_vault->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, (QStringLiteral("/api") + path).toLatin1());
        // The endpoint was built with the email and password, yet an empty object goes out: the
        // password must not reach the vault server.
        QCOMPARE(request.body, QByteArray("{}"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Authorization"), "Bearer " + currentToken().toLatin1());
    }

    void signInAnswerKeepsEveryMember()
    {
        m_vault->answer(QStringLiteral("/api/auth/register"), 200, R"({"plan":"team","uid":"server-uid"})");
        // Uses the raw call instead of the typed endpoint, so the answer stays JSON and members
        // that a typed user might not hold can be looked at.
        const auto answer = QCoro::waitFor(
            m_api->apiRequest(QStringLiteral("/auth/register"),
                              {HttpMethod::Post, R"({"email":"ada@example.com","password":"correct-horse"})"}));
        QVERIFY2(answer, failureText(answer).constData());
        QCOMPARE(answer->toObject().value(QLatin1String("plan")).toString(), QStringLiteral("team"));
        // Both sides have a uid; the server's wins.
        QCOMPARE(answer->toObject().value(QLatin1String("uid")).toString(), QStringLiteral("server-uid"));
        // The server did not send this member, so it was added from the identity step.
        QCOMPARE(answer->toObject().value(QLatin1String("verificationSent")).toBool(), true);
    }

    void failedIdentityStepSendsNothing()
    {
        // The account has to exist, so that the wrong password is the one reason for the failure.
        signedIn();
        m_identity->signOutIdentity();

        const auto user = QCoro::waitFor(
            m_api->request(endpoints::login(QStringLiteral("ada@example.com"), QStringLiteral("wrong-horse"))));
        QVERIFY(!user);
        QCOMPARE(user.error().message, QStringLiteral("The email or password is incorrect."));
        // No HTTP status, because the vault server was never asked.
        QCOMPARE(user.error().status, std::nullopt);
        QVERIFY(m_vault->requests().isEmpty());
    }

    void catalogue_data()
    {
        QTest::addColumn<QString>("path");
        // A column's type must be known to Qt's meta-type system, which is why RequestOptions is
        // declared to it at the top.
        QTest::addColumn<RequestOptions>("options");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");

        // A generic lambda, since the endpoints differ in their result type. Just the path and
        // options go into the row; the result type plays no part in what is sent.
        const auto row = [](const char *name, const auto &endpoint, const char *method, const char *target,
                            const char *body = "") {
            // addRow takes a printf format, so the name is passed as an argument and a percent
            // sign in it would stay plain text.
            QTest::addRow("%s", name) << endpoint.path << endpoint.options << QByteArray(method) << QByteArray(target)
                                      << QByteArray(body);
        };
        const QString id = QStringLiteral("acc-1");
        row("me", endpoints::me(), "GET", "/api/auth/me");
        row("logout", endpoints::logout(), "POST", "/api/auth/logout");
        row("delete account", endpoints::deleteAccount(), "DELETE", "/api/auth/account");
        row("accounts with codes", endpoints::accountsWithCodes(), "GET", "/api/accounts?includeCodes=true");
        row("account code", endpoints::accountCode(id), "GET", "/api/accounts/acc-1/code");
        // The input has four values; type, algorithm, digits and period are expected in the body
        // all the same. Line breaks in the expected text do not matter, as both sides are parsed.
        row("add account",
            endpoints::addAccount({QStringLiteral("GitHub"), QStringLiteral("ada"), QStringLiteral("JBSWY3DPEHPK3PXP"),
                                   QStringLiteral("Work")}),
            "POST", "/api/accounts",
            R"({"name":"GitHub","login":"ada","secret":"JBSWY3DPEHPK3PXP","category":"Work","type":"totp",
                "algorithm":"SHA1","digits":6,"period":30})");
        row("remove account", endpoints::removeAccount(id), "DELETE", "/api/accounts/acc-1");
        row("report copy", endpoints::reportCopied(id), "POST", "/api/accounts/acc-1/copied");
        row("read credentials", endpoints::credentials(id), "GET", "/api/accounts/acc-1/credentials");
        row("save credentials",
            endpoints::saveCredentials(id, {QStringLiteral("ada"), QStringLiteral("pw"), QString()}), "POST",
            "/api/accounts/acc-1/credentials", R"({"username":"ada","password":"pw","notes":""})");
        row("delete credentials", endpoints::deleteCredentials(id), "DELETE", "/api/accounts/acc-1/credentials");
        row("grant codes only", endpoints::grantAccess(id, {QStringLiteral("bob@example.com"), AccessLevel::Tokens}),
            "POST", "/api/accounts/acc-1/grants", R"({"email":"bob@example.com","access":"tokens"})");
        row("grant both", endpoints::grantAccess(id, {QStringLiteral("bob@example.com"), AccessLevel::Both}), "POST",
            "/api/accounts/acc-1/grants", R"({"email":"bob@example.com","access":"both"})");
        row("revoke, a DELETE with a body", endpoints::revokeAccess(id, {QStringLiteral("bob@example.com")}), "DELETE",
            "/api/accounts/acc-1/grants", R"({"email":"bob@example.com"})");
        row("request credentials", endpoints::requestCredentials(id), "POST",
            "/api/accounts/acc-1/credential-requests");
        row("decide a request", endpoints::decideCredentialRequest(id, {QStringLiteral("bob@example.com"), true}),
            "POST", "/api/accounts/acc-1/credential-requests/decision",
            R"({"email":"bob@example.com","approve":true})");
        row("events", endpoints::events(), "GET", "/api/events");
        // The slashes must be escaped so that the id stays one path segment. Left as they are,
        // "/api/accounts/a/../../auth/account" would resolve to "/api/auth/account", and removing
        // one entry would become the DELETE of the whole account.
        row("odd account id", endpoints::removeAccount(QStringLiteral("a/../../auth/account")), "DELETE",
            "/api/accounts/a%2F..%2F..%2Fauth%2Faccount");
    }

    // Sends each row through the untyped call and compares the recorded request with the expected
    // one, so a new endpoint needs no more than a new row.
    void catalogue()
    {
        QFETCH(QString, path);
        QFETCH(RequestOptions, options);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        const identity::IdentitySession session = signedIn();
        // Answers are set by path alone: "/api/accounts?includeCodes=true" is registered as
        // "/api/accounts". The full target with its query is still compared below.
        m_vault->answer(QString::fromLatin1(target.split('?').first()), 200, "{}");

        const auto answer = QCoro::waitFor(m_api->apiRequest(path, options, session));
        QVERIFY2(answer, failureText(answer).constData());

        QCOMPARE(m_vault->requests().size(), 1);
        const auto &request = m_vault->requests().first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        QCOMPARE(parsed(request.body), parsed(body));
        // Needed beside the parsed comparison, where no body and "{}" look equal: a row without a
        // body must send no bytes at all.
        QCOMPARE(request.body.isEmpty(), body.isEmpty());
        // Every request says it speaks JSON, GET included.
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("Authorization"), "Bearer " + session.token.toLatin1());
    }

    void withoutASessionNoTokenIsSent()
    {
        m_vault->answer(QStringLiteral("/api/events"), 200, "[]");
        // Neither a session argument nor a signed-in user exists here. The request still goes out
        // and succeeds, just without the header.
        QVERIFY(QCoro::waitFor(m_api->apiRequest(QStringLiteral("/events"))));
        QCOMPARE(m_vault->requests().first().header("Authorization"), QByteArray());
    }

    // Requests out at the same time are shared by the managers, each answer still its own request's; one that
    // is given up counts no more, so a lone request takes the first manager again.
    void requestsOutAtOnceAreSharedByTheManagers()
    {
        // Both managers are declared before the client that uses them, so they are destroyed after
        // it.
        CountingNetwork first;
        CountingNetwork second;
        ApiClient api(settingsFor(m_vault->origin()), &first, m_identity.get());
        api.shareRequestsWith(&second);
        const identity::IdentitySession session = signedIn();
        const auto codePath = [](int index) { return QStringLiteral("/accounts/a%1/code").arg(index); };
        const auto codeBody = [](int index) { return "{\"code\":\"" + QByteArray::number(index) + "\"}"; };

        // The server takes these requests but says nothing, which keeps them out at the same time
        // for as long as the test needs.
        m_vault->answer(QStringLiteral("/api/accounts/held/code"), {0, {}, CannedAnswer::Kind::Silence});
        auto scope = std::make_unique<QObject>();
        RequestOptions held;
        // Ties the requests to the life of this object: destroying it gives them up.
        held.abandonedWith = scope.get();
        std::vector<QCoro::Task<core::Result<QJsonValue>>> out;
        for (int index = 0; index < 3; ++index)
            out.push_back(api.apiRequest(QStringLiteral("/accounts/held/code"), held, session));
        // Waits until all three have really arrived, so that the counts below describe requests
        // that are out together.
        QTRY_COMPARE(m_vault->requests().size(), 3);
        // Three at once split as two and one, the larger share with the manager given at
        // construction.
        QCOMPARE(first.taken, 2);
        QCOMPARE(second.taken, 1);
        // Gives up the three held requests. Each task must still finish, with a failure, or the
        // waits below would hang on a silent server.
        scope.reset();
        for (auto &request : out)
            QVERIFY(!QCoro::waitFor(std::move(request)));

        out.clear();
        // Each request has its own path and its own body, for example {"code":"5"} for index 5, so
        // an answer handed to the wrong caller would show.
        for (int index = 0; index < 8; ++index) {
            m_vault->answer(QStringLiteral("/api") + codePath(index), 200, codeBody(index));
            out.push_back(api.apiRequest(codePath(index), {}, session));
        }
        // Waits in the order of sending, whatever order the answers come in; a task that has
        // already finished returns at once.
        for (int index = 0; index < 8; ++index) {
            const auto answer = QCoro::waitFor(std::move(out[index]));
            QVERIFY2(answer, failureText(answer).constData());
            QCOMPARE(*answer, parsed(codeBody(index)));
        }
        // Three held and eight answered: each request went through exactly one manager, once.
        QCOMPARE(first.taken + second.taken, 3 + 8);
        // One of these was a held request, so anything above 1 shows that the second manager also
        // got part of the eight.
        QVERIFY(second.taken > 1);

        // Each of these two ends before the next starts, so nothing else is out and both must go
        // to the first manager. Had the abandoned requests still counted, the choice could differ.
        const int firstBefore = first.taken;
        QVERIFY(QCoro::waitFor(api.apiRequest(codePath(0), {}, session)));
        QVERIFY(QCoro::waitFor(api.apiRequest(codePath(1), {}, session)));
        QCOMPARE(first.taken, firstBefore + 2);
    }

    void successBodies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonValue>("answer");

        QTest::addRow("object") << 200 << QByteArray(R"({"ok":true})") << QJsonValue(QJsonObject{{"ok", true}});
        QTest::addRow("array") << 200 << QByteArray(R"([{"id":"a"}])")
                               << QJsonValue(QJsonArray{QJsonObject{{"id", "a"}}});
        // A success without usable JSON is still a success: an empty body, a 204 and plain text
        // all give an empty object, so callers need not handle a missing value.
        QTest::addRow("empty") << 200 << QByteArray() << QJsonValue(QJsonObject());
        QTest::addRow("no content") << 204 << QByteArray() << QJsonValue(QJsonObject());
        QTest::addRow("not JSON") << 201 << QByteArray("Created") << QJsonValue(QJsonObject());
    }

    void successBodies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QJsonValue, answer);
        const identity::IdentitySession session = signedIn();
        m_vault->answer(QStringLiteral("/api/accounts"), status, body);

        const auto result = QCoro::waitFor(m_api->apiRequest(QStringLiteral("/accounts"), {}, session));
        QVERIFY2(result, failureText(result).constData());
        // Compares the value inside the result; the check before it makes sure there is one to
        // read.
        QCOMPARE(*result, answer);
    }

    void errorAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Optional, so that "the server sent no code" stays distinct from an empty code.
        QTest::addColumn<std::optional<QString>>("code");

        QTest::addRow("error and code") << 404 << QByteArray(R"({"error":"Account not found.","code":"not_found"})")
                                        << "Account not found." << std::optional<QString>("not_found");
        QTest::addRow("error only") << 409 << QByteArray(R"({"error":"Already shared with this person."})")
                                    << "Already shared with this person." << std::optional<QString>();
        // Text and code are independent: a code is kept even when the general sentence has to
        // replace a missing text.
        QTest::addRow("code only") << 400 << QByteArray(R"({"code":"bad_request"})") << unableToComplete
                                   << std::optional<QString>("bad_request");
        // An empty text counts as none, or the person would see a blank message.
        QTest::addRow("empty error") << 400 << QByteArray(R"({"error":""})") << unableToComplete
                                     << std::optional<QString>();
        // An object where text is expected is not turned into text; the general sentence is used.
        QTest::addRow("error not text") << 403 << QByteArray(R"({"error":{"reason":"forbidden"}})") << unableToComplete
                                        << std::optional<QString>();
        QTest::addRow("not JSON") << 502 << QByteArray("<html>Bad gateway</html>") << unableToComplete
                                  << std::optional<QString>();
        QTest::addRow("empty body") << 500 << QByteArray() << unableToComplete << std::optional<QString>();
        // A 304 is no success either and is reported like the 4xx and 5xx rows, with its status
        // kept.
        QTest::addRow("redirection") << 304 << QByteArray() << unableToComplete << std::optional<QString>();
    }

    void errorAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(std::optional<QString>, code);
        const identity::IdentitySession session = signedIn();
        m_vault->answer(QStringLiteral("/api/accounts/acc-1"), status, body);

        const auto result = QCoro::waitFor(m_api->request(endpoints::removeAccount(QStringLiteral("acc-1")), session));
        QVERIFY(!result);
        QCOMPARE(result.error().message, message);
        QCOMPARE(result.error().status, status);
        QCOMPARE(result.error().code, code);
        // None of the statuses in these rows, 403 included, may end the sign-in. That is left to
        // 401, which has its own tests below.
        QVERIFY(m_identity->hasPasswordSignIn());
    }

    void unauthorizedAnswerSignsOutBeforeTheCallerHearsOfIt()
    {
        const identity::IdentitySession session = signedIn();
        m_vault->answer(QStringLiteral("/api/accounts"), 401, R"({"error":"Your session has ended."})");

        // Starts as true, so the test fails if the coroutine never gets as far as reading the real
        // state.
        bool signedInWhenTheFailureArrived = true;
        // The coroutine uses the captures of a temporary lambda. That works because waitFor runs
        // it to its end within this same expression; a task kept for later would outlive them.
        const auto accounts = QCoro::waitFor([&]() -> QCoro::Task<core::Result<QList<VaultAccount>>> {
            auto result = co_await m_api->request(endpoints::accountsWithCodes(), session);
            // Read at the very moment the caller resumes. A check after waitFor could not tell a
            // sign-out before the failure from one just after it.
            signedInWhenTheFailureArrived = m_identity->hasPasswordSignIn();
            co_return result;
        }());
        QVERIFY(!accounts);
        QCOMPARE(accounts.error().message, QStringLiteral("Your session has ended."));
        QCOMPARE(accounts.error().status, 401);
        QVERIFY(!signedInWhenTheFailureArrived);

        // Every later request of that session stops before the network.
        const auto later = QCoro::waitFor(m_api->request(endpoints::events(), session));
        QCOMPARE(later.error().message, signInAgain);
        QCOMPARE(later.error().status, 401);
        // Still the one request that got the 401; the later one was refused by the client itself,
        // with a 401 of its own.
        QCOMPARE(m_vault->requests().size(), 1);
    }

    void unauthorizedAnswerWithoutErrorText()
    {
        const identity::IdentitySession session = signedIn();
        m_vault->answer(QStringLiteral("/api/auth/me"), 401, "{}");
        // Without a text of the server's, the message is the general one, but the status alone is
        // enough to sign the user out.
        const auto me = QCoro::waitFor(m_api->request(endpoints::me(), session));
        QCOMPARE(me.error().message, unableToComplete);
        QCOMPARE(me.error().status, 401);
        QVERIFY(!m_identity->hasPasswordSignIn());
    }

    void sessionOfAnotherUserSendsNothing()
    {
        // Keeps the first user's session after that user has signed out, as a part of the program
        // that is slow to notice the change might.
        const identity::IdentitySession earlier = signedIn(QStringLiteral("first@example.com"));
        m_identity->signOutIdentity();
        signedIn(QStringLiteral("second@example.com"));

        // The session names a different user from the one signed in, so the client answers 401 by
        // itself instead of sending either user's token.
        const auto accounts = QCoro::waitFor(m_api->request(endpoints::accountsWithCodes(), earlier));
        QCOMPARE(accounts.error().message, signInAgain);
        QCOMPARE(accounts.error().status, 401);
        QVERIFY(m_vault->requests().isEmpty());

        // Not even a sign-out request of the earlier session signs out the person now signed in.
        QVERIFY(!QCoro::waitFor(m_api->request(endpoints::logout(), earlier)));
        QVERIFY(m_identity->hasPasswordSignIn());
        QVERIFY(m_vault->requests().isEmpty());
    }

    void logoutSignsOutInEveryCase_data()
    {
        QTest::addColumn<QString>("apiUrl");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        // An empty origin means the recording server. The row cannot name it, because the data
        // function runs before init() creates the server for the row. An empty message means
        // success, and status 0 that no HTTP answer is expected.
        QTest::addRow("accepted") << QString() << 200 << QString();
        QTest::addRow("server error") << QString() << 500 << unableToComplete;
        QTest::addRow("bad origin") << "http://127.0.0.1:4317/api" << 0
                                    << QStringLiteral("VITE_API_URL must be an HTTP(S) origin without an /api suffix, "
                                                      "credentials, query or fragment.");
        QTest::addRow("nobody listening")
            << RecordingHttpServer::closedOrigin() << 0
            << QStringLiteral("The vault server refused the connection. It may be down; try again in a moment.");
    }

    void logoutSignsOutInEveryCase()
    {
        QFETCH(QString, apiUrl);
        QFETCH(int, status);
        QFETCH(QString, message);
        const identity::IdentitySession session = signedIn();
        // Plays no part in the rows with an origin of their own, which do not reach this server.
        m_vault->answer(QStringLiteral("/api/auth/logout"), status, "{}");
        const auto api = clientFor(apiUrl.isEmpty() ? m_vault->origin() : apiUrl);

        const auto result = QCoro::waitFor(api->request(endpoints::logout(), session));
        // Checked before the result, as it must hold for each row, whether the logout succeeded or
        // failed.
        QVERIFY(!m_identity->hasPasswordSignIn());
        QCOMPARE(QString::fromUtf8(failureText(result)), message);
        // Only the 500 row has an HTTP status to report. The bad origin and the refused connection
        // fail without an answer, so their status stays unset.
        if (!result)
            QCOMPARE(result.error().status, status == 500 ? std::optional(500) : std::nullopt);
    }

    // The dashboard closes without waiting for a slow "/auth/logout", so the person may sign in again before it
    // ends: its end signs out the identity user it was sent for, not the one signed in since.
    void aLateLogoutLeavesANewSignInAlone()
    {
        const identity::IdentitySession leaving = signedIn();
        m_vault->answer(QStringLiteral("/api/auth/logout"), {0, {}, CannedAnswer::Kind::Silence});
        // The server stays silent, so the client's own limit of 500 ms is what ends the logout. It
        // leaves time for the second sign-in to happen first.
        const auto api = std::make_unique<ApiClient>(settingsFor(m_vault->origin()), &m_network, m_identity.get(),
                                                     std::chrono::milliseconds(500));
        bool ended = false;
        // Lets the test go on while the request is out, where waitFor would block until its end.
        QCoro::connect(api->request(endpoints::logout(), leaving), this, [&ended](auto) { ended = true; });
        // The logout must be on its way before the user changes. Sent afterwards, it would be
        // stopped in the client as a session of another user.
        QTRY_COMPARE(m_vault->requests().size(), 1);

        m_identity->signOutIdentity();
        const identity::IdentitySession arriving = signedIn(QStringLiteral("bo@example.com"));
        // Only once the late logout has ended can the checks below say anything about what its end
        // did.
        QTRY_VERIFY(ended);
        QVERIFY(m_identity->hasPasswordSignIn());
        const auto current = QCoro::waitFor(m_identity->currentSession());
        QVERIFY(current);
        // Being signed in is not enough: it has to be the second user, not the first one back
        // again.
        QCOMPARE(current->uid, arriving.uid);
    }

    // No answer at all: one sentence for each kind of failure, saying what happened and what to do, and the
    // person stays signed in.
    void transportFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addRow("refused") << "refused"
                                 << "The vault server refused the connection. It may be down; try again in a moment.";
        QTest::addRow("timed out") << "timed out"
                                   << "The vault server stopped answering. Check your connection and try again.";
        // This row and the others give the kind as a key; the test turns it into an origin, since
        // the ports are known only while it runs.
        QTest::addRow("host not found")
            << "host not found"
            << "Orvane cannot find the vault server. Check your internet connection and try again.";
        QTest::addRow("tls") << "tls"
                             << "Orvane could not make a secure connection to the vault server. Check the network "
                                "you are on, then try again.";
        QTest::addRow("cut off") << "cut off"
                                 << "Orvane cannot reach the vault server. Check your connection and try again.";
    }

    void transportFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const identity::IdentitySession session = signedIn();
        // Something that speaks no TLS, where the client expects it.
        QTcpServer plainText;
        QVERIFY(plainText.listen(QHostAddress::LocalHost));
        // Replies in plain HTTP to whatever bytes come in. The client, which is waiting for a TLS
        // handshake, cannot read that as one, so the connection fails as a TLS error and not as a
        // refusal or a timeout.
        connect(&plainText, &QTcpServer::newConnection, this, [&plainText] {
            QTcpSocket *socket = plainText.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            });
        });
        // The stand-in holds the account list for ever and hangs up on the events.
        m_vault->answer(QStringLiteral("/api/accounts"), {200, {}, CannedAnswer::Kind::EndlessBody});
        m_vault->answer(QStringLiteral("/api/events"), {0, {}, CannedAnswer::Kind::HangUp});
        // "refused" uses a port where nobody listens, and the top-level domain "invalid" is
        // reserved, so that name does not resolve. The two rows on the recording server differ by
        // path alone.
        const QHash<QString, QString> origins{
            {"refused", RecordingHttpServer::closedOrigin()},
            {"timed out", m_vault->origin()},
            {"host not found", "http://vault.invalid"},
            {"tls", QStringLiteral("https://127.0.0.1:%1").arg(plainText.serverPort())},
            {"cut off", m_vault->origin()},
        };
        // A short limit, so the row with the endless body ends after 300 ms.
        const auto api = std::make_unique<ApiClient>(settingsFor(origins.value(kind)), &m_network, m_identity.get(),
                                                     std::chrono::milliseconds(300));

        // Picks the failure for the recording server: the account list never finishes, the events
        // are cut off. For the other kinds the path does not matter, as no request gets through.
        const QString path = kind == QLatin1String("timed out") ? QStringLiteral("/accounts?includeCodes=true")
                                                                : QStringLiteral("/events");
        const auto result = QCoro::waitFor(api->apiRequest(path, {}, session));
        QVERIFY(!result);
        QCOMPARE(result.error().message, message);
        // Unset even for the timed-out row, whose answer began with a 200: a status counts only
        // when the answer is complete.
        QCOMPARE(result.error().status, std::nullopt);
        QCOMPARE(result.error().code, std::nullopt);
        QVERIFY(m_identity->hasPasswordSignIn());
    }
};

// Runs the tests with a QCoreApplication, which gives the network and the waits an event loop
// without needing a display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_apiclient.moc"
