// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the setup-key and otpauth URI checks and stops at the first promise they break.
#include "vault/setup/setuptext.h"
#include "vault/setup/setupvalidation.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using vault::SetupText;
using vault::SetupValidation;

namespace {

// Reads each input twice, as UTF-8 text and as raw UTF-16 code units, and aborts when a result
// breaks a promise. Both readings go to checkKey, which tests validateSetupKey, and to checkUri,
// which tests parseSetupUri. Either the call fails with a listed message, or its result has to
// keep the limits, and the keys and complete accounts it gives have to pass validation again
// unchanged.
void require(bool condition, const char *promise)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

const QStringList keyMessages{
    QStringLiteral("Use a valid Base32 setup key (letters A–Z and digits 2–7)."),
    QStringLiteral("Use a valid Base32 setup key between 16 and 128 characters."),
    QStringLiteral("The setup key has invalid Base32 padding bits. Check the full key."),
    QStringLiteral("The setup key has invalid Base32 padding."),
};

// A URI can fail on its key, so the key messages count here as well. keyMessages has to stay
// defined above this list, because namespace-scope objects in one source file are initialised in
// the order of their definitions.
const QStringList uriMessages =
    keyMessages +
    QStringList{
        QStringLiteral(
            "This is not a valid authenticator QR code. Scan an otpauth setup QR or enter its key manually."),
        QStringLiteral("Counter-based HOTP is not supported. Use a TOTP authenticator setup."),
        QStringLiteral("This QR contains unsupported or duplicate authenticator settings."),
        QStringLiteral("This setup uses unsupported code settings. Orvane supports SHA-1, 6-digit codes that refresh "
                       "every 30 seconds."),
        QStringLiteral("The QR service names disagree. Use the original setup QR or enter the details manually."),
    };

// True when validating the key gives back exactly the same text. A key that is refused counts as
// not normalised.
bool isNormalisedKey(const QString &key)
{
    const auto again = SetupValidation::validateSetupKey(key);
    return again && *again == key;
}

void checkKey(const QString &text)
{
    const auto key = SetupValidation::validateSetupKey(text);
    if (!key) {
        require(keyMessages.contains(key.error().message), "a key fails with one of the key messages");
        return;
    }
    require(key->size() >= 16 && key->size() <= 128, "a key has 16 to 128 characters");
    require(isNormalisedKey(*key), "a returned key passes validateSetupKey unchanged");
}

void checkUri(const QString &text)
{
    const auto account = SetupValidation::parseSetupUri(text);
    if (!account) {
        require(uriMessages.contains(account.error().message), "a URI fails with one of the URI or key messages");
        return;
    }
    require(account->type == u"totp" && account->algorithm == u"SHA1" && account->digits == 6 && account->period == 30,
            "the code settings are TOTP, SHA1, 6 digits, 30 seconds");
    require(account->category == u"Work", "a URI gives the category Work");
    require(account->name.size() <= 60, "the name has at most 60 code units");
    require(account->login.size() <= 255, "the login has at most 255 code units");
    require(!SetupText::containsControl(account->name) && !account->name.contains(u':'),
            "the name holds no control character and no colon");
    require(!SetupText::containsControl(account->login), "the login holds no control character");
    // An empty secret is let through, but one that is present must already be in normalised form,
    // like the result of checking a typed key.
    require(account->secret.isEmpty() || isNormalisedKey(account->secret),
            "a returned secret passes validateSetupKey unchanged");
    // Saving is tried only with all three filled in. A parsed account may lack one of them, and
    // then there is nothing complete to compare.
    if (!account->name.isEmpty() && !account->login.isEmpty() && !account->secret.isEmpty()) {
        const auto saved =
            SetupValidation::normaliseManualEntry({account->name, account->login, account->secret, account->category});
        require(saved && *saved == *account, "saving a complete URI account unchanged gives the same account");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    checkKey(text);
    checkUri(text);

    // The same bytes as UTF-16 code units reach what UTF-8 never yields, such as lone surrogates.
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    // Rounds down to whole units, so an odd last byte is dropped: 5 bytes give 2 units, and 4
    // bytes are copied. The copy fills the entire string, which was created uninitialised.
    std::memcpy(units.data(), data, size / 2 * 2);
    checkKey(units);
    checkUri(units);
    return 0;
}
