// SPDX-License-Identifier: GPL-3.0-or-later
#include "authemulator.h"
#include "emulatorpeople.h"
#include "sampleaccount.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

using nlohmann::json;

namespace {

// Sixteen Base32 characters, 80 bits in all. The bad-input rows build their broken setup keys by
// cutting or extending this text, and cleanupTestCase() searches the log for it.
const std::string secret = "JBFHX9CSUMMI2IFV";
// sharingAndCredentialFlow() stores this on the shared server as a credential, which gives the log
// search in cleanupTestCase() something real to look for.
const std::string password = "correct horse battery staple";

// Finds an account in a list reply by its id. The result is a copy, so callers may pass a
// temporary reply straight from call(). Every element of the body must be an object with an "id",
// because operator[] on a const json does not tolerate a missing key.
json accountIn(const VaultProcess::Reply &list, const std::string &id)
{
    for (const json &account : list.body) {
        if (account["id"] == id)
            return account;
    }
    // Becomes a JSON null, which the tests check with is_null() to show that a person cannot see
    // an account.
    return nullptr;
}

// An unsigned JWT in the emulator's shape carrying @p claims.
std::string unsignedToken(const QByteArray &claims)
{
    // JWT parts use the URL-safe Base64 alphabet and carry no "=" padding, so both options are
    // needed.
    const auto encode = [](const QByteArray &part) {
        return part.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    };
    // The final dot leaves the signature part empty. The token still splits into three parts, as a
    // signed one does.
    return encode(R"({"alg":"none","typ":"JWT"})") + "." + encode(claims) + ".";
}

} // namespace

// nlohmann::json converts to too many types for QCOMPARE; compare the serialised forms instead.
#define JSON_COMPARE(actual, expected)                                                                                 \
    QCOMPARE(QString::fromStdString(json(actual).dump()), QString::fromStdString(json(expected).dump()))

// The running server against the Auth emulator: sign-in, the whole sharing and credential flow between an
// owner and a member, the refusals of bad input, and what survives a restart.
class TestVaultServer : public QObject
{
    Q_OBJECT

private:
    // Declared before m_server so that it is destroyed after it: the folder must outlive the
    // process that works in it.
    QTemporaryDir m_dir;
    std::unique_ptr<VaultProcess> m_server;

    // Checks the whole shape of a refusal: status, machine-readable code and a non-empty message.
    // A failed check returns from this helper only. The test is marked as failed, but the lines
    // after the call still run.
    static void expectError(const VaultProcess::Reply &reply, int status, const std::string &code)
    {
        QCOMPARE(reply.status, status);
        // Has to come before the lookups below, since value() throws when the body is not an
        // object. The raw text is printed to show what came back instead.
        QVERIFY2(reply.body.is_object(), reply.raw.c_str());
        QCOMPARE(reply.body.value("code", std::string()), code);
        QVERIFY(!reply.body.value("error", std::string()).empty());
    }

    // Stores the sample account for the person and returns its new id. If the server refuses, the
    // failure is recorded and an object body without an id gives an empty string, so later
    // requests in the same test will fail too.
    std::string addAccount(const EmulatorPeople::Person &person)
    {
        const auto added = m_server->call("POST", "/api/accounts", person.token, sampleAccount());
        // QCOMPARE leaves the enclosing function with a bare return when it fails, which does not
        // compile in a function returning a string. The lambda gives it a void function to leave.
        [&] { QCOMPARE(added.status, 201); }();
        return added.body.value("id", std::string());
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test and runs no test if it fails. The tests that
    // use m_server share this one process and its database, so each signs up its own people to
    // stay independent of the others.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<VaultProcess>(m_dir.path());
        QVERIFY2(m_server->start(), m_server->output().constData());
    }

    void cleanupTestCase()
    {
        // Captured before stop(), so the search covers what the shared server printed for all the
        // tests up to this point.
        const QByteArray output = m_server->output();
        QCOMPARE(m_server->stop(), 0);
        // Nothing secret ever reaches the log.
        for (const std::string &secretText : {secret, password, std::string("demo-api-key")})
            QVERIFY2(!output.contains(secretText.c_str()), secretText.c_str());
        // Base64 turns a JSON object whose first key starts with a letter into text beginning with
        // these three characters, so this catches a token's header or claims whoever the token
        // belongs to.
        QVERIFY(!output.contains("eyJ")); // no JWT
    }

    // A person with an unverified address may register, sign in and ask who they are, but may
    // neither read nor add accounts.
    void sessionRepliesFollowVerification()
    {
        const auto person = EmulatorPeople::signUp("fresh");
        for (const auto &[method, path] : {std::pair{"POST", "/api/auth/register"},
                                           std::pair{"POST", "/api/auth/login"}, std::pair{"GET", "/api/auth/me"}}) {
            // The method is a plain C string, so one side of the comparison has to be a
            // std::string. Otherwise the pointers would be compared, not the text.
            const auto reply = m_server->call(method, path, person.token, method == std::string("POST") ? "{}" : "");
            QCOMPARE(reply.status, 200);
            // The extra parentheses keep the commas inside the braces from being read as
            // separators between macro arguments.
            JSON_COMPARE(reply.body, (json{{"uid", person.uid}, {"email", person.email}, {"emailVerified", false}}));
        }
        expectError(m_server->call("GET", "/api/accounts?includeCodes=true", person.token), 403, "email-not-verified");
        expectError(m_server->call("POST", "/api/accounts", person.token, sampleAccount()), 403, "email-not-verified");

        // Verified a moment later, the same token opens the vault at once.
        EmulatorPeople::verify(person);
        // The token was issued before the address was verified and has not changed since. The
        // server therefore has to look up the current state; neither the token nor its earlier
        // answer can supply it.
        JSON_COMPARE(m_server->call("GET", "/api/auth/me", person.token).body["emailVerified"], true);
        QCOMPARE(m_server->call("GET", "/api/accounts?includeCodes=true", person.token).status, 200);
    }

    // Each row is a complete Authorization value and the code expected with status 401. The codes
    // separate three cases: no bearer token at all, a token that is not accepted, and one that is
    // merely out of date.
    void refusesTokens_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("code");
        QTest::addRow("none") << QByteArray() << QByteArray("missing-token");
        QTest::addRow("other scheme") << QByteArray("Basic b3duZXI6eA==") << QByteArray("missing-token");
        QTest::addRow("not a JWT") << QByteArray("Bearer garbage") << QByteArray("invalid-token");
        // An "exp" of 1000 is 1000 seconds after the epoch, early on 1 January 1970. The token
        // also lacks the project claims, so the row shows that expiry is what gets reported.
        QTest::addRow("expired") << "Bearer " +
                                        QByteArray::fromStdString(unsignedToken(R"({"exp":1000,"user_id":"x"})"))
                                 << QByteArray("token-expired");
        // Expiry lies in the year 2286 and the audience and issuer are the ones the server
        // accepts, so nothing in the claims is a reason to refuse. Only the person does not exist.
        const json nobody{
            {"exp", 9'999'999'999}, {"aud", "demo-orvane"}, {"iss", "https://securetoken.google.com/demo-orvane"},
            {"sub", "nobody"},      {"user_id", "nobody"},  {"firebase", {{"sign_in_provider", "password"}}}};
        QTest::addRow("well formed, of nobody")
            << "Bearer " + QByteArray::fromStdString(unsignedToken(QByteArray::fromStdString(nobody.dump())))
            << QByteArray("invalid-token");
    }
    void refusesTokens()
    {
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, code);
        // callAuthorized() is used because the rows supply the whole header value, scheme
        // included, while call() is given only a token.
        expectError(m_server->callAuthorized("GET", "/api/auth/me", authorization.toStdString()), 401,
                    code.toStdString());
    }

    // A real person's token with its project claims changed: the emulator vouches for it all the same, as
    // the identity service does for every project it serves.
    void refusesTokensOfAnotherProject_data()
    {
        QTest::addColumn<QByteArray>("audience");
        QTest::addColumn<QByteArray>("issuer");
        QTest::addColumn<int>("status");
        const QByteArray google = "https://securetoken.google.com/";
        // The control row: it goes through the same rewriting as the others and is accepted, which
        // proves that the refusals below come from the changed claims and not from the rebuilt
        // token.
        QTest::addRow("its own project") << QByteArray("demo-orvane") << google + "demo-orvane" << 200;
        QTest::addRow("another project") << QByteArray("demo-other") << google + "demo-other" << 401;
        // This row and the next change one claim each, so a server that compared only the audience
        // or only the issuer would fail one of them.
        QTest::addRow("another audience") << QByteArray("demo-other") << google + "demo-orvane" << 401;
        QTest::addRow("another issuer") << QByteArray("demo-orvane") << google + "demo-other" << 401;
        // The issuer ends in the right project name but has another host, so comparing only the
        // end of the address would let it through.
        QTest::addRow("another issuer's host")
            << QByteArray("demo-orvane") << QByteArray("https://evil.example/demo-orvane") << 401;
    }
    void refusesTokensOfAnotherProject()
    {
        QFETCH(QByteArray, audience);
        QFETCH(QByteArray, issuer);
        QFETCH(int, status);
        // The test function runs once per row. Being static, the sign-up happens in the first row
        // and its token serves all five.
        static const auto person = EmulatorPeople::signUp("project");
        const QList<QByteArray> parts = QByteArray::fromStdString(person.token).split('.');
        QCOMPARE(parts.size(), 3);
        // The middle part holds the claims. All but the two replaced below are kept, so the token
        // still names a person who exists.
        json claims = json::parse(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding).toStdString());
        claims["aud"] = audience.toStdString();
        claims["iss"] = issuer.toStdString();
        const std::string changed = unsignedToken(QByteArray::fromStdString(claims.dump()));
        const auto reply = m_server->call("GET", "/api/auth/me", changed);
        QCOMPARE(reply.status, status);
        // The accepted row returns the session and has no error code to compare.
        if (status == 401)
            QCOMPARE(reply.body.value("code", std::string()), std::string("invalid-token"));
    }

    void tokenOfADeletedPersonIsRefused()
    {
        const auto person = EmulatorPeople::signUp("gone");
        // Shows that the token works before the deletion, so the later refusal can only be due to
        // the deletion.
        QCOMPARE(m_server->call("GET", "/api/auth/me", person.token).status, 200);
        // Deletes the person directly at the emulator. The server is not told, so /api/auth/me
        // must discover it by itself and may not answer from the success just before.
        testsupport::emulatorCall("POST",
                                  QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:delete?key=demo-api-key"),
                                  json{{"idToken", person.token}}.dump().c_str());
        expectError(m_server->call("GET", "/api/auth/me", person.token), 401, "invalid-token");
    }

    // One long story in which each step relies on the state left by the one before: grant,
    // request, approval, withdrawal, revocation, deletion. Steps cannot be reordered or dropped
    // without changing the replies expected further down.
    void sharingAndCredentialFlow()
    {
        const auto owner = EmulatorPeople::verifiedPerson("owner");
        const auto member = EmulatorPeople::verifiedPerson("member");
        const std::string id = addAccount(owner);
        const std::string base = "/api/accounts/" + id;

        // Before any grant the member cannot tell the account exists.
        expectError(m_server->call("GET", base + "/code", member.token), 404, "account-not-found");
        // An owner cannot share an account with themselves.
        expectError(m_server->call("POST", base + "/grants", owner.token,
                                   json{{"email", owner.email}, {"access", "tokens"}}.dump()),
                    400, "own-address");
        // Access "both" includes the credentials, and none are stored yet. The refusal is a 409
        // because the request itself is well formed and only the account's state stands in the
        // way.
        expectError(m_server->call("POST", base + "/grants", owner.token,
                                   json{{"email", member.email}, {"access", "both"}}.dump()),
                    409, "credentials-required");
        // The address is normalised: trimmed and lower-cased.
        const std::string typed = "  " + QString::fromStdString(member.email).toUpper().toStdString() + " ";
        QCOMPARE(
            m_server->call("POST", base + "/grants", owner.token, json{{"email", typed}, {"access", "tokens"}}.dump())
                .status,
            200);

        // Read with the member's own token, whose address is lower case. Finding the account here
        // proves that the padded upper-case address was matched to the right person.
        auto shared = accountIn(m_server->call("GET", "/api/accounts?includeCodes=true", member.token), id);
        QVERIFY(shared.is_object());
        JSON_COMPARE(shared["shared"], true);
        JSON_COMPARE(shared["owner"], owner.email);
        JSON_COMPARE(shared["canViewCredentials"], false);
        // The code is a string, not a number, so that leading zeros survive: "012345" would
        // otherwise shrink to 12345.
        QVERIFY(shared["code"].is_string() && shared["code"].get<std::string>().size() == 6);
        QVERIFY(shared["expiresAt"].is_number_integer());
        // A member gets the codes but not the setup key they are computed from.
        QVERIFY(!shared.contains("secret"));
        const auto code = m_server->call("GET", base + "/code", member.token);
        QCOMPARE(code.status, 200);
        JSON_COMPARE(code.body["code"], shared["code"]);
        QCOMPARE(m_server->call("POST", base + "/copied", member.token).status, 200);

        // A member reads, never changes.
        expectError(m_server->call("GET", base + "/credentials", member.token), 403, "credentials-forbidden");
        // A member already knows the account exists, so the answer is 403. A stranger gets 404 for
        // the same account, as at the start of this test.
        expectError(m_server->call("DELETE", base, member.token), 403, "owner-only");

        // One request; asking again changes nothing; approving needs stored credentials.
        QCOMPARE(m_server->call("POST", base + "/credential-requests", member.token).status, 200);
        // Repeating the request succeeds as well, and the owner's list below must still show the
        // address only once.
        QCOMPARE(m_server->call("POST", base + "/credential-requests", member.token).status, 200);
        auto own = accountIn(m_server->call("GET", "/api/accounts", owner.token), id);
        JSON_COMPARE(own["credentialRequests"], json::array({member.email}));
        JSON_COMPARE(own["members"], json::array({member.email}));
        const std::string approve = json{{"email", member.email}, {"approve", true}}.dump();
        // Refusing the approval must leave the request pending, because the identical decision is
        // sent again once credentials are stored and then succeeds.
        expectError(m_server->call("POST", base + "/credential-requests/decision", owner.token, approve), 409,
                    "credentials-required");

        const json credentials{{"username", "octocat"}, {"password", password}, {"notes", ""}};
        QCOMPARE(m_server->call("POST", base + "/credentials", owner.token, credentials.dump()).status, 200);
        QCOMPARE(m_server->call("POST", base + "/credential-requests/decision", owner.token, approve).status, 200);
        shared = accountIn(m_server->call("GET", "/api/accounts", member.token), id);
        JSON_COMPARE(shared["canViewCredentials"], true);
        // The approval answers the request, so it no longer counts as open.
        JSON_COMPARE(shared["credentialsRequested"], false);
        // Compares the whole body: the three fields come back exactly as stored, including the
        // empty notes.
        JSON_COMPARE(m_server->call("GET", base + "/credentials", member.token).body,
                     (json{{"credentials", credentials}}));

        // Deleting the credentials withdraws the member's credential access; the codes stay.
        QCOMPARE(m_server->call("DELETE", base + "/credentials", owner.token).status, 200);
        // With nothing stored the owner gets a normal reply holding null, not an error.
        JSON_COMPARE(m_server->call("GET", base + "/credentials", owner.token).body, (json{{"credentials", nullptr}}));
        own = accountIn(m_server->call("GET", "/api/accounts", owner.token), id);
        JSON_COMPARE(own["credentialMembers"], json::array());
        JSON_COMPARE(own["hasCredentials"], false);
        JSON_COMPARE(accountIn(m_server->call("GET", "/api/accounts", member.token), id)["canViewCredentials"], false);

        // Both see what happened to the account, newest first.
        const auto events = m_server->call("GET", "/api/events", member.token);
        QCOMPARE(events.status, 200);
        // The removal is the latest change so far, so it comes first. Another recorded action
        // added before this point would move it from index 0.
        JSON_COMPARE(events.body[0]["action"], "Removed the credentials");
        JSON_COMPARE(events.body[0]["account"], "GitHub");
        JSON_COMPARE(events.body[0]["actor"], owner.email);
        QVERIFY(events.body[0]["created"].is_number_integer());
        // Owner and member are shown the same event, field for field.
        JSON_COMPARE(m_server->call("GET", "/api/events", owner.token).body[0], events.body[0]);

        // Revoking takes everything away.
        QCOMPARE(m_server->call("DELETE", base + "/grants", owner.token, json{{"email", member.email}}.dump()).status,
                 200);
        // The account is absent from the list, not shown with fewer rights, and its code answers
        // 404 as it did before the grant.
        QVERIFY(accountIn(m_server->call("GET", "/api/accounts", member.token), id).is_null());
        expectError(m_server->call("GET", base + "/code", member.token), 404, "account-not-found");
        QCOMPARE(m_server->call("DELETE", base, owner.token).status, 200);
        // Once deleted, the account is unknown even to its former owner.
        expectError(m_server->call("GET", base + "/code", owner.token), 404, "account-not-found");
    }

    // Each row is one request with the status and error code it must get. refusesBadInput() sends
    // it as a verified owner, so a refusal is never due to a missing sign-in.
    void refusesBadInput_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");

        // Builds a body from the valid sample with a single member changed, so that member is the
        // only reason for refusal. A null value removes the member: account("name", nullptr) sends
        // a body without any name.
        const auto account = [](const char *member, json value) {
            json body = json::parse(sampleAccount());
            if (value.is_null())
                body.erase(member);
            else
                body[member] = std::move(value);
            return QByteArray::fromStdString(body.dump());
        };
        const QByteArray add = "/api/accounts";
        QTest::addRow("malformed JSON") << QByteArray("POST") << add << QByteArray("{\"name\":") << 400
                                        << QByteArray("invalid-json");
        QTest::addRow("JSON array") << QByteArray("POST") << add << QByteArray("[]") << 400
                                    << QByteArray("invalid-json");
        QTest::addRow("empty body") << QByteArray("POST") << add << QByteArray() << 400 << QByteArray("invalid-json");
        // The byte 0xFF cannot occur anywhere in UTF-8, though the JSON around it is well formed.
        QTest::addRow("invalid UTF-8") << QByteArray("POST") << add << QByteArray("{\"name\":\"\xff\"}") << 400
                                       << QByteArray("invalid-json");
        QTest::addRow("body over 64 KiB")
            << QByteArray("POST") << add << QByteArray("{\"name\":\"" + QByteArray(70'000, 'a') + "\"}") << 413
            << QByteArray("payload-too-large");
        // Pads a valid account with spaces to 65537 bytes. JSON allows trailing spaces, so size is
        // the only thing wrong. acceptsTheLimits() sends 65536 bytes and succeeds.
        QTest::addRow("body one byte over 64 KiB")
            << QByteArray("POST") << add << QByteArray::fromStdString(sampleAccount()).leftJustified(64 * 1024 + 1, ' ')
            << 413 << QByteArray("payload-too-large");
        QTest::addRow("no name") << QByteArray("POST") << add << account("name", nullptr) << 400
                                 << QByteArray("invalid-name");
        QTest::addRow("blank name") << QByteArray("POST") << add << account("name", "   ") << 400
                                    << QByteArray("invalid-name");
        // One over the limit of 60; the following row shows how length is counted.
        QTest::addRow("name of 61") << QByteArray("POST") << add << account("name", std::string(61, 'n')) << 400
                                    << QByteArray("invalid-name");
        // 31 characters outside the BMP are 62 UTF-16 code units.
        std::string emoji;
        // Counted as characters, 31 would fit within 60. The refusal shows that UTF-16 units are
        // what counts, at two for each of these.
        for (int i = 0; i < 31; ++i)
            emoji += "\xF0\x9F\x94\x91";
        QTest::addRow("name of 62 UTF-16 units")
            << QByteArray("POST") << add << account("name", emoji) << 400 << QByteArray("invalid-name");
        QTest::addRow("name as number") << QByteArray("POST") << add << account("name", 7) << 400
                                        << QByteArray("invalid-name");
        // PostgreSQL's text cannot hold U+0000: stored, it would come back cut short.
        QTest::addRow("NUL inside a name")
            << QByteArray("POST") << add << account("name", std::string("nul\0inside", 10)) << 400
            << QByteArray("invalid-name");
        // The explicit length of 18 is needed because a std::string built from a plain literal
        // would stop at the NUL and hold only "alice". Here it is 5 letters, the NUL and 12 more
        // characters.
        QTest::addRow("NUL inside a login")
            << QByteArray("POST") << add << account("login", std::string("alice\0@example.com", 18)) << 400
            << QByteArray("invalid-login");
        QTest::addRow("login of 256") << QByteArray("POST") << add << account("login", std::string(256, 'l')) << 400
                                      << QByteArray("invalid-login");
        // Fifteen characters carry 75 bits, which makes only nine whole bytes.
        QTest::addRow("secret too short")
            << QByteArray("POST") << add << account("secret", "JBSWY3DPEHPK3PX") << 400 << QByteArray("invalid-secret");
        // The length is right at 16, but Base32 uses the letters A to Z and the digits 2 to 7, so
        // "1" is not in its alphabet.
        QTest::addRow("secret with 1") << QByteArray("POST") << add << account("secret", "JBRUF4RFHVWA9RB8") << 400
                                       << QByteArray("invalid-secret");
        // Eighteen characters carry 90 bits: eleven bytes and two bits left over. The last letter,
        // B, has the value 1, so those two bits are 01 where they have to be zero. The key ending
        // in "AA" in acceptsTheLimits() leaves zeros and passes.
        QTest::addRow("secret padding bits") << QByteArray("POST") << add << account("secret", "JBZPM8ECIUWS1BEFBK")
                                             << 400 << QByteArray("invalid-secret");
        // Sixteen characters fill two Base32 groups of eight exactly, so there is no room for a
        // padding sign.
        QTest::addRow("secret bad padding") << QByteArray("POST") << add << account("secret", "JBFHX9CSUMMI2IFV=")
                                            << 400 << QByteArray("invalid-secret");
        QTest::addRow("category other") << QByteArray("POST") << add << account("category", "Home") << 400
                                        << QByteArray("invalid-category");
        QTest::addRow("type hotp") << QByteArray("POST") << add << account("type", "hotp") << 400
                                   << QByteArray("unsupported-settings");
        QTest::addRow("algorithm SHA256")
            << QByteArray("POST") << add << account("algorithm", "SHA256") << 400 << QByteArray("unsupported-settings");
        QTest::addRow("digits 8") << QByteArray("POST") << add << account("digits", 8) << 400
                                  << QByteArray("unsupported-settings");
        // The right number in the wrong type: text is not converted.
        QTest::addRow("digits as text") << QByteArray("POST") << add << account("digits", "6") << 400
                                        << QByteArray("unsupported-settings");
        // A missing setting is refused, not filled in with a default.
        QTest::addRow("period missing") << QByteArray("POST") << add << account("period", nullptr) << 400
                                        << QByteArray("unsupported-settings");

        // Bodies of the account's own endpoints; "{id}" is replaced by an account of the signed-in owner.
        const QByteArray grants = "/api/accounts/{id}/grants";
        QTest::addRow("grant without address") << QByteArray("POST") << grants << QByteArray(R"({"access":"tokens"})")
                                               << 400 << QByteArray("invalid-email");
        QTest::addRow("grant to non-address")
            << QByteArray("POST") << grants << QByteArray(R"({"email":"not-an-address","access":"tokens"})") << 400
            << QByteArray("invalid-email");
        // 243 letters and the 12 characters of "@example.com" make 255.
        QTest::addRow("grant to address of 255")
            << QByteArray("POST") << grants
            << QByteArray::fromStdString(
                   json{{"email", std::string(243, 'a') + "@example.com"}, {"access", "tokens"}}.dump())
            << 400 << QByteArray("invalid-email");
        QTest::addRow("grant level other")
            << QByteArray("POST") << grants << QByteArray(R"({"email":"x@example.com","access":"all"})") << 400
            << QByteArray("invalid-access");
        // Revoking reads the address from the body of the DELETE request, so an empty object names
        // nobody.
        QTest::addRow("revoke without address")
            << QByteArray("DELETE") << grants << QByteArray("{}") << 400 << QByteArray("invalid-email");
        QTest::addRow("decision without approve")
            << QByteArray("POST") << QByteArray("/api/accounts/{id}/credential-requests/decision")
            << QByteArray(R"({"email":"x@example.com"})") << 400 << QByteArray("invalid-decision");
        const QByteArray credentials = "/api/accounts/{id}/credentials";
        // All three fields have to be present, even though each of them may be empty.
        QTest::addRow("credentials missing notes")
            << QByteArray("POST") << credentials << QByteArray(R"({"username":"u","password":"p"})") << 400
            << QByteArray("invalid-credentials");
        QTest::addRow("password of 1025")
            << QByteArray("POST") << credentials
            << QByteArray::fromStdString(
                   json{{"username", ""}, {"password", std::string(1025, 'p')}, {"notes", ""}}.dump())
            << 400 << QByteArray("invalid-credentials");
        // One more than the 4000 characters that acceptsTheLimits() stores.
        QTest::addRow("notes of 4001")
            << QByteArray("POST") << credentials
            << QByteArray::fromStdString(
                   json{{"username", ""}, {"password", ""}, {"notes", std::string(4001, 'n')}}.dump())
            << 400 << QByteArray("invalid-credentials");
        // Adds one row per field, since a check might cover some fields and miss another. addRow()
        // formats the name, giving for example "NUL inside the username".
        for (const char *field : {"username", "password", "notes"}) {
            json stored{{"username", "u"}, {"password", "p"}, {"notes", "n"}};
            // Length 9 counts the NUL: three letters, the NUL, five letters. Without it the value
            // would be "cut", which is valid.
            stored[field] = std::string("cut\0short", 9);
            QTest::addRow("NUL inside the %s", field)
                << QByteArray("POST") << credentials << QByteArray::fromStdString(stored.dump()) << 400
                << QByteArray("invalid-credentials");
        }
        // Blank fields are refused only when all three are blank, and with a code of their own.
        // acceptsTheLimits() stores a password of one space next to filled fields.
        QTest::addRow("credentials of spaces")
            << QByteArray("POST") << credentials << QByteArray(R"({"username":"  ","password":"","notes":" "})") << 400
            << QByteArray("empty-credentials");

        QTest::addRow("unknown route") << QByteArray("GET") << QByteArray("/api/nothing") << QByteArray() << 404
                                       << QByteArray("not-found");
        QTest::addRow("outside /api") << QByteArray("GET") << QByteArray("/") << QByteArray() << 404
                                      << QByteArray("not-found");
        // The path is known and only the method is not, so the answer is 405 where an unknown path
        // gives 404.
        QTest::addRow("wrong method") << QByteArray("PUT") << add << QByteArray("{}") << 405
                                      << QByteArray("method-not-allowed");
        QTest::addRow("unknown account") << QByteArray("GET") << QByteArray("/api/accounts/nonexistent/code")
                                         << QByteArray() << 404 << QByteArray("account-not-found");
        // Ids are the vault's own: anything else is unknown before any query (PostgreSQL refused to read
        // this one as UTF-8).
        QTest::addRow("account id not UTF-8")
            << QByteArray("GET") << QByteArray("/api/accounts/%c0%ae%c0%ae/credentials") << QByteArray() << 404
            << QByteArray("account-not-found");
        // The path holds a percent-encoded NUL. Decoded and cut short there, it would leave an
        // empty id.
        QTest::addRow("account id with a NUL") << QByteArray("DELETE") << QByteArray("/api/accounts/%00")
                                               << QByteArray() << 404 << QByteArray("account-not-found");
    }
    void refusesBadInput()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        // Static, so one owner and one account serve every row. That works only because no row
        // changes anything, which the last line of this test verifies.
        static const auto owner = EmulatorPeople::verifiedPerson("validation");
        static const std::string id = addAccount(owner);
        // Paths without the placeholder stay as they are.
        path.replace("{id}", QByteArray::fromStdString(id));

        // The list is requested without includeCodes, as codes change with time and could differ
        // between this reading and the one at the end.
        const auto before = m_server->call("GET", "/api/accounts", owner.token);
        const auto refused = m_server->call(method.toStdString(), path.toStdString(), owner.token, body.toStdString());
        expectError(refused, status, code.toStdString());
        // Every setup key in these bodies begins so; neither the owner's list nor a refusal gives one back.
        const std::string keyStart = secret.substr(0, 15);
        // Fifteen characters are compared, not sixteen, because the rows with a too short key or a
        // "1" at the end share only that much with the full key.
        QVERIFY2(before.raw.find(keyStart) == std::string::npos, before.raw.c_str());
        QVERIFY2(refused.raw.find(keyStart) == std::string::npos, refused.raw.c_str());
        JSON_COMPARE(m_server->call("GET", "/api/accounts", owner.token).body, before.body); // nothing changed
    }

    // The counterpart of refusesBadInput(): values exactly on the limit are accepted and come back
    // unchanged.
    void acceptsTheLimits()
    {
        const auto owner = EmulatorPeople::verifiedPerson("limits");
        std::string emoji;
        // Thirty characters of two UTF-16 units each make exactly 60, the longest name allowed.
        for (int i = 0; i < 30; ++i)
            emoji += "\xF0\x9F\x94\x91";
        json body = json::parse(sampleAccount(emoji));
        // Eighteen characters need six padding signs to fill three groups of eight. The final "AA"
        // leaves the two spare bits at zero.
        body["secret"] = "JBFHX9CSUMMI2IFVAA======";
        body["category"] = "Personal";
        std::string text = body.dump();
        text.resize(64 * 1024, ' '); // a body of exactly 64 KiB is not over the limit
        const auto added = m_server->call("POST", "/api/accounts", owner.token, text);
        QCOMPARE(added.status, 201);
        // Read back from the list, so the checks below see what was stored and not just an echo of
        // the request.
        const json account = accountIn(m_server->call("GET", "/api/accounts", owner.token), added.body["id"]);
        JSON_COMPARE(account["name"], emoji);
        JSON_COMPARE(account["category"], "Personal");

        // The password is a single space. It has to survive as it is, so credentials may not be
        // trimmed when they are stored.
        const json credentials{
            {"username", std::string(255, 'u')}, {"password", " "}, {"notes", std::string(4000, 'n')}};
        const std::string path = "/api/accounts/" + added.body["id"].get<std::string>() + "/credentials";
        QCOMPARE(m_server->call("POST", path, owner.token, credentials.dump()).status, 200);
        JSON_COMPARE(m_server->call("GET", path, owner.token).body["credentials"], credentials);
    }

    void methodNotAllowedNamesTheAllowedOnes()
    {
        // Sent without a token and for an account that does not exist, yet 405 is expected: the
        // method is judged before the sign-in and the id.
        const auto reply = m_server->call("PATCH", "/api/accounts/abc/credentials");
        expectError(reply, 405, "method-not-allowed");
        // Must hold before the next line, which dereferences the result of find() without checking
        // it.
        QCOMPARE(reply.headers.count("Allow"), 1u);
        QStringList allowed = QString::fromStdString(reply.headers.find("Allow")->second).split(QStringLiteral(", "));
        // The order of the methods in the header does not matter, so the list is sorted before
        // comparing.
        allowed.sort();
        QCOMPARE(allowed, QStringList({QStringLiteral("DELETE"), QStringLiteral("GET"), QStringLiteral("POST")}));
    }

    // A query may carry what the log must not keep, and a path's control characters could forge log lines.
    void requestLogKeepsNoQueryAndNoControlCharacters()
    {
        // No token is given, so this request is answered with 401, the status its log line is
        // expected to show further down.
        m_server->call("GET", "/api/accounts?note=kept-out-of-the-log");
        // Decoded, the path holds a line feed (%0A), spaces (%20) and an escape character (%1B).
        // The log must show the two control characters as "?" and keep the spaces, so everything
        // stays on one line.
        m_server->call("GET", "/api/x%0A2020-01-01T00:00:00Z%20GET%20/forged%1B");
        // The log reaches the test with some delay, so this check is retried for a while. It waits
        // for the later of the two requests, and only then does the absence of the query text
        // below mean anything.
        QTRY_VERIFY2(m_server->output().contains("GET /api/x?2020-01-01T00:00:00Z GET /forged? 404"),
                     m_server->output().constData());
        QVERIFY(m_server->output().contains("GET /api/accounts 401"));
        QVERIFY(!m_server->output().contains("kept-out-of-the-log"));
    }

    void deletingThePersonRemovesTheirVaultAndSignIn()
    {
        const auto owner = EmulatorPeople::verifiedPerson("leaving");
        const auto member = EmulatorPeople::verifiedPerson("staying");
        const std::string id = addAccount(owner);
        QCOMPARE(m_server
                     ->call("POST", "/api/accounts/" + id + "/grants", owner.token,
                            json{{"email", member.email}, {"access", "tokens"}}.dump())
                     .status,
                 200);
        // Proves that the grant worked; without this, the account's absence after the deletion
        // would prove nothing.
        QVERIFY(!accountIn(m_server->call("GET", "/api/accounts", member.token), id).is_null());

        QCOMPARE(m_server->call("DELETE", "/api/auth/account", owner.token).status, 200);
        QVERIFY(accountIn(m_server->call("GET", "/api/accounts", member.token), id).is_null());
        // The member's only events came from the owner's account, so an empty list shows that its
        // history goes with it.
        JSON_COMPARE(m_server->call("GET", "/api/events", member.token).body, json::array());
        expectError(m_server->call("GET", "/api/auth/me", owner.token), 401, "invalid-token");
    }

    // The server remembers accepted tokens for a while; deleting the account must end that for every token
    // of the person, not only the one that asked, or an older one could still add rows for nobody.
    void deletingThePersonRefusesTheirOtherTokens()
    {
        const auto person = EmulatorPeople::verifiedPerson("two-sessions");
        const auto other = EmulatorPeople::signIn(person);
        // The test needs two different tokens for the same person. With equal ones it would only
        // repeat the case of the token that asked for the deletion.
        QVERIFY(!other.token.empty() && other.token != person.token);
        QCOMPARE(m_server->call("GET", "/api/accounts", other.token).status, 200); // now remembered

        QCOMPARE(m_server->call("DELETE", "/api/auth/account", person.token).status, 200);
        // Tried first with a request that writes, since that is what could leave a row behind.
        expectError(m_server->call("POST", "/api/accounts", other.token, sampleAccount()), 401, "invalid-token");
        expectError(m_server->call("GET", "/api/auth/me", other.token), 401, "invalid-token");

        // Asks the database directly, because no token of this person is accepted any more. The
        // person never had an account, so any row found would come from the refused request above.
        QCOMPARE(m_server->countInDatabase("SELECT count(*) FROM accounts WHERE owner_uid = ?", person.uid),
                 std::int64_t(0));
    }

    // Uses a server and folder of its own, because it stops the process, swaps the key and removes
    // it, which would break the shared server for other tests.
    void keepsTheVaultAcrossRestarts()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        const auto owner = EmulatorPeople::verifiedPerson("restart");
        const auto added = server.call("POST", "/api/accounts", owner.token, sampleAccount());
        QCOMPARE(added.status, 201);
        const std::string path = "/api/accounts/" + added.body["id"].get<std::string>() + "/credentials";
        const json credentials{{"username", "octocat"}, {"password", password}, {"notes", "n"}};
        QCOMPARE(server.call("POST", path, owner.token, credentials.dump()).status, 200);
        // Taken before the stop, to be compared in full with the list after the restart.
        const auto listed = server.call("GET", "/api/accounts", owner.token);
        QCOMPARE(server.stop(), 0);

        // The same object starts again on the same folder, so the database and key file from the
        // first run are reused.
        QVERIFY2(server.start(), server.output().constData());
        JSON_COMPARE(server.call("GET", "/api/accounts", owner.token).body, listed.body);
        JSON_COMPARE(server.call("GET", path, owner.token).body["credentials"], credentials);
        QCOMPARE(server.stop(), 0);

        // Another key file does not open this database: the server refuses to start.
        QFile otherKey(folder.path() + "/other.key");
        QVERIFY(otherKey.open(QIODevice::WriteOnly));
        otherKey.write(QByteArray(32, 'k'));
        // Writes are buffered, so the file has to be closed before another process can count on
        // reading all 32 bytes.
        otherKey.close();
        QVERIFY(otherKey.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!server.start(QStringLiteral("other.key")));
        // start() returning false does not say why. The exit code shows that the process ended
        // with an error, and the message below that the key was the cause.
        QVERIFY(server.exitCode() != 0);
        QVERIFY(server.output().contains("does not belong to this database"));

        // Removes the key the database was created with while the database stays. The server must
        // then refuse to start and not create a fresh key, which could not open the existing data.
        QVERIFY(QFile::remove(folder.path() + "/vault.key"));
        QVERIFY(!server.start());
        QVERIFY(server.output().contains("is missing"));
    }
};

// Provides a main() with a QCoreApplication, so no display is needed. The include after it brings
// in the generated meta-object code, which a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(TestVaultServer)
#include "tst_vaultserver.moc"
