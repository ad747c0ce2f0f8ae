// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/vaultmatch.h"

#include "vault/setup/base32.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>

#include <algorithm>

namespace vault {

namespace {

// Tells whether an account about to be added is already present. A vault account is compared by
// names and then by its current code, which is recomputed from the candidate's key for the same
// period. Two candidates both carry a key, so those are compared directly.
constexpr qint64 periodMs = 30'000;

// RFC 6238 with HMAC-SHA-1 and six digits for the period that ends at `expiresAt`, the period of the vault's code.
QString codeFor(const QByteArray &key, qint64 expiresAt)
{
    // The end belongs to the next period, hence the minus 1: for 60000 the counter is 59999 /
    // 30000 = 1, where 60000 itself would give 2.
    const auto counter = quint64((expiresAt - 1) / periodMs);
    QByteArray message(8, '\0');
    qToBigEndian(counter, message.data());
    const QByteArray mac = QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1);
    // The offset is 0 to 15, so the four bytes read end at index 18 at the latest, inside the
    // 20-byte digest.
    const int offset = mac.at(19) & 0x0f;
    // The mask drops the sign bit, and the quint8 casts keep bytes above 0x7f from being
    // sign-extended over the others.
    const quint32 binary = (quint32(mac.at(offset) & 0x7f) << 24) | (quint32(quint8(mac.at(offset + 1))) << 16) |
                           (quint32(quint8(mac.at(offset + 2))) << 8) | quint32(quint8(mac.at(offset + 3)));
    return QStringLiteral("%1").arg(binary % 1'000'000, 6, 10, QLatin1Char('0'));
}

bool sameText(const QString &left, const QString &right)
{
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool VaultMatch::sameAccount(const api::NewAccount &candidate, const api::VaultAccount &account)
{
    if (!account.code || account.expiresAt <= 0 || candidate.secret.isEmpty())
        return false;
    // Six digits can coincide for different keys, so the names must agree as well.
    if (!sameText(candidate.name, account.name) || !sameText(candidate.login, account.login))
        return false;
    const QByteArray key = Base32::decode(candidate.secret);
    return !key.isEmpty() && codeFor(key, account.expiresAt) == *account.code;
}

bool VaultMatch::sameSetup(const api::NewAccount &left, const api::NewAccount &right)
{
    // Secrets must be equal character for character, while names ignore case and outer spaces. Two
    // empty secrets do not count as a match.
    return !left.secret.isEmpty() && left.secret == right.secret && sameText(left.name, right.name) &&
           sameText(left.login, right.login);
}

bool VaultMatch::isInVault(const api::NewAccount &candidate, const QList<api::VaultAccount> &vault)
{
    return std::any_of(vault.cbegin(), vault.cend(),
                       [&](const api::VaultAccount &account) { return sameAccount(candidate, account); });
}

} // namespace vault
