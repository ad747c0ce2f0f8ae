// SPDX-License-Identifier: GPL-3.0-or-later
// Reading what the vault server sends: absent and odd members, lists with broken entries, and the rule that
// a reply merged over a record replaces every member it carries.

#include "api/accountcode.h"
#include "api/activityevent.h"
#include "api/credentialsreply.h"
#include "api/endpoints.h"
#include "api/replyreader.h"
#include "api/sessionuser.h"
#include "api/vaultaccount.h"

#include "core/url.h"

#include <QJsonDocument>
#include <QTest>
#include <QUrl>

// Feeds literal JSON to the readers of accounts, codes, events, credentials and session users, and
// checks the records that come out. The helpers object() and document() turn text into JSON
// values, which go either straight to a record's fromJson or through ReplyReader, as a whole reply
// would. Merging is checked by laying a reply over a record already read. Account ids are checked
// by comparing a quick judgement with the result of two real URL parsers. The metatype
// declarations have to stand at global scope before the test tables that use these optionals as
// columns.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<api::StoredCredentials>)

using namespace api;

namespace {

// Text that does not parse, or that holds an array, gives an empty object without any error. A
// typing slip in a test's JSON therefore looks like a record whose members are all absent.
QJsonObject object(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Keeps a top-level array as an array, which the list readers need. Anything else becomes an
// object, and unparsable text becomes an empty one.
QJsonValue document(const char *json)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(json);
    return parsed.isArray() ? QJsonValue(parsed.array()) : QJsonValue(parsed.object());
}

/// Whether the address of an account's code comes out of both readers of addresses as it went in: what
/// naming only that account means, judged the long way for every id.
bool codePathSurvivesReaders(const QString &accountId)
{
    // Percent-encoding leaves dots alone, so an id of one dot gives /api/accounts/./code, which a
    // URL parser shortens to /api/accounts/code. An id of %2e has its percent sign encoded, giving
    // %252e, which is no longer a dot segment.
    const QString path = QStringLiteral("/api/accounts/") + QString::fromLatin1(QUrl::toPercentEncoding(accountId)) +
                         QStringLiteral("/code");
    const QString address = QStringLiteral("http://vault.invalid") + path;
    const auto standard = core::Url::parse(address);
    // Both parsers must give back the exact path. If the first one rejects the address, the answer
    // is false and QUrl is not asked.
    return standard && standard->pathname() == path &&
           QUrl(address, QUrl::StrictMode).adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded) == path;
}

} // namespace

// Qt Test runs the private slots. One whose name ends in _data fills the table for the slot of the
// same name, which then runs once per row; the others run once.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void accountWithEveryMember()
    {
        const VaultAccount account = VaultAccount::fromJson(object(R"({
            "id":"acc-1","name":"GitHub","login":"ada@example.com","category":"Work",
            "members":["bob@example.com","cy@example.com"],"shared":true,"owner":"owner@example.com",
            "code":"123456","expiresAt":1800000030000,"credentialRequests":["bob@example.com"],
            "credentialMembers":["cy@example.com"],"hasCredentials":true,"canViewCredentials":true,
            "credentialsRequested":true,"codeError":"from the server","secret":"JBFHX9CSUMMI2IFV"})"));

        QCOMPARE(account.id, QStringLiteral("acc-1"));
        QCOMPARE(account.name, QStringLiteral("GitHub"));
        QCOMPARE(account.login, QStringLiteral("ada@example.com"));
        QCOMPARE(account.category, QStringLiteral("Work"));
        // The parentheses keep the macro from splitting its arguments at the comma inside the
        // braces. Lists of one entry need none.
        QCOMPARE(account.members, (QStringList{"bob@example.com", "cy@example.com"}));
        QVERIFY(account.shared);
        QCOMPARE(account.owner, QStringLiteral("owner@example.com"));
        QCOMPARE(account.code, QStringLiteral("123456"));
        QCOMPARE(account.expiresAt, 1800000030000);
        QVERIFY(account.carriesCode());
        QCOMPARE(account.credentialRequests, QStringList{"bob@example.com"});
        QCOMPARE(account.credentialMembers, QStringList{"cy@example.com"});
        QVERIFY(account.hasCredentials);
        QVERIFY(account.canViewCredentials);
        QVERIFY(account.credentialsRequested);
        // The reason for a missing code is the client's own, never the server's.
        QCOMPARE(account.codeError, QString());
    }

    // A member of the wrong type is read as if it were absent and is not converted: the number 7
    // does not become the text "7", and "yes" does not become true. In the member list only the
    // broken entries are dropped, so one address of three entries remains.
    void accountWithAbsentOrOddMembers()
    {
        const VaultAccount account = VaultAccount::fromJson(
            object(R"({"id":"acc-2","name":"Bank","login":7,"members":["bob@example.com",null,3],"shared":"yes",
                       "hasCredentials":null})"));

        QCOMPARE(account.id, QStringLiteral("acc-2"));
        QCOMPARE(account.login, QString());
        QCOMPARE(account.category, QString());
        QCOMPARE(account.members, QStringList{"bob@example.com"});
        QVERIFY(!account.shared);
        QCOMPARE(account.owner, QString());
        QCOMPARE(account.credentialRequests, QStringList());
        QCOMPARE(account.credentialMembers, QStringList());
        QVERIFY(!account.hasCredentials);
        QVERIFY(!account.canViewCredentials);
        QVERIFY(!account.credentialsRequested);
        QCOMPARE(account.code, std::nullopt);
        QCOMPARE(account.expiresAt, 0);
    }

    // Carrying a code depends on both members being present, not on what they hold. The code and
    // the expiry are still read one by one, even when the other is missing.
    void codeCarriedOnlyWithBothMembers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("carriesCode");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<qint64>("expiresAt");

        QTest::addRow("both") << QByteArray(R"({"code":"123456","expiresAt":1800000030000})") << true
                              << std::optional<QString>("123456") << qint64(1800000030000);
        // A null code with expiry 0 still counts as carried, although the code reads as no value.
        QTest::addRow("both empty") << QByteArray(R"({"code":null,"expiresAt":0})") << true << std::optional<QString>()
                                    << qint64(0);
        QTest::addRow("code only") << QByteArray(R"({"code":"123456"})") << false << std::optional<QString>("123456")
                                   << qint64(0);
        QTest::addRow("expiry only") << QByteArray(R"({"expiresAt":1800000030000})") << false
                                     << std::optional<QString>() << qint64(1800000030000);
        QTest::addRow("neither") << QByteArray("{}") << false << std::optional<QString>() << qint64(0);
        // An expiry of the wrong type is present all the same, so the code is carried and the
        // expiry reads as 0.
        QTest::addRow("expiry not a number") << QByteArray(R"({"code":"123456","expiresAt":"soon"})") << true
                                             << std::optional<QString>("123456") << qint64(0);
        // 1e300 is far beyond what 64 bits hold, and converting such a double directly is
        // undefined in C++. The reader has to give 0.
        QTest::addRow("expiry out of range") << QByteArray(R"({"code":"123456","expiresAt":1e300})") << true
                                             << std::optional<QString>("123456") << qint64(0);
    }

    void codeCarriedOnlyWithBothMembers()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, carriesCode);
        QFETCH(std::optional<QString>, code);
        QFETCH(qint64, expiresAt);
        const VaultAccount account = VaultAccount::fromJson(object(json.constData()));
        QCOMPARE(account.carriesCode(), carriesCode);
        QCOMPARE(account.code, code);
        QCOMPARE(account.expiresAt, expiresAt);
    }

    // Follows one account through several merges. Members present in the reply win, absent ones
    // keep the record's value, and the client's own codeError outlives a merge.
    void codeReplyReplacesEveryMemberItCarries()
    {
        VaultAccount account = VaultAccount::fromJson(
            object(R"({"id":"acc-1","name":"GitHub","login":"ada","category":"Work","members":["bob@example.com"]})"));
        // Set by hand because reading JSON never fills this field.
        account.codeError = QStringLiteral("Code unavailable. Refresh to try again.");
        const auto reply =
            ReplyReader<AccountCode>::read(document(R"({"code":"654321","expiresAt":1800000060000,"name":"GitLab"})"));

        // The merge returns a new record and leaves the account as it was, which the later checks
        // rely on when they merge other replies over the same account.
        const VaultAccount merged = account.mergedWith(reply.members);
        QVERIFY(merged.carriesCode());
        QCOMPARE(merged.code, QStringLiteral("654321"));
        QCOMPARE(merged.expiresAt, 1800000060000);
        QCOMPARE(merged.name, QStringLiteral("GitLab"));
        QCOMPARE(merged.login, QStringLiteral("ada"));
        QCOMPARE(merged.members, QStringList{"bob@example.com"});
        QCOMPARE(merged.codeError, account.codeError);

        // A member the reply carries as null replaces the record's value as well.
        QCOMPARE(account.mergedWith(object(R"({"code":null})")).code, std::nullopt);

        // An answer of the code alone leaves every other member as it was.
        VaultAccount expected = account;
        // The account was read without a code or an expiry, so the expected copy gets both
        // presence flags along with the two values.
        expected.code = QStringLiteral("111222");
        expected.expiresAt = 1800000090000;
        expected.hasCodeMember = expected.hasExpiresAtMember = true;
        QCOMPARE(account.mergedWith(object(R"({"code":"111222","expiresAt":1800000090000})")), expected);
        // Members are replaced one at a time: a null code clears the code but leaves the expiry
        // from the earlier merge.
        QCOMPARE(merged.mergedWith(object(R"({"code":null})")).expiresAt, 1800000060000);
    }

    void listKeepsEveryReadableEntry()
    {
        // Of the six entries, null, the text and the empty array are no objects and are dropped.
        // The object whose name is a number stays, with an empty name, so three accounts remain in
        // their original order.
        const auto accounts = ReplyReader<QList<VaultAccount>>::read(
            document(R"([{"id":"a","name":"One"},null,"text",{"id":"b","name":5},[],{"id":"c","name":"Three"}])"));
        QCOMPARE(accounts.size(), 3);
        QCOMPARE(accounts[0].id, QStringLiteral("a"));
        QCOMPARE(accounts[1].id, QStringLiteral("b"));
        QCOMPARE(accounts[1].name, QString());
        QCOMPARE(accounts[2].id, QStringLiteral("c"));

        // An object where a list was expected gives an empty list.
        QVERIFY(ReplyReader<QList<VaultAccount>>::read(document(R"({"error":"not a list"})")).isEmpty());
    }

    // Every listed account and every code answer is judged, so the common ids are judged without reading
    // their address: each character, alone, doubled and among letters, is judged as the readers read it.
    void accountIdIsJudgedAsTheAddressReadersReadIt()
    {
        // Texts that a parser might take for dots or map to other characters: encoded dots in
        // either case, accented and full-width letters, a no-break space and an ideographic full
        // stop.
        QStringList pieces{QStringLiteral("%2e"),    QStringLiteral("%2E"),    QStringLiteral(".%2e"),
                           QStringLiteral("\u00e9"), QStringLiteral("\u0130"), QStringLiteral("\uff21"),
                           QStringLiteral("\u00a0"), QStringLiteral("\u3002")};
        // Adds each ASCII character, control characters included, from 0 to 127.
        for (char16_t c = 0; c < 0x80; ++c)
            pieces.append(QString(QChar(c)));
        for (const QString &piece : std::as_const(pieces)) {
            // Five ids come from each piece. For the dot they are ".", "..", "a.", ".a" and "a.b":
            // the first two are path segments with a meaning of their own, while the last three
            // are ordinary names. Testing the character alone would miss that difference.
            for (const QString &id : {piece, piece + piece, QStringLiteral("a") + piece, piece + QStringLiteral("a"),
                                      QStringLiteral("a") + piece + QStringLiteral("b")}) {
                // The two judgements must be equal, so the quick one may be neither stricter nor
                // looser than the parsers.
                QVERIFY2(endpoints::namesOnlyItsAccount(id) == codePathSurvivesReaders(id),
                         qPrintable(QStringLiteral("id \"%1\"").arg(id)));
            }
        }
        QVERIFY(endpoints::namesOnlyItsAccount(QStringLiteral("0f3c9a6e1b2d4c5f8e7a6b5c4d3e2f1a")));
        // An empty id names no account and must be refused.
        QVERIFY(!endpoints::namesOnlyItsAccount(QString()));
    }

    void eventTime_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("created");

        // The same instant is written three ways below: as milliseconds, as UTC text, and as 13:00
        // with an offset of +01:00, which is 12:00 in UTC.
        const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1'765'800'000'123, Qt::UTC);
        QTest::addRow("milliseconds") << QByteArray(R"({"created":1765800000123})") << instant;
        QTest::addRow("ISO 8601 in UTC") << QByteArray(R"({"created":"2025-12-15T12:00:00.123Z"})") << instant;
        QTest::addRow("ISO 8601 with offset")
            << QByteArray(R"({"created":"2025-12-15T13:00:00.123+01:00"})") << instant;
        // Text that is no time gives an invalid QDateTime, the same as an absent member, and not
        // the epoch.
        QTest::addRow("not a time") << QByteArray(R"({"created":"yesterday"})") << QDateTime();
        QTest::addRow("absent") << QByteArray("{}") << QDateTime();
    }

    void eventTime()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, created);
        const ActivityEvent event = ActivityEvent::fromJson(object(json.constData()));
        // Validity is compared first because an invalid time has no meaningful milliseconds.
        // Comparing milliseconds then ignores which zone the time is expressed in.
        QCOMPARE(event.created.isValid(), created.isValid());
        if (created.isValid())
            QCOMPARE(event.created.toMSecsSinceEpoch(), created.toMSecsSinceEpoch());
    }

    // Entries stay as sent, e2 before e1. Sorting upwards by id or by time would swap them.
    void eventsKeepTheirOrder()
    {
        const auto events = ReplyReader<QList<ActivityEvent>>::read(document(R"([
            {"id":"e2","action":"Copied a code","account":"GitHub","actor":"ada@example.com","created":2},
            {"id":"e1","action":"Added an account","account":"GitHub","actor":"ada@example.com","created":1}])"));
        QCOMPARE(events.size(), 2);
        QCOMPARE(events[0].id, QStringLiteral("e2"));
        QCOMPARE(events[0].action, QStringLiteral("Copied a code"));
        QCOMPARE(events[0].account, QStringLiteral("GitHub"));
        QCOMPARE(events[0].actor, QStringLiteral("ada@example.com"));
        QCOMPARE(events[1].id, QStringLiteral("e1"));
    }

    // Stored credentials are told apart from none at all by the optional: a null member and an
    // absent one both leave it empty.
    void credentialsReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<StoredCredentials>>("credentials");

        QTest::addRow("saved") << QByteArray(R"({"credentials":{"username":"ada","password":"pw","notes":"n"}})")
                               << std::optional(StoredCredentials{"ada", "pw", "n"});
        // One saved field is enough for the credentials to exist, and the absent password and
        // notes become empty strings.
        QTest::addRow("partly saved") << QByteArray(R"({"credentials":{"username":"ada"}})")
                                      << std::optional(StoredCredentials{"ada", "", ""});
        QTest::addRow("none saved") << QByteArray(R"({"credentials":null})") << std::optional<StoredCredentials>();
        QTest::addRow("empty answer") << QByteArray("{}") << std::optional<StoredCredentials>();
    }

    void credentialsReply()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<StoredCredentials>, credentials);
        QCOMPARE(ReplyReader<CredentialsReply>::read(document(json.constData())).credentials, credentials);
    }

    // The session used for every row has a verified address, so the row with false shows the
    // server overruling it and the row with only a plan shows the session's value being kept.
    void sessionReplyReplacesTheIdentityMembers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emailVerified");
        QTest::addColumn<QString>("email");

        QTest::addRow("server verified") << QByteArray(R"({"emailVerified":true})") << true << "ada@example.com";
        QTest::addRow("server not verified") << QByteArray(R"({"emailVerified":false})") << false << "ada@example.com";
        QTest::addRow("server silent") << QByteArray(R"({"plan":"team"})") << true << "ada@example.com";
        QTest::addRow("server's email") << QByteArray(R"({"email":"ada@vault.example.com"})") << true
                                        << "ada@vault.example.com";
    }

    void sessionReplyReplacesTheIdentityMembers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, emailVerified);
        QFETCH(QString, email);
        const identity::IdentitySession session{"token-1", "uid-1", "ada@example.com", true, false};

        // Starts from the identity session and lays the server's reply over it. None of the
        // replies names the token or the uid, so both must come through unchanged.
        const SessionUser user = SessionUser::merged(session, object(reply.constData()));
        QCOMPARE(user.emailVerified, emailVerified);
        QCOMPARE(user.email, email);
        QCOMPARE(user.token, QStringLiteral("token-1"));
        QCOMPARE(user.uid, QStringLiteral("uid-1"));
        QCOMPARE(user.verificationSent, false);
        // Writing the merged user to JSON and reading it back must give an equal user, whichever
        // members the reply brought in.
        QCOMPARE(SessionUser::fromJson(user.toJson()), user);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
