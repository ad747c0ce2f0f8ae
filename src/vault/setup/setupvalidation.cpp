// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/setup/setupvalidation.h"

#include "core/url.h"
#include "vault/setup/setuptext.h"

#include <QCoreApplication>

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace vault {

namespace {

namespace message {
// Each constant keeps its English source text, because QT_TRANSLATE_NOOP only marks a string and
// returns it unchanged. That lets these stay constexpr and be passed to fail() as plain pointers.
constexpr const char *keyAlphabet =
    QT_TRANSLATE_NOOP("SetupValidation", "Use a valid Base32 setup key (letters A–Z and digits 2–7).");
constexpr const char *keyLength =
    QT_TRANSLATE_NOOP("SetupValidation", "Use a valid Base32 setup key between 16 and 128 characters.");
constexpr const char *keyPaddingBits =
    QT_TRANSLATE_NOOP("SetupValidation", "The setup key has invalid Base32 padding bits. Check the full key.");
constexpr const char *keyPadding = QT_TRANSLATE_NOOP("SetupValidation", "The setup key has invalid Base32 padding.");
constexpr const char *notASetupCode =
    QT_TRANSLATE_NOOP("SetupValidation",
                      "This is not a valid authenticator QR code. Scan an otpauth setup QR or enter its key manually.");
constexpr const char *hotp =
    QT_TRANSLATE_NOOP("SetupValidation", "Counter-based HOTP is not supported. Use a TOTP authenticator setup.");
constexpr const char *unsupportedParameters =
    QT_TRANSLATE_NOOP("SetupValidation", "This QR contains unsupported or duplicate authenticator settings.");
constexpr const char *unsupportedCodeSettings =
    QT_TRANSLATE_NOOP("SetupValidation", "This setup uses unsupported code settings. Orvane supports SHA-1, "
                                         "6-digit codes that refresh every 30 seconds.");
constexpr const char *namesDisagree = QT_TRANSLATE_NOOP(
    "SetupValidation", "The QR service names disagree. Use the original setup QR or enter the details manually.");
constexpr const char *name =
    QT_TRANSLATE_NOOP("SetupValidation", "Enter the service or platform name (up to 60 characters).");
constexpr const char *login =
    QT_TRANSLATE_NOOP("SetupValidation", "Enter a username, email, or account label (up to 255 characters).");
} // namespace message

// The texts above are marked for the translation template; they are looked up when a rule fails.
tl::unexpected<core::AppError> fail(const char *text)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks above. With another context
    // the lookup finds no entry and the English text is shown.
    return core::fail(QCoreApplication::translate("SetupValidation", text));
}

// The order matters as well as the contents: a character's position is its 5-bit value, so "A" is
// 0, "Z" is 25, "2" is 26 and "7" is 31. The padding-bit check in validateSetupKey reads values
// this way.
constexpr QStringView base32Alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr qsizetype minKeyLength = 16;
constexpr qsizetype maxKeyLength = 128;
// The shortest last group that holds a whole byte has 2 characters, which leaves 8 - 2 = 6 places
// to fill with "=".
constexpr qsizetype maxPadding = 6;

bool startsWithOtpauthScheme(QStringView text)
{
    // ASCII letters only: Unicode case folding would let "\u212A" stand for "k" and the like.
    constexpr QStringView prefix = u"otpauth://";
    // Keeps text[i] in range in the loop below.
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char16_t lower = (unit >= u'A' && unit <= u'Z') ? char16_t(unit + (u'a' - u'A')) : unit;
        if (lower != prefix[i].unicode())
            return false;
    }
    return true;
}

// Names are compared exactly, so "Secret" is refused although "secret" is accepted.
bool isSupportedParameter(const QString &name)
{
    static const QStringList names{QStringLiteral("secret"), QStringLiteral("issuer"), QStringLiteral("algorithm"),
                                   QStringLiteral("digits"), QStringLiteral("period")};
    return names.contains(name);
}

} // namespace

// Normalises first, then checks alphabet, length, spare bits and padding in that order; the later
// steps rely on the earlier ones. For example, "jbsw y3dp-ehpk 3pxp" becomes "JBSWY3DPEHPK3PXP":
// 16 characters, 80 bits, 10 whole bytes.
core::Result<QString> SetupValidation::validateSetupKey(const QString &text)
{
    QString key;
    for (QChar c : SetupText::trimWhiteSpace(text).toUpper()) {
        if (!SetupText::isWhiteSpace(c.unicode()) && c != u'-')
            key.append(c);
    }

    qsizetype bodyLength = key.size();
    // Only trailing "=" count as padding. One in the middle stays in the body and fails the
    // alphabet check.
    while (bodyLength > 0 && key[bodyLength - 1] == u'=')
        --bodyLength;
    const qsizetype padding = key.size() - bodyLength;
    const QStringView body = QStringView(key).first(bodyLength);
    const bool inAlphabet = std::all_of(body.begin(), body.end(), [](QChar c) { return base32Alphabet.contains(c); });
    // Empty input and input made only of "=" both end here, so body.back() below has a character
    // to read.
    if (body.isEmpty() || !inAlphabet || padding > maxPadding)
        return fail(message::keyAlphabet);

    // Each character carries 5 bits; a text that stops 1, 3 or 6 characters into an 8-character group
    // would end inside a byte that no encoder writes.
    const qsizetype remainder = bodyLength % 8;
    // A key of 18 characters passes with remainder 2, while 17 or 19 are refused with the same
    // message as a key that is too short or too long.
    if (bodyLength < minKeyLength || bodyLength > maxKeyLength || remainder == 1 || remainder == 3 || remainder == 6)
        return fail(message::keyLength);

    // The bits of the last character beyond the last whole byte are zero when an encoder wrote them.
    const int spareBits = int((bodyLength * 5) % 8);
    // With 18 characters there are 90 bits, so 90 % 8 = 2 are spare and the mask is 3. A last
    // character "E" (4) passes, while "B" (1) has a spare bit set and is refused. The index is
    // valid because the alphabet check has passed.
    const auto lastValue = base32Alphabet.indexOf(body.back());
    if (spareBits != 0 && (lastValue & ((1 << spareBits) - 1)) != 0)
        return fail(message::keyPaddingBits);

    // Padding may be left out, but if present it must complete the last group: 18 characters take
    // exactly 6 "=", making 24. The outer % 8 turns a remainder of 0 into no padding, so 16
    // characters followed by "=" are refused.
    if (padding > 0 && (key.size() % 8 != 0 || padding != (8 - remainder) % 8))
        return fail(message::keyPadding);

    key.truncate(bodyLength);
    return key;
}

core::Result<NewAccount> SetupValidation::parseSetupUri(const QString &text)
{
    // Measured before trimming, so surrounding white space counts, and an overlong text is refused
    // before any parsing.
    if (text.size() > maxUriLength)
        return fail(message::notASetupCode);
    const QString trimmed = SetupText::trimWhiteSpace(text);
    if (!startsWithOtpauthScheme(trimmed))
        return fail(message::notASetupCode);

    // "otpauth" is not a special scheme, so its host keeps its letter case and the path starts at the
    // first "/" after it.
    const auto url = core::Url::parse(trimmed);
    if (!url)
        return fail(message::notASetupCode);
    const auto label = SetupText::percentDecodeStrict(QStringView(url->pathname()).mid(1));
    if (!label)
        return fail(message::notASetupCode);

    // A setup URI has no use for credentials, a port or a fragment. An empty fragment, as in a
    // trailing "#", counts as none. The control check covers both halves of the label before it is
    // split.
    if (!url->username().isEmpty() || !url->password().isEmpty() || url->portNumber().has_value() ||
        !url->fragment().value_or(QString()).isEmpty() || SetupText::containsControl(*label))
        return fail(message::notASetupCode);

    const QString type = url->hostname().toLower();
    if (type == u"hotp")
        return fail(message::hotp);
    if (type != u"totp")
        return fail(message::notASetupCode);

    const QString query = url->query().value_or(QString());
    QHash<QString, QString> parameters;
    for (const auto &[name, value] : SetupText::formPairs(query)) {
        // The duplicate test must come before the insert, because QHash::insert would silently
        // replace the first value.
        if (!isSupportedParameter(name) || parameters.contains(name))
            return fail(message::unsupportedParameters);
        parameters.insert(name, value);
    }

    // A parameter that is present keeps its value even when empty, so "period=" is refused, not defaulted.
    if (parameters.value(QStringLiteral("algorithm"), QStringLiteral("SHA1")).toUpper() != u"SHA1" ||
        parameters.value(QStringLiteral("digits"), QStringLiteral("6")) != u"6" ||
        parameters.value(QStringLiteral("period"), QStringLiteral("30")) != u"30")
        return fail(message::unsupportedCodeSettings);

    // The form reading above let malformed escapes through as text; a code that carries one anywhere was
    // not written by a careful issuer.
    if (!SetupText::percentDecodeStrict(QString(query).replace(u'+', QStringLiteral("%20"))))
        return fail(message::notASetupCode);

    // The split works on the decoded label, so "GitHub%3Aana" divides like "GitHub:ana". A label
    // without a colon gives one part, which is the account, and leaves labelIssuer empty.
    const QStringList labelParts = label->split(u':');
    if (labelParts.size() > 2)
        return fail(message::notASetupCode);
    const QString labelIssuer = labelParts.size() == 2 ? SetupText::trimWhiteSpace(labelParts.front()) : QString();
    const QString account = SetupText::trimWhiteSpace(labelParts.back());

    const QString issuer = SetupText::trimWhiteSpace(parameters.value(QStringLiteral("issuer")));
    // The names are compared only when both are given, and exactly: "GitHub" and "github"
    // disagree.
    if (!labelIssuer.isEmpty() && !issuer.isEmpty() && labelIssuer != issuer)
        return fail(message::namesDisagree);

    NewAccount result;
    result.name = issuer.isEmpty() ? labelIssuer : issuer;
    result.login = account;
    result.category = QStringLiteral("Work");
    // The label's issuer can hold no colon after the split, so the colon test concerns the issuer
    // parameter. That parameter was not covered by the control check on the label either.
    if (result.name.size() > maxNameLength || result.login.size() > maxLoginLength ||
        SetupText::containsControl(result.name) || result.name.contains(u':'))
        return fail(message::notASetupCode);

    // A missing secret and an empty one are treated alike, leaving result.secret for the person to
    // fill in. A secret that is there must pass the same check as a typed one.
    const QString secret = parameters.value(QStringLiteral("secret"));
    if (!secret.isEmpty()) {
        auto key = validateSetupKey(secret);
        if (!key)
            return tl::unexpected(key.error());
        result.secret = *key;
    }
    return result;
}

// Unlike parseSetupUri, this requires name, login and key. They are checked in that order, so the
// first bad field decides the message.
core::Result<NewAccount> SetupValidation::normaliseManualEntry(const SetupForm &form)
{
    NewAccount result;
    result.name = SetupText::trimWhiteSpace(form.name);
    // The vault cannot store U+0000 in a text, so it refuses one the same way.
    if (result.name.isEmpty() || result.name.size() > maxNameLength || result.name.contains(QChar(0)))
        return fail(message::name);
    result.login = SetupText::trimWhiteSpace(form.login);
    if (result.login.isEmpty() || result.login.size() > maxLoginLength || result.login.contains(QChar(0)))
        return fail(message::login);
    auto key = validateSetupKey(form.secret);
    if (!key)
        return tl::unexpected(key.error());
    result.secret = *key;
    // Any category other than exactly "Personal" becomes "Work", including an empty one.
    result.category = form.category == u"Personal" ? QStringLiteral("Personal") : QStringLiteral("Work");
    return result;
}

} // namespace vault
