// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/credentialstore.h"

#include "crypto/cipher.h"
#include "storage/connectionpool.h"
#include "storage/statement.h"
#include "storage/transaction.h"
#include "vault/accountaccess.h"
#include "vault/accountchange.h"
#include "vault/activitylog.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

#include <stdexcept>

namespace vaultserver {

// Keeps one sealed JSON value of username, password and notes per account and gives it back to
// those allowed to see it. Saving and removing are owner-only changes made through AccountChange,
// so their writes and their log entry share one transaction, while reading resolves access itself
// inside a read transaction. save and read must agree on the JSON keys and on the seal context.
CredentialStore::CredentialStore(VaultContext context) : m_context(std::move(context)) {}

bool CredentialStore::exist(Connection &connection, const std::string &accountId)
{
    return Statement(connection, "SELECT 1 FROM credentials WHERE account_id = ?").bind(accountId).step();
}

std::string CredentialStore::sealContext(const std::string &accountId)
{
    // The prefix differs from the one used for setup keys, so the two kinds of sealed value have
    // different contexts even for the same account. Values already stored depend on it staying as
    // it is.
    return "credentials:" + accountId;
}

Outcome<std::optional<StoredCredentials>> CredentialStore::read(const Person &person,
                                                                const std::string &accountId) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    Transaction snapshot(db, Transaction::Kind::Read);
    const auto access = AccountAccess::resolve(db, accountId, person);
    if (!access)
        return tl::unexpected(access.error());
    // Comes before the query, so a member at "tokens" gets the same 403 whether or not credentials
    // are saved.
    if (access->level != AccessLevel::Both)
        return refuse(403, "credentials-forbidden", "Ask the owner for access to these credentials.");

    Statement query(db, "SELECT sealed FROM credentials WHERE account_id = ?");
    // Having nothing saved is a success with an empty optional, not a refusal.
    if (!query.bind(accountId).step())
        return std::optional<StoredCredentials>();
    auto plain = m_context.cipher.open(query.blob(0), sealContext(accountId));
    // Throws instead of returning an empty result, so that a value that cannot be opened is not
    // mistaken for none being saved.
    if (!plain)
        throw std::runtime_error("the stored credentials of account " + accountId + " do not open");
    // Parsing copies the values out of the text, which can then be wiped before they are read.
    // Malformed text or a missing key throws here or in at().
    const auto fields = nlohmann::json::parse(*plain);
    OPENSSL_cleanse(plain->data(), plain->size());
    return StoredCredentials{fields.at("username").get<std::string>(), fields.at("password").get<std::string>(),
                             fields.at("notes").get<std::string>()};
}

Outcome<void> CredentialStore::save(const Person &owner, const std::string &accountId,
                                    const StoredCredentials &credentials) const
{
    return AccountChange::byOwner(
        m_context, accountId, owner, "Only the owner can change these credentials.",
        [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
            // Has to be asked before the upsert, after which the answer would be true either way.
            // It only chooses the wording of the log entry.
            const bool replacing = exist(db, accountId);
            std::string plain = nlohmann::json{
                {"username", credentials.username},
                {"password", credentials.password},
                {"notes",
                 credentials.notes}}.dump();
            const std::string sealed = m_context.cipher.seal(plain, sealContext(accountId));
            OPENSSL_cleanse(plain.data(), plain.size());
            Statement(db, "INSERT INTO credentials (account_id, sealed) VALUES (?1, ?2)"
                          " ON CONFLICT (account_id) DO UPDATE SET sealed = ?2")
                .bind(accountId, Blob{sealed})
                .run();
            ActivityLog::record(db, access, owner, replacing ? "Updated the credentials" : "Saved the credentials",
                                m_context.clock(), std::nullopt);
            return {};
        });
}

Outcome<void> CredentialStore::remove(const Person &owner, const std::string &accountId) const
{
    return AccountChange::byOwner(
        m_context, accountId, owner, "Only the owner can change these credentials.",
        [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
            if (!exist(db, accountId))
                return refuse(404, "credentials-not-found", "No credentials are saved for this account.");

            Statement(db, "DELETE FROM credentials WHERE account_id = ?").bind(accountId).run();
            // Members go back to "tokens" so that credentials saved later are not readable through
            // access given to the old ones. It also keeps the rule that "both" is held only while
            // credentials are stored, which Sharing checks when it raises a level.
            Statement(db, "UPDATE grants SET access = 'tokens' WHERE account_id = ?").bind(accountId).run();
            Statement(db, "DELETE FROM credential_requests WHERE account_id = ?").bind(accountId).run();
            ActivityLog::record(db, access, owner, "Removed the credentials", m_context.clock(), std::nullopt);
            return {};
        });
}

} // namespace vaultserver
