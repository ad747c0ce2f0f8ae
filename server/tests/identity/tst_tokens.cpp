// SPDX-License-Identifier: GPL-3.0-or-later
#include "identity/authenticator.h"
#include "identity/tokencache.h"
#include "identity/tokenclaims.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace vaultserver;

namespace {

// An unsigned JWT with the given payload, the shape the emulator issues.
std::string jwt(const QByteArray &payload)
{
    // JWT parts are base64url without padding, so the trailing equals signs are left off both the
    // header and the payload.
    const auto encode = [](const QByteArray &part) {
        return part.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    };
    // The closing dot leaves the signature part empty, yet the token still has three parts. The
    // test rows for other part counts rely on this.
    return encode(R"({"alg":"none","typ":"JWT"})") + "." + encode(payload) + ".";
}

// The two people have different uids, so comparing the uid of a found cache entry shows whose
// entry came back.
const Person alice{"uid-alice", "alice@example.com", true};
const Person bob{"uid-bob", "bob@example.com", true};

} // namespace

// Checks, without a server, how a token's claims are read, how a token is taken from an
// Authorization header and how the token cache keeps its entries. The first two run from data
// tables, with -1 or an empty string standing for a refusal. The cache tests pass a clock that
// reads m_now, so time moves only when a test adds to it. m_now is not reset between tests, so
// each one counts its times from the current value.
class TestTokens : public QObject
{
    Q_OBJECT

private:
    std::int64_t m_now = 1'000'000;

private Q_SLOTS:
    void expiryClaim_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("expiry"); // -1: refused
        // The claim is in seconds and the expected expiry in milliseconds: 1797317643 becomes
        // 1797317643000.
        QTest::addRow("exp in seconds") << QString::fromStdString(jwt(R"({"exp":1797317643,"sub":"x"})"))
                                        << qint64(1797317643000);
        QTest::addRow("no exp") << QString::fromStdString(jwt(R"({"sub":"x"})")) << qint64(-1);
        // The digits are valid but the member is a JSON string, which must be refused rather than
        // converted.
        QTest::addRow("exp as text") << QString::fromStdString(jwt(R"({"exp":"1797317643"})")) << qint64(-1);
        QTest::addRow("payload not JSON") << QString::fromStdString(jwt("not json")) << qint64(-1);
        QTest::addRow("two parts") << "eyJhbGciOiJub25lIn0.eyJleHAiOjF9" << qint64(-1);
        // jwt() already ends in a dot, so adding ".x" gives header, payload, an empty part and
        // "x".
        QTest::addRow("four parts") << QString::fromStdString(jwt(R"({"exp":1})") + ".x") << qint64(-1);
        // There are three parts here, but the asterisk is outside the base64url alphabet, so the
        // payload "b*c" cannot be decoded.
        QTest::addRow("not base64url") << "a.b*c.d" << qint64(-1);
        QTest::addRow("garbage") << "garbage" << qint64(-1);
    }
    void expiryClaim()
    {
        QFETCH(QString, token);
        QFETCH(qint64, expiry);
        const auto claims = TokenClaims::read(token.toStdString());
        const auto found = claims ? claims->expiry() : std::nullopt;
        // A token that cannot be read and one without a usable expiry both end up as -1, so the
        // rows do not tell the two apart.
        QCOMPARE(found ? *found : -1, expiry);
    }

    // One read of the payload answers both the expiry and the project: each claim from its own member.
    void projectClaims_data()
    {
        QTest::addColumn<QJsonValue>("audience");
        QTest::addColumn<QJsonValue>("issuer");
        QTest::addColumn<bool>("issuedForProject");
        const QString google = QStringLiteral("https://securetoken.google.com/");
        QTest::addRow("audience and issuer of the project")
            << QJsonValue("demo-orvane") << QJsonValue(google + "demo-orvane") << true;
        QTest::addRow("another audience") << QJsonValue("demo-other") << QJsonValue(google + "demo-orvane") << false;
        QTest::addRow("another issuer") << QJsonValue("demo-orvane") << QJsonValue(google + "demo-other") << false;
        // Both expected strings are present but under the wrong claims, which catches a check that
        // does not tie each value to its own member.
        QTest::addRow("the two swapped") << QJsonValue(google + "demo-orvane") << QJsonValue("demo-orvane") << false;
        QTest::addRow("audience as a list")
            << QJsonValue(QJsonArray{"demo-orvane"}) << QJsonValue(google + "demo-orvane") << false;
        // A default QJsonValue is null, which projectClaims() takes as a sign to leave the member
        // out.
        QTest::addRow("no audience") << QJsonValue() << QJsonValue(google + "demo-orvane") << false;
    }
    void projectClaims()
    {
        QFETCH(QJsonValue, audience);
        QFETCH(QJsonValue, issuer);
        QFETCH(bool, issuedForProject);
        QJsonObject payload{{"exp", 1797317643}, {"iss", issuer}};
        // The claim has to be absent altogether in this case, not present with a null value.
        if (!audience.isNull())
            payload.insert("aud", audience);
        const auto claims = TokenClaims::read(jwt(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
        QVERIFY(claims);
        QCOMPARE(claims->issuedFor("demo-orvane"), issuedForProject);
        // An empty project name must match nothing, whatever the row's claims are.
        QVERIFY(!claims->issuedFor(""));
    }

    void bearerToken_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("token"); // empty: none
        QTest::addRow("bearer") << "Bearer abc.def.ghi"
                                << "abc.def.ghi";
        QTest::addRow("any letter case") << "bEaReR abc"
                                         << "abc";
        QTest::addRow("missing") << ""
                                 << "";
        QTest::addRow("no token") << "Bearer "
                                  << "";
        QTest::addRow("other scheme") << "Basic abc"
                                      << "";
        // A second word refuses the whole header; the token must not be cut down to "abc".
        QTest::addRow("two words") << "Bearer abc def"
                                   << "";
    }
    void bearerToken()
    {
        QFETCH(QString, header);
        QFETCH(QString, token);
        // value_or turns a missing token into an empty string, the form the table uses for none.
        QCOMPARE(QString::fromStdString(Authenticator::bearerToken(header.toStdString()).value_or("")), token);
    }

    // An entry lives for the cache's lifetime, but never past its token's own expiry.
    void entriesExpire()
    {
        TokenCache cache(10, 60'000, [this] { return m_now; });
        // The token is good for 3,600,000 but the cache keeps entries for 60,000, so the cache's
        // lifetime decides here. For "short" it is the token's 5,000.
        cache.store("long", alice, m_now + 3'600'000, cache.generation());
        cache.store("short", bob, m_now + 5'000, cache.generation());
        // An expiry equal to the current time already counts as expired.
        cache.store("expired", bob, m_now, cache.generation());
        QCOMPARE(cache.find("long")->uid, alice.uid);
        QCOMPARE(cache.find("short")->uid, bob.uid);
        QVERIFY(!cache.find("expired"));

        // The clock now stands exactly at the expiry of "short", so this checks the boundary
        // itself.
        m_now += 5'000;
        QVERIFY(!cache.find("short"));
        QVERIFY(cache.find("long"));
        // 5,000 and 55,000 make 60,000, exactly the cache's lifetime. The successful find at 5,000
        // must not have prolonged the entry.
        m_now += 55'000;
        QVERIFY(!cache.find("long"));
        // Expired entries must be gone from the cache, not merely hidden from find().
        QCOMPARE(cache.size(), std::size_t(0));
    }

    void boundedLeastRecentlyUsedFirstOut()
    {
        TokenCache cache(2, 60'000, [this] { return m_now; });
        cache.store("a", alice, m_now + 60'000, cache.generation());
        cache.store("b", bob, m_now + 60'000, cache.generation());
        QVERIFY(cache.find("a")); // a is now the most recently used
        // The cache holds two entries, so this store must push one out: b, although a was stored
        // earlier.
        cache.store("c", bob, m_now + 60'000, cache.generation());
        QCOMPARE(cache.size(), std::size_t(2));
        QVERIFY(cache.find("a"));
        QVERIFY(!cache.find("b"));
        QVERIFY(cache.find("c"));

        cache.forget("a");
        QVERIFY(!cache.find("a"));
    }

    // Deleting an account forgets every token of that person, including one whose lookup was under way
    // meanwhile; other people's tokens stay.
    void forgettingAPersonDropsAllTheirTokens()
    {
        TokenCache cache(10, 60'000, [this] { return m_now; });
        cache.store("alice at home", alice, m_now + 60'000, cache.generation());
        cache.store("alice at work", alice, m_now + 60'000, cache.generation());
        cache.store("bob", bob, m_now + 60'000, cache.generation());
        // This stands for the moment a lookup starts, before the person is forgotten.
        const auto beforeForgetting = cache.generation();

        cache.forgetPerson(alice.uid);
        QVERIFY(!cache.find("alice at home"));
        QVERIFY(!cache.find("alice at work"));
        QCOMPARE(cache.find("bob")->uid, bob.uid);

        // The result of that lookup arrives with the old generation and must be dropped, or the
        // deleted person's token would be back in the cache.
        cache.store("alice on the phone", alice, m_now + 60'000, beforeForgetting);
        QVERIFY(!cache.find("alice on the phone"));
        // The same token is accepted with the current generation, so forgetting a person does not
        // bar them for good.
        cache.store("alice on the phone", alice, m_now + 60'000, cache.generation());
        QVERIFY(cache.find("alice on the phone"));
    }
};

QTEST_APPLESS_MAIN(TestTokens)
#include "tst_tokens.moc"
