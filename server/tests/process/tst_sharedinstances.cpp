// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/keyfile.h"
#include "emulatorpeople.h"
#include "sampleaccount.h"
#include "storage/connection.h"
#include "storage/databaselocation.h"
#include "storage/statement.h"
#include "testdatabase.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <set>
#include <vector>

using nlohmann::json;

// Two real servers on one database, each on its own port with nothing in front of them, as a team runs
// several behind a load balancer: they must behave as one server.
class TestSharedInstances : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<VaultProcess> m_first;
    std::unique_ptr<VaultProcess> m_second;

    static std::string addAccount(const VaultProcess &server, const EmulatorPeople::Person &owner)
    {
        return server.call("POST", "/api/accounts", owner.token, sampleAccount()).body.value("id", std::string());
    }

    static int grant(const VaultProcess &server, const EmulatorPeople::Person &owner, const std::string &id,
                     const std::string &email)
    {
        return server
            .call("POST", "/api/accounts/" + id + "/grants", owner.token,
                  json{{"email", email}, {"access", "tokens"}}.dump())
            .status;
    }

    static std::set<std::string> visibleAccounts(const VaultProcess &server, const EmulatorPeople::Person &person)
    {
        std::set<std::string> ids;
        for (const json &account : server.call("GET", "/api/accounts", person.token).body)
            ids.insert(account.value("id", std::string()));
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_first = std::make_unique<VaultProcess>(m_dir.path());
        m_second = std::make_unique<VaultProcess>(m_dir.path());
        QVERIFY2(m_first->start(), m_first->output().constData());
        QVERIFY2(m_second->start(), m_second->output().constData());
    }

    void cleanupTestCase()
    {
        QCOMPARE(m_first->stop(), 0);
        QCOMPARE(m_second->stop(), 0);
    }

    // Each server has just answered the member from memory (their token is cached in both); a grant and a
    // revocation through one are seen through the other on the very next request.
    void grantsAndRevocationsAreSeenThroughTheOtherAtOnce()
    {
        const auto owner = EmulatorPeople::verifiedPerson("owner");
        const auto member = EmulatorPeople::verifiedPerson("member");
        QVERIFY(visibleAccounts(*m_second, member).empty());
        const std::string id = addAccount(*m_first, owner);
        QCOMPARE(grant(*m_first, owner, id, member.email), 200);
        QCOMPARE(visibleAccounts(*m_second, member), std::set<std::string>{id});
        QCOMPARE(m_second->call("GET", "/api/accounts/" + id + "/code", member.token).status, 200);

        QCOMPARE(
            m_second
                ->call("DELETE", "/api/accounts/" + id + "/grants", owner.token, json{{"email", member.email}}.dump())
                .status,
            200);
        QVERIFY(visibleAccounts(*m_first, member).empty());
        QCOMPARE(m_first->call("GET", "/api/accounts/" + id + "/code", member.token).status, 404);
    }

    // The other server remembers two sign-ins of the person; deleting the account through the first must
    // not leave either of them open there for the cache's minute.
    void deletedPersonIsRefusedByTheOther()
    {
        const auto leaving = EmulatorPeople::verifiedPerson("leaving");
        const auto elsewhere = EmulatorPeople::signIn(leaving);
        QCOMPARE(m_second->call("GET", "/api/accounts", leaving.token).status, 200);
        QCOMPARE(m_second->call("GET", "/api/accounts", elsewhere.token).status, 200);
        QCOMPARE(m_first->call("DELETE", "/api/auth/account", leaving.token).status, 200);
        QCOMPARE(m_second->call("GET", "/api/accounts", elsewhere.token).status, 401);
        QCOMPARE(m_second->call("GET", "/api/accounts", leaving.token).status, 401);
    }

    // A third server given another key file would seal what the others cannot open: it must not start.
    void keyCheckRefusesAnotherKeyFile()
    {
        QVERIFY(vaultserver::KeyFile::create((m_dir.path() + "/other.key").toStdString()).has_value());
        VaultProcess third(m_dir.path());
        QVERIFY(!third.start(QStringLiteral("other.key")));
        QCOMPARE(third.exitCode(), 1);
        QVERIFY2(third.output().contains("does not belong to this database"), third.output().constData());
    }

    // The database drops every connection (a restart, a fail-over): a request caught on a dropped one
    // answers 503, and the server then serves again on new connections instead of lending out dead ones.
    void droppedDatabaseConnectionsAreReplaced()
    {
        if (!testsupport::testsUsePostgres())
            QSKIP("an SQLite file has no connection to lose");
        const auto person = EmulatorPeople::verifiedPerson("reconnecting");
        QCOMPARE(m_first->call("GET", "/api/accounts", person.token).status, 200);
        {
            const auto db = vaultserver::DatabaseLocation::connect(m_first->database().toStdString());
            vaultserver::Statement(*db, "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                        " WHERE datname = current_database() AND pid <> pg_backend_pid()")
                .run();
        }
        int served = 0;
        for (int i = 0; i < 20 && served < 3; ++i) {
            const auto reply = m_first->call("GET", "/api/accounts", person.token);
            if (reply.status == 200)
                ++served;
            else
                QCOMPARE(reply.body.value("code", std::string()), std::string("storage-unavailable"));
        }
        QCOMPARE(served, 3);
    }

    // Two owners share with the same member through both servers at once, over and over, while the
    // second owner deletes their account. Every change must come out whole: no request fails for
    // having raced another, and nothing of the deleted owner is left.
    void concurrentGrantsRaceADeletion()
    {
        const auto stays = EmulatorPeople::verifiedPerson("stays");
        const auto leaves = EmulatorPeople::verifiedPerson("leaves");
        const auto member = EmulatorPeople::verifiedPerson("shared");
        const std::string kept = addAccount(*m_first, stays);
        std::vector<std::string> doomed;
        for (int i = 0; i < 2; ++i)
            doomed.push_back(addAccount(*m_second, leaves));
        // Both owners known to both servers beforehand, and no more of the leaving owner's requests at once
        // than a server looks up together: a look-up refused as busy (503) would hide what is tested.
        for (const VaultProcess *server : {m_first.get(), m_second.get()}) {
            for (const auto &owner : {stays, leaves})
                QCOMPARE(server->call("GET", "/api/accounts", owner.token).status, 200);
        }

        std::vector<std::future<int>> grants;
        const VaultProcess *servers[] = {m_first.get(), m_second.get()};
        for (const VaultProcess *server : servers) {
            for (int round = 0; round < 2; ++round) {
                for (int twice = 0; twice < 2; ++twice) {
                    grants.push_back(std::async(std::launch::async,
                                                [&, server] { return grant(*server, stays, kept, member.email); }));
                }
                for (const std::string &id : doomed) {
                    grants.push_back(std::async(std::launch::async,
                                                [&, server, id] { return grant(*server, leaves, id, member.email); }));
                }
            }
        }
        const int deletion = m_first->call("DELETE", "/api/auth/account", leaves.token).status;
        for (std::size_t i = 0; i < grants.size(); ++i) {
            const int status = grants[i].get();
            // Before the deletion a grant is made; after it, the account is gone (404) or its owner's sign-in
            // (401).
            QVERIFY2(status == 200 || status == 404 || status == 401, qPrintable(QString::number(status)));
        }
        QCOMPARE(deletion, 200);

        QCOMPARE(visibleAccounts(*m_second, member), std::set<std::string>{kept});
        for (const char *count :
             {"SELECT count(*) FROM accounts WHERE owner_uid = ?", "SELECT count(*) FROM events WHERE owner_uid = ?"})
            QCOMPARE(m_first->countInDatabase(count, leaves.uid), std::int64_t(0));
        QCOMPARE(m_first->countInDatabase("SELECT count(*) FROM grants WHERE email = ?", member.email),
                 std::int64_t(1));
        // Added, then shared once: the repeated grants found the first one made.
        QCOMPARE(m_first->countInDatabase("SELECT count(*) FROM events WHERE account_id = ?", kept), std::int64_t(2));
    }

    // The person keeps adding accounts through both servers with a token both remember, while they delete
    // their account through the first. Writes that were let in before the deletion and reach the database
    // after it must not land: nothing of the person may be left.
    void writesRacingADeletionLeaveNothing()
    {
        const auto leaves = EmulatorPeople::verifiedPerson("racing");
        for (const VaultProcess *server : {m_first.get(), m_second.get()})
            QCOMPARE(server->call("GET", "/api/accounts", leaves.token).status, 200);

        std::atomic<bool> writing = true;
        std::vector<std::future<std::set<int>>> writers;
        for (int i = 0; i < 24; ++i) {
            const VaultProcess *server = i % 2 == 0 ? m_first.get() : m_second.get();
            writers.push_back(std::async(std::launch::async, [&, server] {
                std::set<int> statuses;
                // Once refused, a client signs in again: it stops here.
                while (writing && !statuses.count(401))
                    statuses.insert(server->call("POST", "/api/accounts", leaves.token, sampleAccount()).status);
                return statuses;
            }));
        }
        QTest::qSleep(300);
        const int deletion = m_first->call("DELETE", "/api/auth/account", leaves.token).status;
        QTest::qSleep(200);
        writing = false;
        std::set<int> statuses;
        for (auto &writer : writers)
            statuses.merge(writer.get());
        QCOMPARE(deletion, 200);
        // Added before, refused after; a look-up of the gone sign-in may also be turned away as busy.
        for (const int status : statuses)
            QVERIFY2(status == 201 || status == 401 || status == 429 || status == 503,
                     qPrintable(QString::number(status)));
        for (const char *count :
             {"SELECT count(*) FROM accounts WHERE owner_uid = ?", "SELECT count(*) FROM events WHERE owner_uid = ?"})
            QCOMPARE(m_first->countInDatabase(count, leaves.uid), std::int64_t(0));
    }
};

QTEST_GUILESS_MAIN(TestSharedInstances)
#include "tst_sharedinstances.moc"
