// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/accounts.h"

#include "crypto/base32.h"
#include "crypto/cipher.h"
#include "crypto/randomid.h"
#include "identity/removedpeople.h"
#include "storage/connectionpool.h"
#include "storage/statement.h"
#include "storage/transaction.h"
#include "telemetry/serverlog.h"
#include "vault/accountaccess.h"
#include "vault/accountchange.h"
#include "vault/activitylog.h"

#include <openssl/crypto.h>

#include <unordered_map>

namespace vaultserver {

// Lists, adds and removes authenticator accounts and computes their codes from setup keys that are
// stored sealed. Adding seals the key under a context built from the new id, and codeFor opens it
// with the same context for both the list and the single code. Adding opens its own write
// transaction, since there is no account yet to resolve access on; removals and copy reports go
// through AccountChange, which supplies the transaction and the access. These three also write to
// the activity log before their transaction commits.
Accounts::Accounts(VaultContext context) : m_context(std::move(context)) {}

std::string Accounts::secretContext(const std::string &accountId)
{
    // Sealing and opening must build the same string, so changing the prefix would leave the keys
    // already stored unable to open. For the id "ab12" it is "accounts.secret:ab12".
    return "accounts.secret:" + accountId;
}

// Opens the sealed key, decodes its Base32 text and derives the code for the given time. A key
// that does not open is logged by account id and gives nullopt, so one such account does not stop
// a whole list.
std::optional<AccountCode> Accounts::codeFor(const std::string &accountId, const std::string &sealedSecret,
                                             std::int64_t now) const
{
    auto secret = m_context.cipher.open(sealedSecret, secretContext(accountId));
    if (!secret) {
        ServerLog::error("the setup key of account " + accountId + " does not open");
        return std::nullopt;
    }
    std::string key = Base32::decode(*secret);
    AccountCode code = Totp::at(key, now);
    // The decoded bytes and the Base32 text are both copies of the key, so both are wiped, and
    // only after the code has been computed. OPENSSL_cleanse is used because a compiler may drop a
    // plain memset on memory that is about to be freed.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(secret->data(), secret->size());
    return code;
}

std::vector<AccountView> Accounts::list(const Person &person, bool withCodes) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    // The four queries have to see the same state: the lookups with owned.at below throw if a
    // member or request row names an account that the first query did not return.
    Transaction snapshot(db, Transaction::Kind::Read);
    // One reading of the clock serves the whole list, so its codes all belong to the same moment.
    const std::int64_t now = m_context.clock();

    // The members and requests of all the person's accounts come in one query each: the dashboard asks
    // for the list every few seconds, and queries per account made its cost grow with every account.
    // EXISTS is wrapped in CASE so that both stores answer a number (PostgreSQL's own answer is a boolean).
    Statement own(db,
                  "SELECT id, name, login, category, secret,"
                  " CASE WHEN EXISTS (SELECT 1 FROM credentials c WHERE c.account_id = accounts.id) THEN 1 ELSE 0 END"
                  " FROM accounts WHERE owner_uid = ? ORDER BY created, rowid");
    Statement members(db, "SELECT g.account_id, g.email, g.access FROM grants g JOIN accounts a ON a.id = g.account_id"
                          " WHERE a.owner_uid = ? ORDER BY g.created, g.rowid");
    Statement requests(db, "SELECT r.account_id, r.email FROM credential_requests r"
                           " JOIN accounts a ON a.id = r.account_id WHERE a.owner_uid = ? ORDER BY r.created, r.rowid");
    // The owner_uid test keeps an account from appearing twice, once as owned and once as shared,
    // should a grant name the owner's own address.
    Statement shared(db, "SELECT a.id, a.name, a.login, a.category, a.secret, a.owner_email, g.access,"
                         " CASE WHEN EXISTS (SELECT 1 FROM credentials c WHERE c.account_id = a.id) THEN 1 ELSE 0 END,"
                         " CASE WHEN EXISTS (SELECT 1 FROM credential_requests r"
                         " WHERE r.account_id = a.id AND r.email = g.email) THEN 1 ELSE 0 END"
                         " FROM grants g JOIN accounts a ON a.id = g.account_id"
                         " WHERE g.email = ? AND a.owner_uid <> ? ORDER BY g.created, g.rowid");

    std::vector<AccountView> accounts;
    // Leaves code unset when codes were not asked for; otherwise the outer optional is set, and
    // the inner one is empty if the key did not open. view.id must be filled in before the call,
    // because the key opens only with the context made from that id.
    const auto addCode = [&](AccountView &view, const std::string &sealedSecret) {
        if (withCodes)
            view.code = codeFor(view.id, sealedSecret, now);
    };

    own.bind(person.uid);
    std::unordered_map<std::string, std::size_t> owned;
    while (own.step()) {
        AccountView view;
        view.id = own.text(0);
        view.name = own.text(1);
        view.login = own.text(2);
        view.category = own.text(3);
        view.hasCredentials = own.integer(5) != 0;
        addCode(view, own.blob(4));
        // Records the index the view is about to get, so it has to come before push_back: the
        // first account maps to 0, the second to 1. An index stays valid while the vector grows,
        // whereas a pointer to the view would not.
        owned.emplace(view.id, accounts.size());
        accounts.push_back(std::move(view));
    }
    members.bind(person.uid);
    while (members.step()) {
        AccountView &view = accounts[owned.at(members.text(0))];
        view.members.push_back(members.text(1));
        // A member at "both" goes into both lists. With one member at "tokens" and one at "both",
        // members holds two addresses and credentialMembers holds one.
        if (members.text(2) == "both")
            view.credentialMembers.push_back(members.text(1));
    }
    requests.bind(person.uid);
    while (requests.step())
        accounts[owned.at(requests.text(0))].credentialRequests.push_back(requests.text(1));

    // A member sees the account and their own standing, not the owner's other members or requests.
    shared.bind(person.email, person.uid);
    while (shared.step()) {
        AccountView view;
        view.id = shared.text(0);
        view.name = shared.text(1);
        view.login = shared.text(2);
        view.category = shared.text(3);
        view.shared = true;
        view.owner = shared.text(5);
        view.hasCredentials = shared.integer(7) != 0;
        // The level alone is not enough: the flag also needs credentials to be stored, so the
        // person is not offered something that is not there.
        view.canViewCredentials = shared.text(6) == "both" && view.hasCredentials;
        view.credentialsRequested = shared.integer(8) != 0;
        addCode(view, shared.blob(4));
        accounts.push_back(std::move(view));
    }
    return accounts;
}

Outcome<std::string> Accounts::add(const Person &person, const NewAccount &account) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    // The id is made before the insert because the setup key is sealed under a context that
    // contains it.
    const std::string id = randomId();
    const std::int64_t now = m_context.clock();

    Transaction transaction(db, Transaction::Kind::Write);
    // The only write that adds rows of a person without finding rows of theirs first: every other one
    // finds the account or grant that a deletion removes, so it cannot land after it either.
    if (RemovedPeople::removedMeanwhile(db, person))
        return refuse(401, "invalid-token", "Sign in again to continue.");
    Statement insert(db, "INSERT INTO accounts (id, owner_uid, owner_email, name, login, category, secret, created)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert
        .bind(id, person.uid, person.email, account.name, account.login, account.category,
              Blob{m_context.cipher.seal(account.secret, secretContext(id))}, now)
        .run();
    // The log needs an AccountAccess, and the row just inserted belongs to this person, so one is
    // put together here instead of being looked up.
    ActivityLog::record(db, AccountAccess{id, account.name, person.uid, true}, person, "Added the account", now,
                        std::nullopt);
    transaction.commit();
    return id;
}

Outcome<void> Accounts::remove(const Person &person, const std::string &accountId) const
{
    return AccountChange::byOwner(m_context, accountId, person, "Only the owner can remove this account.",
                                  [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
                                      // Grants, requests and credentials go with the account (ON DELETE CASCADE).
                                      Statement(db, "DELETE FROM accounts WHERE id = ?").bind(accountId).run();
                                      // The entry takes the account's id, name and owner from
                                      // access, which was resolved before the delete, so it can be
                                      // written although the row is gone.
                                      ActivityLog::record(db, access, person, "Removed the account", m_context.clock(),
                                                          std::nullopt);
                                      return {};
                                  });
}

Outcome<AccountCode> Accounts::code(const Person &person, const std::string &accountId) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    const auto access = AccountAccess::resolve(db, accountId, person);
    if (!access)
        return tl::unexpected(access.error());
    Statement secret(db, "SELECT secret FROM accounts WHERE id = ?");
    // No transaction spans the access check and this query, so the account can disappear between
    // the two; the missing row then gives a 404.
    if (!secret.bind(accountId).step())
        return refuse(404, "account-not-found", "This account does not exist or you no longer have access.");
    if (auto code = codeFor(accountId, secret.blob(0), m_context.clock()))
        return *code;
    return refuse(500, "code-unavailable", "The code of this account is unavailable.");
}

Outcome<void> Accounts::reportCopied(const Person &person, const std::string &accountId) const
{
    // Members may report a copy as well as the owner. A repeat within the same code period writes
    // nothing and still succeeds.
    return AccountChange::byAnyone(m_context, accountId, person,
                                   [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
                                       ActivityLog::recordCopy(db, access, person, m_context.clock());
                                       return {};
                                   });
}

} // namespace vaultserver
