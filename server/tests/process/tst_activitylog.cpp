// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "sampleaccount.h"
#include "vault/activitylog.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

using nlohmann::json;

// The activity log under a member who keeps reporting copies, and its size, on the real server over loopback.
class TestActivityLog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<VaultProcess> m_server;
    EmulatorPeople::Person m_owner;
    EmulatorPeople::Person m_member;
    std::string m_base;

    int count(const EmulatorPeople::Person &person, const std::string &action)
    {
        int found = 0;
        for (const json &event : m_server->call("GET", "/api/events", m_owner.token).body)
            found += event["actor"] == person.email && event["action"] == action;
        return found;
    }

    std::int64_t storedEvents() const
    {
        return m_server->countInDatabase("SELECT count(*) FROM events WHERE account_id = ?",
                                         m_base.substr(m_base.rfind('/') + 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<VaultProcess>(m_dir.path());
        QVERIFY2(m_server->start(), m_server->output().constData());
        m_owner = EmulatorPeople::verifiedPerson("logged");
        m_member = EmulatorPeople::verifiedPerson("copier");
        m_base =
            "/api/accounts/" +
            m_server->call("POST", "/api/accounts", m_owner.token, sampleAccount()).body.value("id", std::string());
        QCOMPARE(m_server
                     ->call("POST", m_base + "/grants", m_owner.token,
                            json{{"email", m_member.email}, {"access", "tokens"}}.dump())
                     .status,
                 200);
    }

    void cleanupTestCase() { QCOMPARE(m_server->stop(), 0); }

    // Copies within one code period are one entry, so a looping member cannot push the owner's entries out.
    void repeatedCopiesInOnePeriodAreOneEntry()
    {
        for (int i = 0; i < vaultserver::ActivityLog::latestCount + 10; ++i)
            QCOMPARE(m_server->call("POST", m_base + "/copied", m_member.token).status, 200);
        // The loop takes well under a period, so it may straddle one boundary at most.
        QVERIFY(count(m_member, "Copied a code") <= 2);
        QCOMPARE(count(m_owner, "Added the account"), 1);
    }

    void keepsABoundedLogPerAccount()
    {
        const std::string grant = json{{"email", "passing@example.com"}, {"access", "tokens"}}.dump();
        const std::string revoke = json{{"email", "passing@example.com"}}.dump();
        for (int i = 0; i < vaultserver::ActivityLog::keptPerAccount / 2 + 10; ++i) {
            QCOMPARE(m_server->call("POST", m_base + "/grants", m_owner.token, grant).status, 200);
            QCOMPARE(m_server->call("DELETE", m_base + "/grants", m_owner.token, revoke).status, 200);
        }
        QCOMPARE(storedEvents(), std::int64_t(vaultserver::ActivityLog::keptPerAccount));
        // The newest are the ones kept.
        QCOMPARE(m_server->call("GET", "/api/events", m_owner.token).body[0].value("action", std::string()),
                 std::string("Revoked access for passing@example.com"));
    }
};

QTEST_GUILESS_MAIN(TestActivityLog)
#include "tst_activitylog.moc"
