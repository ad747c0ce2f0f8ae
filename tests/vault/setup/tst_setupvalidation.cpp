// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/setup/setupvalidation.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using api::NewAccount;
using vault::SetupForm;
using vault::SetupValidation;

namespace vault {
// Lets QCOMPARE show both accounts when they differ.
char *toString(const NewAccount &account)
{
    // QTest::toString copies the text into a heap buffer that QCOMPARE releases, so the result
    // stays valid after the temporary JSON document is gone.
    return QTest::toString(QJsonDocument(account.toJson()).toJson(QJsonDocument::Compact));
}
} // namespace vault

// QTest stores table cells by meta-type, so these declarations let a row carry a whole form or
// account in one column.
Q_DECLARE_METATYPE(api::NewAccount)
Q_DECLARE_METATYPE(vault::SetupForm)

namespace {

// The tests compare complete sentences, so a change of wording in the validator has to be repeated
// here. This one also answers a key that is empty once white space and hyphens are removed.
const QString keyAlphabet = QStringLiteral("Use a valid Base32 setup key (letters A–Z and digits 2–7).");
const QString keyLength = QStringLiteral("Use a valid Base32 setup key between 16 and 128 characters.");
// Base32 carries 5 bits a character. A key of 18 characters holds 90 bits, which is 11 bytes and 2
// spare bits, and those spare bits must be zero.
const QString keyPaddingBits = QStringLiteral("The setup key has invalid Base32 padding bits. Check the full key.");
// Padding, when written, has to fill the last group of 8 characters exactly: 18 characters take
// six =, not five.
const QString keyPadding = QStringLiteral("The setup key has invalid Base32 padding.");
// The general refusal for a URI: wrong scheme or host, bad escapes, control characters, and names
// that are too long all end in this sentence.
const QString notASetupCode =
    QStringLiteral("This is not a valid authenticator QR code. Scan an otpauth setup QR or enter its key manually.");
const QString hotp = QStringLiteral("Counter-based HOTP is not supported. Use a TOTP authenticator setup.");
const QString unsupportedParameters =
    QStringLiteral("This QR contains unsupported or duplicate authenticator settings.");
const QString unsupportedCodeSettings = QStringLiteral(
    "This setup uses unsupported code settings. Orvane supports SHA-1, 6-digit codes that refresh every 30 seconds.");
const QString namesDisagree =
    QStringLiteral("The QR service names disagree. Use the original setup QR or enter the details manually.");
const QString nameMessage = QStringLiteral("Enter the service or platform name (up to 60 characters).");
const QString loginMessage = QStringLiteral("Enter a username, email, or account label (up to 255 characters).");

const QString grinning = QStringLiteral("\U0001F600"); // two UTF-16 code units
// The same character as percent-encoded UTF-8. It takes 12 characters in a URI but decodes to 2
// code units, which separates limits on the raw text from limits on decoded names.
const QString grinningEscaped = QStringLiteral("%F0%9F%98%80");

/// A Base32 key of `length` characters that runs through the alphabet and ends in `last`.
QString key(qsizetype length, QChar last = u'A')
{
    // The position in this string is the value of the character: A is 0 and B is 1. Ending a key
    // in A therefore leaves its spare bits zero, while B sets the lowest one.
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QString text;
    while (text.size() < length - 1)
        text += alphabet;
    // Leaves room for the last character. For key(18) one pass gives 32 characters, the cut leaves
    // 17, and `last` makes 18. The length must be at least 1, since `last` is added in any case.
    text.truncate(length - 1);
    return text + last;
}

/// `uri` made exactly `length` code units long with empty query pieces, which the reading skips.
QString withLength(const QString &uri, qsizetype length)
{
    // The URI must already have a query, or the & signs would become part of the label, and it
    // must not be longer than `length`, since nothing is cut off.
    return uri + QString(length - uri.size(), u'&');
}

// The readsUri rows leave the category out, so they expect Work for an account read from a QR
// code.
NewAccount account(const QString &name, const QString &login, const QString &secret,
                   const QString &category = QStringLiteral("Work"))
{
    // Type, algorithm, digits and period keep the defaults of NewAccount, so comparing with this
    // value also expects the parser to leave them alone.
    NewAccount result;
    result.name = name;
    result.login = login;
    result.secret = secret;
    result.category = category;
    return result;
}

// Gives QVERIFY2 a text for either outcome: the error is read only from a failed result, and a
// success gives an empty array. Callers use constData() within the same expression, while the
// returned array still exists.
template <typename T>
QByteArray failureOf(const core::Result<T> &result)
{
    return result ? QByteArray() : result.error().message.toUtf8();
}

} // namespace

// QTest pairs a test with its table by name: `acceptsKey_data` runs first, then `acceptsKey` once
// for each row. Renaming one of the two breaks the link, and so does a QFETCH name that matches no
// column.
class TestSetupValidation : public QObject
{
    Q_OBJECT

private slots:
    void acceptsKey_data();
    void acceptsKey();
    void rejectsKey_data();
    void rejectsKey();
    void readsUri_data();
    void readsUri();
    void rejectsUri_data();
    void rejectsUri();
    void peerUrisEndWithinTheRules_data();
    void peerUrisEndWithinTheRules();
    void normalisesManualEntry_data();
    void normalisesManualEntry();
    void rejectsManualEntry_data();
    void rejectsManualEntry();
    void agreesWithTheVaultServer_data();
    void agreesWithTheVaultServer();
    void newAccountTravelsAsJson();
};

// The key rules the vault server shares are in agreesWithTheVaultServer; these are the client's own: the
// spellings people type or paste, and what the add form makes of them.
void TestSetupValidation::acceptsKey_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    const QString grouped = QStringLiteral("JBFHX9CSUMMI2IFVJBFHX9CSUMMI2IFV");
    QTest::addRow("lower case in groups of four with spaces")
        << QStringLiteral("jbsw y3dp ehpk 3pxp jbsw y3dp ehpk 3pxp") << grouped;
    QTest::addRow("groups separated by hyphens")
        << QStringLiteral("JBSW-Y3DP-ehpk-3pxp-JBSW-Y3DP-EHPK-3PXP") << grouped;
    // U+FEFF is dropped here although Unicode does not class it as white space, while U+0085,
    // which it does, is refused in rejectsKey_data. QChar::isSpace alone would therefore not
    // satisfy both tables.
    QTest::addRow("Unicode white space around and inside")
        << QStringLiteral("\uFEFF\u00A0JBSW\u2003Y3DP\tEHPK\u2028\u30003PXP\u202F\r\n") << grouped.first(16);
    // In the next four rows key and padding add up to 24 characters: 18 + 6, 20 + 4, 21 + 3 and 23
    // + 1. The padding is accepted but not kept in the result.
    QTest::addRow("remainder 2 with six =") << key(18) + "======" << key(18);
    QTest::addRow("remainder 4 with four =") << key(20) + "====" << key(20);
    QTest::addRow("remainder 5 with three =") << key(21) + "===" << key(21);
    QTest::addRow("remainder 7 with one =") << key(23) + "=" << key(23);
    // White space goes before the padding is judged, so a space on either side of the = does no
    // harm.
    QTest::addRow("padding separated by spaces") << key(23) + " = " << key(23);
}

void TestSetupValidation::acceptsKey()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);

    const auto result = SetupValidation::validateSetupKey(input);
    QVERIFY2(result, failureOf(result).constData());
    // The result is the form that gets stored: upper case, with separators and padding removed.
    // The second validation must then return it unchanged, and value_or turns a refusal there into
    // an ordinary mismatch.
    QCOMPARE(*result, expected);
    // The add dialog validates a key from a QR code again when it is saved.
    QCOMPARE(SetupValidation::validateSetupKey(*result).value_or(QString()), *result);
}

void TestSetupValidation::rejectsKey_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");

    // Nothing is left of this input after the separators are removed, and the answer is the
    // alphabet message, not the length message.
    QTest::addRow("white space and hyphens only") << QStringLiteral(" - \u00A0-") << keyAlphabet;
    // Two keys of 8 characters around the bad one make 17, which is within the length limits, so
    // the message must come from the character itself. The = is refused here because key
    // characters follow it.
    for (const char *character : {"0", "1", "8", "9", "_", "="})
        QTest::addRow("%s in the middle", character) << key(8) + character + key(8) << keyAlphabet;
    // The 16 characters before U+0085 are a valid key by themselves, so this row would pass if the
    // character were stripped.
    QTest::addRow("U+0085 is not white space") << key(16) + QStringLiteral("\u0085") << keyAlphabet;
    QTest::addRow("zero-width space is not white space") << key(8) + QStringLiteral("\u200B") + key(8) << keyAlphabet;

    // 130 is 16 groups of 8 and 2 more, a remainder that is accepted for shorter keys. The upper
    // limit of 128 is thus the one rule this key breaks.
    QTest::addRow("130 characters, remainder 2") << key(130) << keyLength;
}

void TestSetupValidation::rejectsKey()
{
    QFETCH(QString, input);
    QFETCH(QString, message);

    const auto result = SetupValidation::validateSetupKey(input);
    // Has to come before error() is read, because a successful result holds no error.
    QVERIFY(!result);
    QCOMPARE(result.error().message, message);
}

void TestSetupValidation::readsUri_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<NewAccount>("expected");

    const QString jbsw = QStringLiteral("JBFHX9CSUMMI2IFV");
    const QString example = QStringLiteral("otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV&issuer=Example");
    const NewAccount alice = account("Example", "alice", jbsw);

    QTest::addRow("issuer in label and parameter")
        << QStringLiteral("otpauth://totp/Example:alice@google.com?secret=JBFHX9CSUMMI2IFV&issuer=Example")
        << account("Example", "alice@google.com", jbsw);
    // Algorithm, digits and period may be given as long as they state the values that also apply
    // when they are absent.
    QTest::addRow("escaped space and the supported settings spelled out")
        << QStringLiteral("otpauth://totp/ACME%20Co:john.doe@email.com?secret=HXDMVJECJJWSRB3HWIZR4IFUGFTMXBOZ"
                          "&issuer=ACME%20Co&algorithm=SHA1&digits=6&period=30")
        << account("ACME Co", "john.doe@email.com", "HXDMVJECJJWSRB3HWIZR4IFUGFTMXBOZ");
    // Scheme and host ignore letter case. Parameter names do not, as the row with a capital S in
    // rejectsUri_data shows.
    QTest::addRow("scheme and host in capitals")
        << QStringLiteral("OTPAUTH://TOTP/Example:alice?secret=JBFHX9CSUMMI2IFV") << alice;
    QTest::addRow("algorithm in lower case") << example + "&algorithm=sha1" << alice;
    QTest::addRow("label issuer only") << QStringLiteral("otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV")
                                       << alice;
    QTest::addRow("issuer parameter only")
        << QStringLiteral("otpauth://totp/alice?issuer=Example&secret=JBFHX9CSUMMI2IFV") << alice;
    // The label is split after decoding, so %3A separates issuer and login just as a plain colon
    // does.
    QTest::addRow("escaped colon splits the label")
        << QStringLiteral("otpauth://totp/Github%3Aconstantoine?issuer=Github&secret=JBFHX9CSUMMI2IFV")
        << account("Github", "constantoine", jbsw);
    // Both issuers are decoded before they are compared: Github%40 in the label and in the
    // parameter become Github@.
    QTest::addRow("escaped at signs") << QStringLiteral(
                                             "otpauth://totp/Github%40:constantoine%40github.com?issuer=Github%40"
                                             "&secret=JBFHX9CSUMMI2IFV")
                                      << account("Github@", "constantoine@github.com", jbsw);
    QTest::addRow("lower-case escape") << QStringLiteral(
                                              "otpauth://totp/ACME%3a  OTPAuth?issuer=ACME&secret=JBFHX9CSUMMI2IFV")
                                       << account("ACME", "OTPAuth", jbsw);
    // The escapes stand for U+2003, U+00A0, U+FEFF and U+2028. They vanish only if trimming comes
    // after decoding and is applied to both parts of the label.
    QTest::addRow("Unicode white space around the label parts")
        << QStringLiteral("otpauth://totp/%E2%80%83Example%C2%A0:%EF%BB%BF alice%E2%80%A8?secret=JBFHX9CSUMMI2IFV")
        << alice;
    // In the query a + means a space, so the parameter reads as " Example " and has to be trimmed
    // before it is compared with the label.
    QTest::addRow("issuer parameter with + as spaces around it")
        << QStringLiteral("otpauth://totp/Example:alice?issuer=+Example+&secret=JBFHX9CSUMMI2IFV") << alice;
    QTest::addRow("white space and byte-order mark around the text")
        << QStringLiteral("\uFEFF\u00A0 ") + example + QStringLiteral("\u2029\r\n") << alice;
    QTest::addRow("tab inside the text is dropped by URL parsing")
        << QStringLiteral("otpauth://totp/Exam\tple:alice?secret=JBFHX9CSUMMI2IFV") << alice;
    QTest::addRow("character outside the BMP in the label")
        << "otpauth://totp/" + grinningEscaped + ":alice?secret=JBFHX9CSUMMI2IFV" << account(grinning, "alice", jbsw);
    // Pieces with nothing between two & signs are skipped. The helper withLength depends on this
    // rule.
    QTest::addRow("empty query pieces") << QStringLiteral("otpauth://totp/Example:alice?&secret=JBFHX9CSUMMI2IFV&&")
                                        << alice;
    // A bare # is tolerated, while text after it leads to a refusal in rejectsUri_data.
    QTest::addRow("empty fragment") << example + "#" << alice;

    // A missing key is no error at this stage: the account comes back with an empty secret.
    QTest::addRow("no secret") << QStringLiteral("otpauth://totp/GitHub:test") << account("GitHub", "test", "");
    // Without a colon the whole label is the login, and the name stays empty unless an issuer
    // parameter supplies it.
    QTest::addRow("empty secret") << QStringLiteral("otpauth://totp/9.99.99.999?secret=")
                                  << account("", "9.99.99.999", "");
    QTest::addRow("neither issuer nor label")
        << QStringLiteral("otpauth://totp?secret=JBFHX9CSUMMI2IFV") << account("", "", jbsw);
    QTest::addRow("label of spaces") << QStringLiteral("otpauth://totp/    ?secret=CQUAQZF1MKSL8IML")
                                     << account("", "", "CQUAQZF1MKSL8IML");
    // The value is decoded first and then goes through the key rules, so %20, + and - all
    // disappear and JBSWY3DPEHPK3PXP is left.
    QTest::addRow("lower-case secret with escaped space, + and hyphen")
        << QStringLiteral("otpauth://totp/Example:alice?secret=jbsw%20y3dp+ehpk-3pxp") << alice;
    QTest::addRow("padding escaped as %3D") << "otpauth://totp/Example:alice?secret=" + key(18) + "%3D%3D%3D%3D%3D%3D"
                                            << account("Example", "alice", key(18));
    // Only the first = of a piece separates name and value. The six that follow belong to the key
    // and are then removed as padding.
    QTest::addRow("padding written after the first =")
        << "otpauth://totp/Example:alice?secret=" + key(18) + "======" << account("Example", "alice", key(18));

    // The longest text that is accepted. One more & gives the 4097 code units refused in
    // rejectsUri_data.
    QTest::addRow("4096 code units") << withLength(example, 4096) << alice;
    QTest::addRow("4096 code units with a character outside the BMP")
        << withLength("otpauth://totp/" + grinning + ":alice?secret=JBFHX9CSUMMI2IFV", 4096)
        << account(grinning, "alice", jbsw);
    QTest::addRow("name of 60 code units") << "otpauth://totp/alice?secret=JBFHX9CSUMMI2IFV&issuer=" + QString(60, u'n')
                                           << account(QString(60, u'n'), "alice", jbsw);
    // 30 characters of 2 code units each are exactly 60, although the escaped text is 360
    // characters long. The limit applies to the decoded name.
    QTest::addRow("name of 30 characters outside the BMP")
        << "otpauth://totp/alice?secret=JBFHX9CSUMMI2IFV&issuer=" + grinningEscaped.repeated(30)
        << account(grinning.repeated(30), "alice", jbsw);
    QTest::addRow("login of 255 code units")
        << "otpauth://totp/Example:" + QString(255, u'l') << account("Example", QString(255, u'l'), "");
}

void TestSetupValidation::readsUri()
{
    QFETCH(QString, uri);
    QFETCH(NewAccount, expected);

    const auto result = SetupValidation::parseSetupUri(uri);
    QVERIFY2(result, failureOf(result).constData());
    // Comparing the whole account catches a value that ends up in the wrong field, such as an
    // issuer read as a login.
    QCOMPARE(*result, expected);
}

void TestSetupValidation::rejectsUri_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("message");

    const QString example = QStringLiteral("otpauth://totp/Example:alice?secret=JBFHX9CSUMMI2IFV&issuer=Example");

    QTest::addRow("empty text") << QString() << notASetupCode;
    QTest::addRow("http scheme") << QStringLiteral("http://totp/GitHub:test?issuer=GitHub&secret=JBFHX9CSUMMI2IFV")
                                 << notASetupCode;
    // Without // a URL has no host, so totp is just the start of the path and the type of setup
    // cannot be read.
    QTest::addRow("scheme without //") << QStringLiteral("otpauth:totp/Example:alice?secret=JBFHX9CSUMMI2IFV")
                                       << notASetupCode;
    QTest::addRow("? in place of :") << QStringLiteral("otpauth?//totp/9.99.99.999?secret=CQUAQZF1MKSL8IML")
                                     << notASetupCode;
    QTest::addRow("U+0085 before the scheme is not white space") << QStringLiteral("\u0085") + example << notASetupCode;
    QTest::addRow("4097 code units") << withLength(example, 4097) << notASetupCode;
    // The pair of surrogates counts as two, so this text has 4097 code units but 4096 characters.
    // Counting characters would let it pass.
    QTest::addRow("4097 code units, 4096 characters")
        << withLength("otpauth://totp/" + grinning + ":alice?secret=JBFHX9CSUMMI2IFV", 4097) << notASetupCode;
    // Trimmed, this text would be the short valid example. The limit is applied to the text as
    // received, so the trailing spaces count.
    QTest::addRow("length measured before trimming") << example + QString(4097 - example.size(), u' ') << notASetupCode;
    QTest::addRow("URL that does not parse") << QStringLiteral("otpauth://to<tp/Example:alice") << notASetupCode;

    QTest::addRow("malformed escape in the label")
        << QStringLiteral("otpauth://totp/invalid%ZZlabel?secret=JBFHX9CSUMMI2IFV") << notASetupCode;
    QTest::addRow("% at the end of the label")
        << QStringLiteral("otpauth://totp/user%?secret=JBFHX9CSUMMI2IFV") << notASetupCode;
    // %C3 opens a two-byte sequence, but 28 is the bracket "(" and cannot continue it. Decoding
    // must fail here and not put a replacement character in the name.
    QTest::addRow("invalid UTF-8 in the label")
        << QStringLiteral("otpauth://totp/Exa%C3%28mple:alice") << notASetupCode;
    // C0 AF is a two-byte spelling of the slash, which UTF-8 allows only as the single byte 2F.
    QTest::addRow("overlong UTF-8 in the label")
        << QStringLiteral("otpauth://totp/Example:%C0%AFalice") << notASetupCode;
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which is not a character in
    // UTF-8.
    QTest::addRow("escaped surrogate in the label")
        << QStringLiteral("otpauth://totp/Example:%ED%A0%80") << notASetupCode;
    // User name, password and port are valid parts of a URL but have no place in a setup code, so
    // their presence alone is enough for a refusal.
    QTest::addRow("user name") << QStringLiteral("otpauth://alice@totp/Example:alice?secret=JBFHX9CSUMMI2IFV")
                               << notASetupCode;
    QTest::addRow("password") << QStringLiteral("otpauth://:secret@totp/Example:alice?secret=JBFHX9CSUMMI2IFV")
                              << notASetupCode;
    QTest::addRow("port") << QStringLiteral("otpauth://totp:8080/Example:alice?secret=JBFHX9CSUMMI2IFV")
                          << notASetupCode;
    QTest::addRow("fragment with content") << example + "#x" << notASetupCode;
    // The line feed stands inside the login, where trimming cannot reach it, so the check for
    // control characters has to find it.
    QTest::addRow("escaped line feed in the label")
        << QStringLiteral("otpauth://totp/Example:ali%0Ace?secret=JBFHX9CSUMMI2IFV") << notASetupCode;
    QTest::addRow("escaped NUL in the label") << QStringLiteral("otpauth://totp/Example%00:alice") << notASetupCode;
    QTest::addRow("escaped DEL in the label") << QStringLiteral("otpauth://totp/Example:alice%7F") << notASetupCode;

    QTest::addRow("hotp") << QStringLiteral("otpauth://hotp/Example:alice?secret=JBFHX9CSUMMI2IFV&counter=0") << hotp;
    // SECRET in capitals would be an unsupported parameter, but the host is judged first, so the
    // message about HOTP wins.
    QTest::addRow("HOTP in capitals, before reading parameters")
        << QStringLiteral("OTPAUTH://HOTP/OTPAuth?SECRET=JBFHX9CSUMMI2IFV&ALGORITHM=sha1&COUNTER=0") << hotp;
    QTest::addRow("hotp in mixed case") << QStringLiteral("otpauth://HoTp/Example:alice") << hotp;
    QTest::addRow("steam host") << QStringLiteral("otpauth://steam/Boeing:Sophia?secret=JBFHX9CSUMMI2IFV")
                                << notASetupCode;
    QTest::addRow("empty host") << QStringLiteral("otpauth:///9.99.99.999?secret=CQUAQZF1MKSL8IML") << notASetupCode;

    QTest::addRow("image parameter") << example + "&image=https%3A%2F%2Ftest.net%2Ftest.png" << unsupportedParameters;
    QTest::addRow("secret twice") << example + "&secret=JBFHX9CSUMMI2IFV" << unsupportedParameters;
    // %73 is the letter s. Names are decoded before duplicates are sought, otherwise this second
    // secret would pass as an unknown name or go unnoticed.
    QTest::addRow("secret twice, once escaped") << example + "&%73ecret=JBFHX9CSUMMI2IFV" << unsupportedParameters;
    QTest::addRow("Secret with a capital S")
        << QStringLiteral("otpauth://totp/Example:alice?Secret=JBFHX9CSUMMI2IFV") << unsupportedParameters;
    QTest::addRow("counter on totp") << example + "&counter=10" << unsupportedParameters;
    QTest::addRow("parameter without =") << example + "&steam" << unsupportedParameters;
    // White space and byte-order marks are trimmed from values but not from parameter names, so
    // this name is not `secret`.
    QTest::addRow("escaped byte-order mark before secret")
        << QStringLiteral("otpauth://totp/Example:alice?%EF%BB%BFsecret=JBFHX9CSUMMI2IFV") << unsupportedParameters;
    // A lone = is a parameter whose name is empty, unlike the empty pieces between & signs, which
    // are skipped.
    QTest::addRow("piece with an empty name") << example + "&=" << unsupportedParameters;
    // Both problems are present. An unknown parameter is reported before the value of a known one.
    QTest::addRow("parameters checked before code settings") << example + "&digits=8&image=x" << unsupportedParameters;

    QTest::addRow("SHA256") << example + "&algorithm=SHA256" << unsupportedCodeSettings;
    QTest::addRow("SHA-1 with a hyphen") << example + "&algorithm=SHA-1" << unsupportedCodeSettings;
    QTest::addRow("empty algorithm") << example + "&algorithm=" << unsupportedCodeSettings;
    QTest::addRow("digits 8") << example + "&digits=8" << unsupportedCodeSettings;
    // Settings are compared as text, not as numbers: 06 would equal 6 once converted, yet it is
    // refused.
    QTest::addRow("digits 06") << example + "&digits=06" << unsupportedCodeSettings;
    // The + decodes to a space, which leaves " 6", and code settings are not trimmed as names are.
    QTest::addRow("digits with a + before them") << example + "&digits=+6" << unsupportedCodeSettings;
    // A parameter that is present but empty does not fall back to the default. Only leaving it out
    // does that.
    QTest::addRow("empty digits") << example + "&digits=" << unsupportedCodeSettings;
    QTest::addRow("period 60") << example + "&period=60" << unsupportedCodeSettings;
    QTest::addRow("empty period") << example + "&period=" << unsupportedCodeSettings;
    // The issuer is malformed and the digits are unsupported. The settings are judged first, so
    // reading them must not depend on every value decoding cleanly.
    QTest::addRow("code settings checked before strict decoding")
        << QStringLiteral("otpauth://totp/user?secret=JBFHX9CSUMMI2IFV&issuer=bad%ZZvalue&digits=8")
        << unsupportedCodeSettings;

    QTest::addRow("malformed escape in the issuer")
        << QStringLiteral("otpauth://totp/user?secret=JBFHX9CSUMMI2IFV&issuer=bad%ZZvalue") << notASetupCode;
    // The key check would give a message of its own for the % sign, so the general refusal shows
    // that decoding comes first.
    QTest::addRow("malformed escape in the secret, before the key is checked")
        << QStringLiteral("otpauth://totp/user?secret=JBFHX9CSUMMI2IFV%Z") << notASetupCode;
    QTest::addRow("% at the end of the query") << example + "%" << notASetupCode;
    // %E4 is one letter in Latin-1, but in UTF-8 it opens a three-byte sequence, and the "a" after
    // it cannot continue that.
    QTest::addRow("invalid UTF-8 in a value")
        << QStringLiteral("otpauth://totp/user?issuer=Ex%E4ample") << notASetupCode;
    // E4 BD A0 is one character in UTF-8. The + turns into a space after its first byte, so
    // joining the escapes across it would accept broken text.
    QTest::addRow("+ breaking an escaped character")
        << QStringLiteral("otpauth://totp/user?issuer=%E4+%BD%A0") << notASetupCode;

    QTest::addRow("label with two colons") << QStringLiteral("otpauth://totp/Example:alice:bob") << notASetupCode;
    // After decoding, the label holds two colons, and it is refused even though the issuer
    // parameter would show which one separates the parts.
    QTest::addRow("label with an escaped second colon")
        << QStringLiteral("otpauth://totp/Text%3A%20More%20Text:Secret?issuer=Text%3A%20More%20Text") << notASetupCode;
    // Names have to match exactly once decoded and trimmed; a difference in letter case is enough
    // to disagree.
    QTest::addRow("issuer differs in letter case")
        << QStringLiteral("otpauth://totp/Example:alice?issuer=example") << namesDisagree;
    QTest::addRow("issuers differ")
        << QStringLiteral("otpauth://totp/Mismatched:test@gmail.com?secret=CQUAQZF1MKSL8IML&issuer=Issuer")
        << namesDisagree;
    // AAAABBBB has 8 characters and is also too short as a key, but the disagreement between "Some
    // issuer" and "Some Issuer" is reported first.
    QTest::addRow("issuers differ, checked before the key")
        << QStringLiteral("otpauth://totp/Some issuer:  test@gmail.com?secret=AAAABBBB&issuer=Some%20Issuer")
        << namesDisagree;

    QTest::addRow("name of 61 code units") << "otpauth://totp/alice?issuer=" + QString(61, u'n') << notASetupCode;
    // 31 characters of 2 code units make 62, over the limit of 60, though a count of characters
    // would accept them.
    QTest::addRow("name of 31 characters outside the BMP")
        << "otpauth://totp/alice?issuer=" + grinningEscaped.repeated(31) << notASetupCode;
    QTest::addRow("login of 256 code units") << "otpauth://totp/Example:" + QString(256, u'l') << notASetupCode;
    // A colon is the separator in labels, so it is not allowed in a name that comes from the
    // parameter either.
    QTest::addRow("issuer parameter holding a colon")
        << QStringLiteral("otpauth://totp/alice?issuer=Exa%3Ample") << notASetupCode;
    QTest::addRow("issuer parameter holding a control character")
        << QStringLiteral("otpauth://totp/alice?issuer=Exa%09mple") << notASetupCode;
    // ABC is too short for a key, but the name of 61 code units decides the message.
    QTest::addRow("name checked before the key")
        << "otpauth://totp/alice?secret=ABC&issuer=" + QString(61, u'n') << notASetupCode;

    // The key has 16 characters and so meets the minimum length; only the digits 1 and 8 are
    // wrong.
    QTest::addRow("secret with 1 and 8") << QStringLiteral("otpauth://totp/9.99.99.999?secret=CQ5SYCB8VCKE1SAH")
                                         << keyAlphabet;
    QTest::addRow("secret of 7 characters") << QStringLiteral("otpauth://totp/Big%20Company%3Ausername@test?"
                                                              "secret=ABCDEFG")
                                            << keyLength;
    // The final B has the value 1 and sets the lower of the 2 spare bits, while the same key
    // ending in A is accepted in readsUri_data.
    QTest::addRow("secret with spare bits set")
        << "otpauth://totp/Example:alice?secret=" + key(18, u'B') << keyPaddingBits;
    // 18 characters and five = make 23, one short of a full group.
    QTest::addRow("secret with five =") << "otpauth://totp/Example:alice?secret=" + key(18) + "%3D%3D%3D%3D%3D"
                                        << keyPadding;
}

void TestSetupValidation::rejectsUri()
{
    QFETCH(QString, uri);
    QFETCH(QString, message);

    const auto result = SetupValidation::parseSetupUri(uri);
    QVERIFY2(!result, "accepted");
    QCOMPARE(result.error().message, message);
}

void TestSetupValidation::peerUrisEndWithinTheRules_data()
{
    QTest::addColumn<QString>("uri");

    // The macro must expand to a string literal, because the compiler joins it with the file name
    // that follows.
    QFile file(QStringLiteral(ORVANE_TEST_DATA "/otpauth-from-peers.txt"));
    // On failure QVERIFY2 records the message and returns, so a missing file is reported and does
    // not pass as an empty table.
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text),
             qPrintable(file.fileName() + QStringLiteral(": ") + file.errorString()));
    int lineNumber = 0;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // Only the line feed is removed. White space at the end of a line stays part of the URI
        // under test.
        if (line.endsWith(u'\n'))
            line.chop(1);
        ++lineNumber;
        if (!line.isEmpty() && !line.startsWith(u'#'))
            QTest::addRow("line %d", lineNumber) << line;
    }
}

// What other apps write and read must end in an account the vault can take, or in one of the sentences the
// add dialog knows.
void TestSetupValidation::peerUrisEndWithinTheRules()
{
    QFETCH(QString, uri);

    const auto result = SetupValidation::parseSetupUri(uri);
    if (!result) {
        // The two messages for a missing name or login are left out on purpose of the check:
        // reading a URI must not produce them, since it accepts empty parts.
        const QStringList messages{notASetupCode,
                                   hotp,
                                   unsupportedParameters,
                                   unsupportedCodeSettings,
                                   namesDisagree,
                                   keyAlphabet,
                                   keyLength,
                                   keyPaddingBits,
                                   keyPadding};
        QVERIFY2(messages.contains(result.error().message), qPrintable(result.error().message));
        // A refusal with a known message is a pass for this row, and there is no account to
        // examine.
        return;
    }
    // The parts a URI may leave out can still be empty, but what it gives must already be what the vault
    // keeps: a key as the key rule writes it, trimmed names, and the one code setting.
    if (!result->secret.isEmpty())
        QCOMPARE(SetupValidation::validateSetupKey(result->secret).value_or(QString()), result->secret);
    QCOMPARE(result->name, result->name.trimmed());
    QCOMPARE(result->login, result->login.trimmed());
    // Rebuilds the account from its own three texts. It differs only if the parser changed
    // something else, such as the category or the number of digits.
    QCOMPARE(*result, account(result->name, result->login, result->secret));
    QVERIFY(result->name.size() <= SetupValidation::maxNameLength);
    QVERIFY(result->login.size() <= SetupValidation::maxLoginLength);
    // Manual entry refuses empty fields, so only a complete account can go through the saving
    // step.
    if (!result->name.isEmpty() && !result->login.isEmpty() && !result->secret.isEmpty()) {
        const auto saved = SetupValidation::normaliseManualEntry(
            {result->name, result->login, result->secret, QStringLiteral("Work")});
        QVERIFY2(saved, failureOf(saved).constData());
        // Saving what was read must not alter it, otherwise the stored account would differ from
        // the one the URI gave.
        QCOMPARE(*saved, *result);
    }
}

void TestSetupValidation::normalisesManualEntry_data()
{
    QTest::addColumn<SetupForm>("form");
    QTest::addColumn<NewAccount>("expected");

    const QString jbsw = QStringLiteral("JBFHX9CSUMMI2IFV");
    // Name and login lose only the white space around them, while the key also loses what is
    // inside it.
    QTest::addRow("trimmed fields and a normalised key")
        << SetupForm{QStringLiteral(" \u00A0GitHub\u3000"), QStringLiteral("\talice@example.com\u2028"),
                     QStringLiteral("jbsw y3dp-ehpk 3pxp"), QStringLiteral("Personal")}
        << account("GitHub", "alice@example.com", jbsw, "Personal");
    QTest::addRow("Work") << SetupForm{"GitHub", "alice", jbsw, "Work"} << account("GitHub", "alice", jbsw, "Work");
    // In this and the next two rows a category that is not exactly "Personal" becomes Work without
    // an error. Unlike name and login, the category is not trimmed before it is compared.
    QTest::addRow("empty category becomes Work")
        << SetupForm{"GitHub", "alice", jbsw, ""} << account("GitHub", "alice", jbsw, "Work");
    QTest::addRow("personal in lower case becomes Work")
        << SetupForm{"GitHub", "alice", jbsw, "personal"} << account("GitHub", "alice", jbsw, "Work");
    QTest::addRow("Personal with a space becomes Work")
        << SetupForm{"GitHub", "alice", jbsw, "Personal "} << account("GitHub", "alice", jbsw, "Work");
}

void TestSetupValidation::normalisesManualEntry()
{
    QFETCH(SetupForm, form);
    QFETCH(NewAccount, expected);

    const auto result = SetupValidation::normaliseManualEntry(form);
    QVERIFY2(result, failureOf(result).constData());
    QCOMPARE(*result, expected);
}

void TestSetupValidation::rejectsManualEntry_data()
{
    QTest::addColumn<SetupForm>("form");
    QTest::addColumn<QString>("message");

    const QString jbsw = QStringLiteral("JBFHX9CSUMMI2IFV");
    // Name and login are both empty here, and login and key in the next row. Only the first
    // problem in the order name, login, key is reported.
    QTest::addRow("name checked before login") << SetupForm{"", "", jbsw, "Work"} << nameMessage;
    QTest::addRow("login checked before the key") << SetupForm{"GitHub", "", "", "Work"} << loginMessage;
}

void TestSetupValidation::rejectsManualEntry()
{
    QFETCH(SetupForm, form);
    QFETCH(QString, message);

    const auto result = SetupValidation::normaliseManualEntry(form);
    QVERIFY2(!result, "accepted");
    QCOMPARE(result.error().message, message);
}

// The rules the vault server applies to the same fields, read from the table both sides' tests share.
void TestSetupValidation::agreesWithTheVaultServer_data()
{
    // An empty `message` means the form must be accepted. `kept` is then the expected stored text,
    // and `group` tells the test which field to compare.
    QTest::addColumn<SetupForm>("form");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("group");

    QFile file(QStringLiteral(ORVANE_TEST_DATA "/account-input-rules.json"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + QStringLiteral(": ") + file.errorString()));
    // A file that is not valid JSON gives an empty object here without an error. The check on the
    // messages below turns that into a failure.
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject messages = table[u"messages"].toObject();
    QVERIFY(!messages.isEmpty());

    // A case replaces one field of this form and leaves the others valid, so a refusal can only
    // come from the field under test.
    const SetupForm valid{QStringLiteral("GitHub"), QStringLiteral("alice"), QStringLiteral("JBFHX9CSUMMI2IFV"),
                          QStringLiteral("Work")};
    // Ties the name of a group in the table to the member its cases fill, so one loop serves all
    // three fields.
    const std::pair<const char *, QString SetupForm::*> fields[]{
        {"names", &SetupForm::name}, {"logins", &SetupForm::login}, {"setupKeys", &SetupForm::secret}};
    for (const auto &[group, field] : fields) {
        const QJsonArray cases = table[QLatin1StringView(group)].toArray();
        // A missing or misspelled group also reads as an empty array, and without this check its
        // rules would go untested unnoticed.
        QVERIFY2(!cases.isEmpty(), group);
        for (const QJsonValue &entry : cases) {
            const QJsonObject rule = entry.toObject();
            // Long inputs are written in short form: text "ab", repeat 3 and then "c" give
            // "abababc". Without `repeat` the text is used once, and without `then` nothing
            // follows.
            const QString text = rule[u"text"].toString().repeated(rule[u"repeat"].toInt(1)) + rule[u"then"].toString();
            SetupForm form = valid;
            form.*field = text;
            const QString message =
                rule.contains(u"message") ? messages[rule[u"message"].toString()].toString() : QString();
            // A misspelled message key would look up an empty text, which the test reads as "must
            // be accepted", so it is stopped here.
            QVERIFY2(!rule.contains(u"message") || !message.isEmpty(), qPrintable(rule[u"message"].toString()));
            // Without a `kept` entry the text is expected to be stored exactly as it was entered.
            QTest::addRow("%s: %s", group, qPrintable(rule[u"case"].toString()))
                << form << message << rule[u"kept"].toString(text) << QString::fromLatin1(group);
        }
    }
}

void TestSetupValidation::agreesWithTheVaultServer()
{
    QFETCH(SetupForm, form);
    QFETCH(QString, message);
    QFETCH(QString, kept);
    QFETCH(QString, group);

    const auto result = SetupValidation::normaliseManualEntry(form);
    if (!message.isEmpty()) {
        QVERIFY2(!result, "accepted");
        QCOMPARE(result.error().message, message);
        return;
    }
    QVERIFY2(result, failureOf(result).constData());
    // For setup keys acceptance is all that is checked here; acceptsKey compares their stored
    // spelling.
    if (group == u"names")
        QCOMPARE(result->name, kept);
    else if (group == u"logins")
        QCOMPARE(result->login, kept);
}

void TestSetupValidation::newAccountTravelsAsJson()
{
    // The last four members are not set by account() and come from NewAccount itself. Digits and
    // period have to be JSON numbers, since "6" as a string would not compare equal. The order of
    // members does not matter.
    const QJsonObject expected{{"name", "GitHub"},   {"login", "alice"}, {"secret", "JBFHX9CSUMMI2IFV"},
                               {"category", "Work"}, {"type", "totp"},   {"algorithm", "SHA1"},
                               {"digits", 6},        {"period", 30}};
    QCOMPARE(account("GitHub", "alice", "JBFHX9CSUMMI2IFV").toJson(), expected);
}

// No application object is created, which suffices because nothing here waits for events.
QTEST_APPLESS_MAIN(TestSetupValidation)
#include "tst_setupvalidation.moc"
