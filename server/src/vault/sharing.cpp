// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/sharing.h"

#include "storage/statement.h"
#include "vault/accountaccess.h"
#include "vault/accountchange.h"
#include "vault/activitylog.h"
#include "vault/credentialstore.h"

#include <optional>

namespace vaultserver {

namespace {

// Controls who may use an account and who may read its credentials: the owner grants, changes and
// revokes access and decides requests, and members file those requests. Each operation runs its
// body through AccountChange, so its checks, writes and log entry take effect together or not at
// all. A member's level is kept in their grants row and is raised to "both" only while credentials
// are stored. A pending request is a row of its own, which goes once it is decided, the member is
// granted "both" or their access is revoked.
const char *levelText(AccessLevel level)
{
    return level == AccessLevel::Both ? "both" : "tokens";
}

// Wording for log entries only. The texts from levelText are the ones stored in grants and
// compared in queries, so the two are not interchangeable.
const char *levelLabel(AccessLevel level)
{
    return level == AccessLevel::Both ? "Tokens + credentials" : "Tokens only";
}

// An empty result means the address is not a member. A stored value other than "both" reads as
// Tokens, the lower level.
std::optional<AccessLevel> memberLevel(Connection &db, const std::string &accountId, const std::string &email)
{
    Statement query(db, "SELECT access FROM grants WHERE account_id = ? AND email = ?");
    if (!query.bind(accountId, email).step())
        return std::nullopt;
    return query.text(0) == "both" ? AccessLevel::Both : AccessLevel::Tokens;
}

void dropRequest(Connection &db, const std::string &accountId, const std::string &email)
{
    // Matching no row is not an error, so callers need not check first that a request exists.
    Statement(db, "DELETE FROM credential_requests WHERE account_id = ? AND email = ?").bind(accountId, email).run();
}

} // namespace

Sharing::Sharing(VaultContext context) : m_context(std::move(context)) {}

Outcome<void> Sharing::grant(const Person &owner, const std::string &accountId, const AccessGrant &grant) const
{
    return AccountChange::byOwner(
        m_context, accountId, owner, "Only the owner can share this account.",
        [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
            if (grant.email == owner.email)
                return refuse(400, "own-address", "Enter another person’s email address.");
            // Without this check a member could hold "both" while nothing is stored, and would
            // then be able to read whatever the owner saved later.
            if (grant.access == AccessLevel::Both && !CredentialStore::exist(db, accountId))
                return refuse(409, "credentials-required", "Save credentials before sharing them.");

            // The grant and its log entry share one reading of the clock. ActivityLog::latest
            // shows a member only events with created at or after that of their grant, so an
            // earlier time on the entry would hide it from the new member.
            const std::int64_t now = m_context.clock();
            const auto previous = memberLevel(db, accountId, grant.email);
            // Sharing again at the same level succeeds without a write or a log entry. For someone
            // who is not yet a member previous is empty, which equals no level, so the code goes
            // on to the insert.
            if (previous == grant.access)
                return {};
            if (previous) {
                // Leaves created as it was: moving it forward would hide from the member the
                // events they could see until now.
                Statement(db, "UPDATE grants SET access = ? WHERE account_id = ? AND email = ?")
                    .bind(levelText(grant.access), accountId, grant.email)
                    .run();
                ActivityLog::record(db, access, owner,
                                    "Changed " + grant.email + "’s access to " + levelLabel(grant.access), now,
                                    grant.email);
            } else {
                Statement(db, "INSERT INTO grants (account_id, email, access, created) VALUES (?, ?, ?, ?)")
                    .bind(accountId, grant.email, levelText(grant.access), now)
                    .run();
                ActivityLog::record(db, access, owner,
                                    "Shared with " + grant.email + " (" + levelLabel(grant.access) + ")", now,
                                    grant.email);
            }
            // A member who now reads the credentials has nothing left to ask for.
            if (grant.access == AccessLevel::Both)
                dropRequest(db, accountId, grant.email);
            return {};
        });
}

Outcome<void> Sharing::revoke(const Person &owner, const std::string &accountId, const std::string &email) const
{
    return AccountChange::byOwner(
        m_context, accountId, owner, "Only the owner can change who has access.",
        [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
            if (!memberLevel(db, accountId, email))
                return refuse(404, "member-not-found", "This person has no access to this account.");

            Statement(db, "DELETE FROM grants WHERE account_id = ? AND email = ?").bind(accountId, email).run();
            // A request left behind would still look pending to decide, whose update would then
            // find no grant to raise.
            dropRequest(db, accountId, email);
            ActivityLog::record(db, access, owner, "Revoked access for " + email, m_context.clock(), email);
            return {};
        });
}

Outcome<void> Sharing::requestCredentials(const Person &member, const std::string &accountId) const
{
    return AccountChange::byAnyone(
        m_context, accountId, member, [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
            // Tested before the level, so an owner gets this wording whatever level their access
            // carries.
            if (access.owner)
                return refuse(409, "owner-request", "You own this account and manage its credentials.");
            if (access.level == AccessLevel::Both)
                return refuse(409, "already-granted", "You can already view these credentials.");

            Statement pending(db, "SELECT 1 FROM credential_requests WHERE account_id = ? AND email = ?");
            // Asking again while a request is pending succeeds without a second row or log entry.
            if (pending.bind(accountId, member.email).step())
                return {};
            const std::int64_t now = m_context.clock();
            // A request may be filed before any credentials are saved; their presence is checked
            // only when the owner approves.
            Statement(db, "INSERT INTO credential_requests (account_id, email, created) VALUES (?, ?, ?)")
                .bind(accountId, member.email, now)
                .run();
            ActivityLog::record(db, access, member, "Requested credential access", now, member.email);
            return {};
        });
}

Outcome<void> Sharing::decide(const Person &owner, const std::string &accountId,
                              const CredentialDecision &decision) const
{
    return AccountChange::byOwner(
        m_context, accountId, owner, "Only the owner can decide credential requests.",
        [&](Connection &db, const AccountAccess &access) -> Outcome<void> {
            Statement pending(db, "SELECT 1 FROM credential_requests WHERE account_id = ? AND email = ?");
            if (!pending.bind(accountId, decision.email).step())
                return refuse(404, "request-not-found", "There is no pending request from this address.");
            // Declining works without stored credentials; only approval needs them. After this
            // refusal the request is still pending, so the owner can save credentials and approve
            // it then.
            if (decision.approve && !CredentialStore::exist(db, accountId))
                return refuse(409, "credentials-required", "Save credentials before approving a request.");

            dropRequest(db, accountId, decision.email);
            if (decision.approve) {
                // An update, not an insert: approval raises the level of an existing member and
                // does not create a membership.
                Statement(db, "UPDATE grants SET access = 'both' WHERE account_id = ? AND email = ?")
                    .bind(accountId, decision.email)
                    .run();
            }
            // Passing the member's address limits the entry to the owner and that member, so other
            // members do not see the decision.
            ActivityLog::record(
                db, access, owner,
                (decision.approve ? "Approved credential access for " : "Declined credential access for ") +
                    decision.email,
                m_context.clock(), decision.email);
            return {};
        });
}

} // namespace vaultserver
