// SPDX-License-Identifier: GPL-3.0-or-later
// The URL parser against the web-platform-tests URL cases, the data that browsers test their own parsers
// with, plus the otpauth shapes that setup QR codes carry.

#include "core/url.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using core::Url;

namespace {

// Runs core::Url against a JSON file of parser cases, and then against otpauth addresses written
// out here. One table is built from the file with two port cases added, and each row is parsed,
// with its base if there is one, and compared part by part. The otpauth table checks that a scheme
// unknown to the URL Standard keeps its parts nearly as written. A last test covers a base that
// does not parse. The file's directory comes from a macro that the build must define as a string
// literal.
const QString testDataPath = QStringLiteral(ORVANE_TEST_DATA "/urltestdata.json");

// Row names must be printable: control characters and everything outside ASCII are shown as \uXXXX.
QByteArray printable(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        // The range ends at 0x7E, because 0x7F is the delete control character.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

// Hosts of symbols: UTS #46, which the URL Standard uses, admits them ("xn--n3h" for a snowman), while
// libidn2 follows IDNA2008, which refuses them. No host that the client meets is spelt in symbols.
const QStringList symbolHostInputs = {QStringLiteral("ftp://%e2%98%83"), QStringLiteral("https://%e2%98%83")};

} // namespace

// The slots are declared here and defined below; each _data slot supplies the rows of its
// namesake.
class TestUrl : public QObject
{
    Q_OBJECT

private slots:
    void matchesWebPlatformTests_data();
    void matchesWebPlatformTests();
    void keepsOtpauthPartsAsWritten_data();
    void keepsOtpauthPartsAsWritten();
    void failsWhenTheBaseFails();
};

void TestUrl::matchesWebPlatformTests_data()
{
    QFile file(testDataPath);
    // A missing file fails the test and reports its path.
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(testDataPath + QStringLiteral(": ") + file.errorString()));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).array();
    // Broken JSON would give an empty array, and only the two port rows added below would run.
    QVERIFY2(!cases.isEmpty(), "urltestdata.json holds no cases");

    QTest::addColumn<QString>("input");
    // Kept as a JSON value so that null, meaning no base, stays different from a base that is an
    // empty string.
    QTest::addColumn<QJsonValue>("base");
    QTest::addColumn<QJsonObject>("expected");
    for (qsizetype i = 0; i < cases.size(); ++i) {
        if (!cases[i].isObject()) // the file interleaves comment strings
            continue;
        const QJsonObject testCase = cases[i].toObject();
        const QString input = testCase[u"input"].toString();
        // The index keeps row names unique and points to the entry in the file, counting the
        // skipped strings as well. The whole case is passed on as the expected result, since it
        // holds each part under its own name.
        QTest::addRow("%lld: %s", qlonglong(i), printable(input).constData()) << input << testCase[u"base"] << testCase;
    }
    // The file has ports far out of range but none at the edge.
    const QJsonObject largestPort{{"input", "http://f:65535/c"},
                                  {"base", QJsonValue()},
                                  {"href", "http://f:65535/c"},
                                  {"origin", "http://f:65535"},
                                  {"protocol", "http:"},
                                  {"username", ""},
                                  {"password", ""},
                                  {"host", "f:65535"},
                                  {"hostname", "f"},
                                  {"port", "65535"},
                                  {"pathname", "/c"},
                                  {"search", ""},
                                  {"hash", ""}};
    // 65535 is the highest number that fits in 16 bits, so this port must parse, and 65536 in the
    // next row must fail.
    QTest::newRow("the largest port") << largestPort[u"input"].toString() << QJsonValue() << largestPort;
    // No parts are listed, because a case marked as a failure ends before any part is compared.
    QTest::newRow("one past the largest port")
        << QStringLiteral("http://f:65536/c") << QJsonValue()
        << QJsonObject{{"input", "http://f:65536/c"}, {"base", QJsonValue()}, {"failure", true}};
}

void TestUrl::matchesWebPlatformTests()
{
    QFETCH(QString, input);
    QFETCH(QJsonValue, base);
    QFETCH(QJsonObject, expected);
    // Skips the current row only; the rest of the table still runs.
    if (symbolHostInputs.contains(input))
        QSKIP("libidn2 (IDNA2008) refuses symbol hosts that UTS #46 admits");

    const auto url = base.isNull() ? Url::parse(input) : Url::parse(input, base.toString());
    // Most parts would be missing from a failing case, and a case without this member reads as
    // false, which means it must parse.
    if (expected[u"failure"].toBool()) {
        if (url)
            QFAIL(qPrintable(QStringLiteral("parsed as %1 instead of failing").arg(url->href())));
        // Leaves before the comparisons, which would read a result that does not exist.
        return;
    }
    QVERIFY2(url, "failed to parse");
    QCOMPARE(url->href(), expected[u"href"].toString());
    // Not every case states an origin. Comparing without this check would demand an empty one.
    if (expected.contains(u"origin"))
        QCOMPARE(url->origin(), expected[u"origin"].toString());
    QCOMPARE(url->protocol(), expected[u"protocol"].toString());
    QCOMPARE(url->username(), expected[u"username"].toString());
    QCOMPARE(url->password(), expected[u"password"].toString());
    QCOMPARE(url->host(), expected[u"host"].toString());
    QCOMPARE(url->hostname(), expected[u"hostname"].toString());
    QCOMPARE(url->port(), expected[u"port"].toString());
    QCOMPARE(url->pathname(), expected[u"pathname"].toString());
    QCOMPARE(url->search(), expected[u"search"].toString());
    QCOMPARE(url->hash(), expected[u"hash"].toString());
}

// The URL Standard gives special treatment to schemes such as http and https, and otpauth is not
// one of them. These rows pin down what that means for the host, the path and the escapes.
void TestUrl::keepsOtpauthPartsAsWritten_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("hostname");
    QTest::addColumn<QString>("pathname");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("port");

    // The %40 in the label is not decoded to @, and the colon is not escaped.
    QTest::newRow("plain") << "otpauth://totp/Example:alice%40example.com?secret=JBFHX9CSUMMI2IFV&issuer=Example"
                           << "totp"
                           << "/Example:alice%40example.com"
                           << "?secret=JBFHX9CSUMMI2IFV&issuer=Example"
                           << ""
                           << "";
    // The host of an https address would be lower-cased, but here TOTP keeps its capitals. Code
    // that looks at the host has to allow for that.
    QTest::newRow("capitals: only the scheme is lower-cased") << "OTPAUTH://TOTP/Ex%C3%A4mple?Secret=abc"
                                                              << "TOTP"
                                                              << "/Ex%C3%A4mple"
                                                              << "?Secret=abc"
                                                              << ""
                                                              << "";
    // The ä becomes its two UTF-8 bytes, %C3%A4, and the space becomes %20, both in the path and
    // in the query.
    QTest::newRow("unicode label and space are escaped") << "otpauth://totp/Exämple Co:bob?issuer=Exämple Co"
                                                         << "totp"
                                                         << "/Ex%C3%A4mple%20Co:bob"
                                                         << "?issuer=Ex%C3%A4mple%20Co"
                                                         << ""
                                                         << "";
    QTest::newRow("user info and port are seen") << "otpauth://mallory@totp:8080/x"
                                                 << "totp"
                                                 << "/x"
                                                 << ""
                                                 << "mallory"
                                                 << "8080";
    // In http addresses a backslash is read as a slash and would split this path in two. Here it
    // stays an ordinary character.
    QTest::newRow("backslash is no slash here") << "otpauth://totp/a\\b"
                                                << "totp"
                                                << "/a\\b"
                                                << ""
                                                << ""
                                                << "";
}

void TestUrl::keepsOtpauthPartsAsWritten()
{
    QFETCH(QString, input);
    const auto url = Url::parse(input);
    QVERIFY(url);
    QCOMPARE(url->protocol(), QStringLiteral("otpauth:"));
    // QTEST compares with the column of the given name in the current row, so these names must
    // match those of the table.
    QTEST(url->hostname(), "hostname");
    QTEST(url->pathname(), "pathname");
    QTEST(url->search(), "search");
    QTEST(url->username(), "username");
    QTEST(url->port(), "port");
}

void TestUrl::failsWhenTheBaseFails()
{
    // The same relative path fails with a base that does not parse and succeeds with a good one,
    // so the base alone makes the difference.
    QVERIFY(!Url::parse(QStringLiteral("/path"), QStringLiteral("not a url")));
    QVERIFY(Url::parse(QStringLiteral("/path"), QStringLiteral("https://example.com")));
}

QTEST_GUILESS_MAIN(TestUrl)
#include "tst_url.moc"
