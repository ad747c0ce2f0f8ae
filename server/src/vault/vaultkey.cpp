// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/vaultkey.h"

#include "crypto/cipher.h"
#include "crypto/keyfile.h"
#include "storage/statement.h"
#include "storage/transaction.h"

#include <optional>

namespace vaultserver {

namespace {

// Seals a fixed text with the vault key and keeps it in one settings row, so that a key can be
// tested later by opening that row and comparing the text. unlock reads the row, settles the key
// from the file, then either checks the key against the row or writes the row. sealedWith makes
// the same test with a cipher already built and writes nothing. Changing the context or the text
// would make existing databases refuse their own key.
constexpr const char *checkName = "key_check";
constexpr const char *checkContext = "settings.key_check";
constexpr const char *checkText = "orvane-vault key check";

} // namespace

tl::expected<std::string, std::string> VaultKey::unlock(Connection &connection, const std::string &keyFilePath)
{
    Transaction transaction(connection, Transaction::Kind::Write);
    Statement query(connection, "SELECT value FROM settings WHERE name = ?");
    std::optional<std::string> check;
    if (query.bind(checkName).step())
        check = query.blob(0);

    tl::expected<std::string, std::string> key;
    // An existing key file is loaded even when there is no check value yet, so a start that ended
    // between creating the file and committing the row picks up the same key next time.
    if (KeyFile::exists(keyFilePath))
        key = KeyFile::load(keyFilePath);
    else if (check)
        return tl::unexpected("the key file " + keyFilePath +
                              " is missing; this database was sealed with it and cannot be opened without it");
    else
        key = KeyFile::create(keyFilePath);
    if (!key)
        return key;

    const Cipher cipher(*key);
    if (check) {
        // A failed open gives an empty optional, which differs from the expected text just as a
        // wrong text does, so one comparison refuses both.
        if (cipher.open(*check, checkContext) != std::optional<std::string>(checkText))
            return tl::unexpected("the key file " + keyFilePath + " does not belong to this database");
        return key;
    }
    Statement(connection, "INSERT INTO settings (name, value) VALUES (?, ?)")
        .bind(checkName, Blob{cipher.seal(checkText, checkContext)})
        .run();
    transaction.commit();
    return key;
}

bool VaultKey::sealedWith(Connection &connection, const Cipher &cipher)
{
    Statement query(connection, "SELECT value FROM settings WHERE name = ?");
    return query.bind(checkName).step() &&
           cipher.open(query.blob(0), checkContext) == std::optional<std::string>(checkText);
}

} // namespace vaultserver
