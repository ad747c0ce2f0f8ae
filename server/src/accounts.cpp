// SPDX-License-Identifier: GPL-3.0-or-later
#include "accounts.h"

#include "accountaccess.h"
#include "activitylog.h"
#include "base32.h"
#include "cipher.h"
#include "connectionpool.h"
#include "randomid.h"
#include "statement.h"
#include "transaction.h"

#include <openssl/crypto.h>

#include <iostream>

namespace vaultserver {

namespace {

// Lists a person's own and shared accounts, adds and removes accounts, computes their current
// codes and passes reports of copied codes to the activity log. Each of these calls leases its own
// connection, and those that write commit the change and its log entry in one write transaction.
// Setup keys are stored sealed: add seals them, codeFor opens them, and both use a context built
// from the account id.
std::vector<std::string> column(Statement &query)
{
    std::vector<std::string> values;
    while (query.step())
        values.push_back(query.text(0));
    return values;
}

} // namespace

Accounts::Accounts(VaultContext context) : m_context(std::move(context)) {}

// Sealing in add and opening in codeFor both take this string, so its form must stay the same for
// secrets already stored. It binds the value to one column and one account: id 7f gives
// accounts.secret:7f.
std::string Accounts::secretContext(const std::string &accountId)
{
    return "accounts.secret:" + accountId;
}

// Gives nothing when the sealed value does not open, and logs only the account id. A list then
// still shows the account without a code, while code answers with an error.
std::optional<AccountCode> Accounts::codeFor(const std::string &accountId, const std::string &sealedSecret,
                                             std::int64_t now) const
{
    auto secret = m_context.cipher.open(sealedSecret, secretContext(accountId));
    if (!secret) {
        std::cerr << "orvane-vault: the setup key of account " << accountId << " does not open\n";
        return std::nullopt;
    }
    std::string key = Base32::decode(*secret);
    AccountCode code = Totp::at(key, now);
    // Both the decoded key and its Base32 text are wiped once the code is computed;
    // OPENSSL_cleanse is used because a plain memset before destruction may be optimized away.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(secret->data(), secret->size());
    return code;
}

std::vector<AccountView> Accounts::list(const Person &person, bool withCodes) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    // All the queries below read one state of the database, so an account and its members cannot
    // disagree when another request writes in between. Nothing is changed, so there is no commit.
    Transaction snapshot(db, Transaction::Kind::Read);
    // Read once, so every code in the list is computed for the same moment.
    const std::int64_t now = m_context.clock();

    Statement own(db, "SELECT id, name, login, category, secret FROM accounts WHERE owner_uid = ?"
                      " ORDER BY created, rowid");
    // Leaving out accounts the person owns keeps one from appearing twice if a grant also names
    // the owner's address. Shared accounts come in the order they were granted, with rowid
    // settling equal times.
    Statement shared(db, "SELECT a.id, a.name, a.login, a.category, a.secret, a.owner_email, g.access"
                         " FROM grants g JOIN accounts a ON a.id = g.account_id"
                         " WHERE g.email = ? AND a.owner_uid <> ? ORDER BY g.created, g.rowid");
    // This and the statements below are prepared once and bound again for each account in the
    // loops.
    Statement members(db, "SELECT email FROM grants WHERE account_id = ? ORDER BY created, rowid");
    Statement credentialMembers(db, "SELECT email FROM grants WHERE account_id = ? AND access = 'both'"
                                    " ORDER BY created, rowid");
    Statement requests(db, "SELECT email FROM credential_requests WHERE account_id = ? ORDER BY created, rowid");
    Statement hasCredentials(db, "SELECT 1 FROM credentials WHERE account_id = ?");
    Statement requested(db, "SELECT 1 FROM credential_requests WHERE account_id = ? AND email = ?");

    std::vector<AccountView> accounts;
    // The code is an optional within an optional: it stays unset when codes were not asked for,
    // and is set but empty when the secret did not open.
    const auto addCode = [&](AccountView &view, const std::string &sealedSecret) {
        if (withCodes)
            view.code = codeFor(view.id, sealedSecret, now);
    };

    own.bind(person.uid);
    while (own.step()) {
        AccountView view;
        view.id = own.text(0);
        view.name = own.text(1);
        view.login = own.text(2);
        view.category = own.text(3);
        view.members = column(members.bind(view.id));
        view.credentialMembers = column(credentialMembers.bind(view.id));
        view.credentialRequests = column(requests.bind(view.id));
        // Only the existence of a row matters here; the credentials themselves are not read.
        view.hasCredentials = hasCredentials.bind(view.id).step();
        addCode(view, own.blob(4));
        accounts.push_back(std::move(view));
    }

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
        view.hasCredentials = hasCredentials.bind(view.id).step();
        // Needs both the wider grant and something to show: access "both" on an account without
        // credentials gives false.
        view.canViewCredentials = shared.text(6) == "both" && view.hasCredentials;
        view.credentialsRequested = requested.bind(view.id, person.email).step();
        addCode(view, shared.blob(4));
        accounts.push_back(std::move(view));
    }
    return accounts;
}

std::string Accounts::add(const Person &person, const NewAccount &account) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    // The id must exist before the insert, because the secret is sealed under a context that
    // contains it.
    const std::string id = randomId();
    const std::int64_t now = m_context.clock();

    Transaction transaction(db, Transaction::Kind::Write);
    Statement insert(db, "INSERT INTO accounts (id, owner_uid, owner_email, name, login, category, secret, created)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert
        .bind(id, person.uid, person.email, account.name, account.login, account.category,
              Blob{m_context.cipher.seal(account.secret, secretContext(id))}, now)
        .run();
    // With no member named, the event is about the account itself.
    ActivityLog::record(db, AccountAccess{id, account.name, person.uid, true}, person, "Added the account", now,
                        std::nullopt);
    transaction.commit();
    return id;
}

Outcome<void> Accounts::remove(const Person &person, const std::string &accountId) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    Transaction transaction(db, Transaction::Kind::Write);
    // Ownership is checked inside the write transaction that deletes, so it cannot change between
    // the two steps. A refusal returns without a commit.
    const auto access = AccountAccess::resolveOwned(db, accountId, person, "Only the owner can remove this account.");
    if (!access)
        return tl::unexpected(access.error());

    // Grants, requests and credentials go with the account (ON DELETE CASCADE).
    Statement(db, "DELETE FROM accounts WHERE id = ?").bind(accountId).run();
    // Relies on the access resolved before the delete, since the account's row is gone by now.
    ActivityLog::record(db, *access, person, "Removed the account", m_context.clock(), std::nullopt);
    transaction.commit();
    return {};
}

Outcome<AccountCode> Accounts::code(const Person &person, const std::string &accountId) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    const auto access = AccountAccess::resolve(db, accountId, person);
    if (!access)
        return tl::unexpected(access.error());
    // No transaction spans the access check and this read, so the account may be removed in
    // between; a missing row then gets the 404 below.
    Statement secret(db, "SELECT secret FROM accounts WHERE id = ?");
    if (!secret.bind(accountId).step())
        return refuse(404, "account-not-found", "This account does not exist or you no longer have access.");
    if (auto code = codeFor(accountId, secret.blob(0), m_context.clock()))
        return *code;
    return refuse(500, "code-unavailable", "The code of this account is unavailable.");
}

Outcome<void> Accounts::reportCopied(const Person &person, const std::string &accountId) const
{
    const auto lease = m_context.pool.lease();
    Connection &db = *lease;
    Transaction transaction(db, Transaction::Kind::Write);
    // Plain access is enough here, unlike in remove: members copy codes too.
    const auto access = AccountAccess::resolve(db, accountId, person);
    if (!access)
        return tl::unexpected(access.error());
    ActivityLog::recordCopy(db, *access, person, m_context.clock());
    transaction.commit();
    return {};
}

} // namespace vaultserver
