// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/base32.h"
#include "crypto/cipher.h"
#include "crypto/totp.h"
#include "storage/connectionpool.h"
#include "storage/schema.h"
#include "storage/statement.h"
#include "testdatabase.h"
#include "vault/accounts.h"
#include "vault/activitylog.h"
#include "vault/credentialstore.h"
#include "vault/personremoval.h"
#include "vault/sharing.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vaultserver;

namespace {

// Exercises accounts, sharing, credentials and the removal of a person together, on a newly
// migrated database for each test. All four operation classes are built in init() from one
// context, so they share the pool, the cipher and a clock that tests move through m_now. A test
// changes something as one person, then looks at it as another through find() and events(), which
// show only what that person may see. Refusals are checked by status or code: 404 for people with
// no access, 403 for members who lack the right, 409 where the state of the account forbids the
// step.
const Person owner{"uid-owner", "owner@example.com", true};
const Person member{"uid-member", "member@example.com", true};
const Person stranger{"uid-stranger", "stranger@example.com", true};
const std::string secret = "JBFHX9CSUMMI2IFV";
// The password ends in a space on purpose: it is compared whole after being read back, so trimming
// it anywhere on the way would fail the test.
const StoredCredentials someCredentials{"octocat", "hunter2 ", "recovery codes in the safe"};

NewAccount gitHub()
{
    return {"GitHub", "octocat", secret, "Work"};
}

} // namespace

// The vault's rules over a real database: who may do what, what each change leaves behind, and what is
// logged. The clock is pinned; every operation runs as the person given.
class TestVaultRules : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole class; the databases of the separate tests lie side by side in it
    // under different names.
    QTemporaryDir m_dir;
    std::unique_ptr<ConnectionPool> m_pool;
    std::unique_ptr<Cipher> m_cipher;
    // Milliseconds since the epoch. It is not reset between tests, so a test that moves it hands
    // the later time to those after it; compare with m_now, not with the starting number.
    std::int64_t m_now = 1'700'000'000'000;
    std::unique_ptr<Accounts> m_accounts;
    std::unique_ptr<Sharing> m_sharing;
    std::unique_ptr<CredentialStore> m_credentials;
    std::unique_ptr<PersonRemoval> m_removal;

    // Searches the person's own list, so an empty result means the account is gone or the person
    // has no access to it. Codes are filled in only when withCodes is set.
    std::optional<AccountView> find(const Person &person, const std::string &id, bool withCodes = false)
    {
        for (AccountView &view : m_accounts->list(person, withCodes)) {
            if (view.id == id)
                return view;
        }
        return std::nullopt;
    }

    // The log as this person may see it, newest first. The lease is given back on return, before
    // the caller goes on to the next operation.
    std::vector<ActivityEvent> events(const Person &person)
    {
        const auto lease = m_pool->lease();
        return ActivityLog::latest(*lease, person);
    }

    // Adds an account of the owner's and shares it with the member. For AccessLevel::Both the
    // credentials are saved first, because granting that level without any is refused with 409.
    // The checks sit in lambdas because QVERIFY returns without a value, which a function
    // returning a string cannot do; a failed check is recorded, but the helper carries on.
    std::string sharedAccount(AccessLevel level)
    {
        const std::string id = m_accounts->add(owner, gitHub()).value();
        if (level == AccessLevel::Both)
            [&] { QVERIFY(m_credentials->save(owner, id, someCredentials)); }();
        [&] { QVERIFY(m_sharing->grant(owner, id, {member.email, level})); }();
        return id;
    }

    // Reads the stored bytes directly, past the classes that would decrypt them. The statement
    // needs one placeholder, for the id. A missing row gives an empty string, so callers must
    // check for that before concluding that some text is absent.
    std::string rawColumn(const char *sql, const std::string &id)
    {
        const auto lease = m_pool->lease();
        Statement query(*lease, sql);
        return query.bind(id).step() ? query.blob(0) : std::string();
    }

private Q_SLOTS:
    // Qt Test runs this before each test function, so no test sees another's accounts, grants or
    // events.
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Static so that it outlives the call: the databases become vault1, vault2 and so on
        // instead of one being opened again with old rows in it.
        static int serial = 0;
        m_pool = std::make_unique<ConnectionPool>(
            testsupport::vaultDatabase(m_dir.path(), QStringLiteral("vault%1").arg(++serial)));
        // The schema must exist before any operation runs. The temporary lease ends with this
        // statement, which frees the connection for the tests.
        Schema::migrate(*m_pool->lease());
        m_cipher = std::make_unique<Cipher>(std::string(Cipher::keySize, 'k'));
        // The clock reads m_now at each call instead of copying it, so a test can move time
        // forward after the classes are built.
        const VaultContext context{*m_pool, *m_cipher, [this] { return m_now; }};
        m_accounts = std::make_unique<Accounts>(context);
        m_sharing = std::make_unique<Sharing>(context);
        m_credentials = std::make_unique<CredentialStore>(context);
        m_removal = std::make_unique<PersonRemoval>(context);
    }

    void ownerSeesTheAccountWithItsCode()
    {
        const std::string id = m_accounts->add(owner, gitHub()).value();
        const auto view = find(owner, id, true);
        QVERIFY(view);
        QCOMPARE(view->name, std::string("GitHub"));
        QCOMPARE(view->category, std::string("Work"));
        QVERIFY(!view->shared);
        QVERIFY(view->members.empty());
        // Worked out separately from the same secret and the pinned time, so the expected code
        // cannot expire while the test runs.
        const auto expected = Totp::at(Base32::decode(secret), m_now);
        // Two optionals, one inside the other: the outer is empty when codes were not asked for,
        // as the last check of this test shows. Both must hold something before the code is read.
        QVERIFY(view->code && *view->code);
        QCOMPARE((*view->code)->code, expected.code);
        QCOMPARE((*view->code)->expiresAt, expected.expiresAt);
        QCOMPARE(m_accounts->code(owner, id)->code, expected.code);
        QVERIFY(!find(owner, id, false)->code.has_value());
    }

    void secretsAreSealedAtRest()
    {
        const std::string id = m_accounts->add(owner, gitHub()).value();
        QVERIFY(m_credentials->save(owner, id, someCredentials));
        const std::string storedSecret = rawColumn("SELECT secret FROM accounts WHERE id = ?", id);
        const std::string storedCredentials = rawColumn("SELECT sealed FROM credentials WHERE account_id = ?", id);
        QVERIFY(!storedSecret.empty() && !storedCredentials.empty());
        QVERIFY(storedSecret.find(secret) == std::string::npos);
        QVERIFY(storedCredentials.find("hunter2") == std::string::npos);
        // The seal is tied to the account: opening it takes the context made from the same id, not
        // just the key.
        QCOMPARE(m_cipher->open(storedSecret, Accounts::secretContext(id)).value(), secret);
    }

    // Nobody learns anything about an account that is not theirs: every operation answers 404.
    void strangerGetsNotFound()
    {
        const std::string id = m_accounts->add(owner, gitHub()).value();
        // Credentials are saved so that the 404s below come from who is asking. Without them even
        // the owner gets 404 when removing them.
        QVERIFY(m_credentials->save(owner, id, someCredentials));
        QCOMPARE(m_accounts->code(stranger, id).error().status, 404);
        QCOMPARE(m_accounts->reportCopied(stranger, id).error().status, 404);
        QCOMPARE(m_accounts->remove(stranger, id).error().status, 404);
        QCOMPARE(m_credentials->read(stranger, id).error().status, 404);
        QCOMPARE(m_credentials->save(stranger, id, someCredentials).error().status, 404);
        QCOMPARE(m_credentials->remove(stranger, id).error().status, 404);
        QCOMPARE(m_sharing->grant(stranger, id, {"x@example.com", AccessLevel::Tokens}).error().status, 404);
        QCOMPARE(m_sharing->revoke(stranger, id, member.email).error().status, 404);
        QCOMPARE(m_sharing->requestCredentials(stranger, id).error().status, 404);
        QCOMPARE(m_sharing->decide(stranger, id, {member.email, true}).error().status, 404);
        QVERIFY(!find(stranger, id));
        QVERIFY(events(stranger).empty());
    }

    // A member already sees the account, so a refused change answers 403 and not the 404 a
    // stranger gets. This uses the highest level, Both, to show that even it gives no right to
    // change anything, not even to revoke one's own access.
    void memberMayOnlyRead()
    {
        const std::string id = sharedAccount(AccessLevel::Both);
        QVERIFY(m_accounts->code(member, id));
        QVERIFY(m_accounts->reportCopied(member, id));
        // The first value() unwraps the outcome of the call, the second the credentials, which are
        // absent when none are saved.
        QCOMPARE(m_credentials->read(member, id).value().value().password, someCredentials.password);
        QCOMPARE(m_accounts->remove(member, id).error().status, 403);
        QCOMPARE(m_credentials->save(member, id, someCredentials).error().status, 403);
        QCOMPARE(m_credentials->remove(member, id).error().status, 403);
        QCOMPARE(m_sharing->grant(member, id, {"x@example.com", AccessLevel::Tokens}).error().status, 403);
        QCOMPARE(m_sharing->revoke(member, id, member.email).error().status, 403);
        QCOMPARE(m_sharing->decide(member, id, {member.email, true}).error().status, 403);
        QVERIFY(find(owner, id));
    }

    // A grant names an address; whoever signs in with it sees the account as shared, with its owner.
    void memberSeesSharedAccount()
    {
        const std::string id = sharedAccount(AccessLevel::Tokens);
        const auto view = find(member, id, true);
        QVERIFY(view);
        QVERIFY(view->shared);
        QCOMPARE(view->owner, owner.email);
        // The list of members is for the owner only: the member gets an empty one, while the
        // owner's view of the same account names the member.
        QVERIFY(view->members.empty());
        QVERIFY(!view->canViewCredentials);
        QVERIFY(view->code && *view->code);
        QCOMPARE(find(owner, id)->members, std::vector<std::string>{member.email});
        QCOMPARE(m_credentials->read(member, id).error().status, 403);
    }

    void grantRules()
    {
        const std::string id = m_accounts->add(owner, gitHub()).value();
        QCOMPARE(m_sharing->grant(owner, id, {owner.email, AccessLevel::Tokens}).error().code,
                 std::string("own-address"));
        QCOMPARE(m_sharing->grant(owner, id, {member.email, AccessLevel::Both}).error().status, 409);
        // The refused grant must leave nothing behind, not even access to the codes.
        QVERIFY(!find(member, id));

        QVERIFY(m_sharing->grant(owner, id, {member.email, AccessLevel::Tokens}));
        const auto logged = events(owner).size();
        QVERIFY(m_sharing->grant(owner, id, {member.email, AccessLevel::Tokens}));
        QCOMPARE(events(owner).size(), logged); // the same level again changes nothing

        QVERIFY(m_credentials->save(owner, id, someCredentials));
        // A second grant to the same address changes the level in place, so the owner still counts
        // one member below.
        QVERIFY(m_sharing->grant(owner, id, {member.email, AccessLevel::Both}));
        QCOMPARE(find(owner, id)->credentialMembers, std::vector<std::string>{member.email});
        QCOMPARE(find(owner, id)->members.size(), std::size_t(1));
        QVERIFY(find(member, id)->canViewCredentials);
        // The text is matched exactly, including the curly apostrophe and the label of the level.
        QCOMPARE(events(owner).front().action, "Changed " + member.email + "’s access to Tokens + credentials");
    }

    void requestOnceThenDecide()
    {
        const std::string id = sharedAccount(AccessLevel::Tokens);
        QVERIFY(m_sharing->requestCredentials(member, id));
        // Asking again succeeds but adds neither a second request nor a second log entry, as the
        // checks below show.
        QVERIFY(m_sharing->requestCredentials(member, id));
        QCOMPARE(find(owner, id)->credentialRequests, std::vector<std::string>{member.email});
        QVERIFY(find(member, id)->credentialsRequested);
        const auto logged = events(owner);
        const auto requests = std::count_if(logged.begin(), logged.end(), [](const auto &event) {
            return event.action == "Requested credential access";
        });
        QCOMPARE(requests, 1);
        QCOMPARE(m_sharing->requestCredentials(owner, id).error().status, 409);

        // Approving needs something to approve access to.
        const auto refused = m_sharing->decide(owner, id, {member.email, true});
        QCOMPARE(refused.error().status, 409);
        QCOMPARE(refused.error().code, std::string("credentials-required"));
        QVERIFY(m_credentials->save(owner, id, someCredentials));
        // No new request is made before this, so the approval refused above must have left the
        // first one pending.
        QVERIFY(m_sharing->decide(owner, id, {member.email, true}));

        const auto view = find(member, id);
        QVERIFY(view->canViewCredentials);
        QVERIFY(!view->credentialsRequested);
        QVERIFY(find(owner, id)->credentialRequests.empty());
        QCOMPARE(m_credentials->read(member, id).value().value().username, someCredentials.username);
        QCOMPARE(m_sharing->requestCredentials(member, id).error().code, std::string("already-granted"));
        // Deciding uses the request up, so a second decision finds none and answers 404.
        QCOMPARE(m_sharing->decide(owner, id, {member.email, true}).error().status, 404);
    }

    // After a decline the member is still found, so access to the codes stays; only the pending
    // request is gone, and no right to the credentials is given.
    void declineDropsTheRequestOnly()
    {
        const std::string id = sharedAccount(AccessLevel::Tokens);
        QVERIFY(m_sharing->requestCredentials(member, id));
        QVERIFY(m_sharing->decide(owner, id, {member.email, false}));
        QVERIFY(find(owner, id)->credentialRequests.empty());
        QVERIFY(!find(member, id)->canViewCredentials);
        QVERIFY(!find(member, id)->credentialsRequested);
    }

    void deletingCredentialsWithdrawsCredentialAccess()
    {
        const std::string id = sharedAccount(AccessLevel::Both);
        // A second member with codes only and a pending request, so that one removal has to clear
        // both a granted right and an open request.
        const Person second{"uid-second", "second@example.com", true};
        QVERIFY(m_sharing->grant(owner, id, {second.email, AccessLevel::Tokens}));
        QVERIFY(m_sharing->requestCredentials(second, id));

        QVERIFY(m_credentials->remove(owner, id));
        const auto view = find(owner, id);
        QVERIFY(!view->hasCredentials);
        QVERIFY(view->credentialMembers.empty());
        QVERIFY(view->credentialRequests.empty());
        QCOMPARE(view->members.size(), std::size_t(2));
        QVERIFY(!find(member, id)->canViewCredentials);
        // The same read fails for the member, who has lost the right, but succeeds for the owner
        // with nothing in it, as checked two lines down.
        QCOMPARE(m_credentials->read(member, id).error().status, 403);
        QVERIFY(m_accounts->code(member, id)); // codes stay
        QVERIFY(!m_credentials->read(owner, id).value().has_value());
        QCOMPARE(m_credentials->remove(owner, id).error().status, 404);
    }

    void revokeRemovesAccessAndRequest()
    {
        const std::string id = sharedAccount(AccessLevel::Tokens);
        QVERIFY(m_sharing->requestCredentials(member, id));
        QVERIFY(m_sharing->revoke(owner, id, member.email));
        QVERIFY(find(owner, id)->members.empty());
        QVERIFY(find(owner, id)->credentialRequests.empty());
        QVERIFY(!find(member, id));
        // Once revoked, the member is treated like a stranger: 404, no longer 403.
        QCOMPARE(m_accounts->code(member, id).error().status, 404);
        QCOMPARE(m_sharing->revoke(owner, id, member.email).error().status, 404);
    }

    void removingAnAccountTakesEverythingWithIt()
    {
        const std::string id = sharedAccount(AccessLevel::Both);
        QVERIFY(m_accounts->remove(owner, id));
        QVERIFY(!find(owner, id));
        QVERIFY(!find(member, id));
        // Looks in the tables themselves, since rows left behind would not show once the account
        // is gone from every list. The name is joined into the SQL because a placeholder cannot
        // stand for a table.
        for (const char *table : {"grants", "credential_requests", "credentials"}) {
            const auto lease = m_pool->lease();
            Statement left(*lease, std::string("SELECT 1 FROM ") + table + " WHERE account_id = ?");
            QVERIFY2(!left.bind(id).step(), table);
        }
        // The owner still reads what happened, the former member no longer does.
        QCOMPARE(events(owner).front().action, std::string("Removed the account"));
        QVERIFY(events(member).empty());
    }

    void eventsNewestFirstAtMostSixty()
    {
        const std::string id = sharedAccount(AccessLevel::Tokens);
        for (int i = 0; i < 70; ++i) {
            // Moves a full copy period before each report, so the copies are all logged at
            // different times and 70 of them exceed the limit.
            m_now += ActivityLog::copyPeriodMs;
            // Odd rounds are the owner's and even ones the member's. The last round, 69, is
            // therefore the owner's at m_now, and the member's latest is round 68, one period
            // earlier.
            QVERIFY(m_accounts->reportCopied(i % 2 ? owner : member, id));
        }
        const auto seen = events(owner);
        QCOMPARE(seen.size(), std::size_t(ActivityLog::latestCount));
        QCOMPARE(seen.front().created, m_now);
        QCOMPARE(seen.front().actor, owner.email);
        QCOMPARE(seen.front().account, std::string("GitHub"));
        QCOMPARE(seen.front().action, std::string("Copied a code"));
        // Walks the list backwards, from oldest to newest, so ascending times here mean newest
        // first in the list.
        QVERIFY(std::is_sorted(seen.rbegin(), seen.rend(),
                               [](const auto &a, const auto &b) { return a.created < b.created; }));
        // The member's view holds their own copies, not the owner's.
        QCOMPARE(events(member).front().created, m_now - ActivityLog::copyPeriodMs);
        QCOMPARE(events(member).front().actor, member.email);
    }

    // Covers both sides of the person being removed: their own account, shared with the member,
    // and their access to the stranger's, with an open request and a logged copy.
    void personRemovalLeavesNothingBehind()
    {
        const std::string own = sharedAccount(AccessLevel::Both);
        const std::string theirs = m_accounts->add(stranger, gitHub()).value();
        QVERIFY(m_sharing->grant(stranger, theirs, {owner.email, AccessLevel::Tokens}));
        QVERIFY(m_sharing->requestCredentials(owner, theirs));
        QVERIFY(m_accounts->reportCopied(owner, theirs));

        // The callback takes the place of deleting the sign-in and reports success, so only the
        // vault's part is checked here.
        QVERIFY(m_removal->remove(owner, [] { return Outcome<void>(); }));
        QVERIFY(m_accounts->list(owner, false).empty());
        QVERIFY(events(owner).empty());
        QVERIFY(!find(member, own));
        QVERIFY(find(stranger, theirs)->members.empty());
        QVERIFY(find(stranger, theirs)->credentialRequests.empty());
        // What they did on the stranger's account stays in the stranger's log.
        QCOMPARE(events(stranger).front().action, std::string("Copied a code"));
        QCOMPARE(events(stranger).front().actor, owner.email);
    }

    // The vault goes before the sign-in, and the sign-in is deleted with no lock held: others write meanwhile.
    void personRemovalEmptiesTheVaultBeforeDeletingTheSignIn()
    {
        const std::string id = sharedAccount(AccessLevel::Tokens);
        std::string written;
        const auto failed = m_removal->remove(owner, [&] {
            // Runs in the middle of the removal. If the owner's account were still there, written
            // would stay empty and fail below; otherwise the stranger's add has to go through
            // while the callback is still running.
            written = find(owner, id) ? "" : m_accounts->add(stranger, gitHub()).value();
            return Outcome<void>(refuse(503, "down", "Down."));
        });
        // The callback's failure reaches the caller unchanged, but the vault is not restored: the
        // account and the owner's events stay deleted, as the last checks show.
        QCOMPARE(failed.error().status, 503);
        QVERIFY(!written.empty());
        QVERIFY(!find(member, id));
        QVERIFY(events(owner).empty());
    }
};

QTEST_APPLESS_MAIN(TestVaultRules)
#include "tst_vaultrules.moc"
