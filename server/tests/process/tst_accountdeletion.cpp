// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "faultyidentityproxy.h"
#include "sampleaccount.h"
#include "vaultprocess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <future>

// Deleting one's account while the identity service is slow or loses its answer, on the real server over
// loopback, with a proxy in front of the Auth emulator.
class TestAccountDeletion : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    FaultyIdentityProxy m_identity;
    std::unique_ptr<VaultProcess> m_server;

    std::int64_t accountsOwnedBy(const std::string &uid) const
    {
        return m_server->countInDatabase("SELECT count(*) FROM accounts WHERE owner_uid = ?", uid);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<VaultProcess>(m_dir.path());
        QVERIFY2(m_server->start(QStringLiteral("vault.key"),
                                 {"--identity-url", QString::fromStdString(m_identity.identityUrl())}),
                 m_server->output().constData());
    }

    void cleanupTestCase() { QCOMPARE(m_server->stop(), 0); }

    void init() { m_identity.setFault("delete", FaultyIdentityProxy::Fault::None); }

    // Others keep writing while the identity service takes its time over a deletion.
    void slowIdentityServiceHoldsUpNoOneElse()
    {
        const auto leaving = EmulatorPeople::verifiedPerson("leaving");
        const auto staying = EmulatorPeople::verifiedPerson("staying");
        QCOMPARE(m_server->call("POST", "/api/accounts", leaving.token, sampleAccount()).status, 201);
        QCOMPARE(m_server->call("GET", "/api/accounts", staying.token).status, 200);

        m_identity.setFault("delete", FaultyIdentityProxy::Fault::Held);
        auto deletion = std::async(std::launch::async,
                                   [&] { return m_server->call("DELETE", "/api/auth/account", leaving.token).status; });
        // The deletion is now waiting for the identity service, and waits until the write below is answered.
        QVERIFY(QTest::qWaitFor([this] { return m_identity.faultyCallsArrived() == 1; }, 10'000));
        QElapsedTimer timer;
        timer.start();
        const int written = m_server->call("POST", "/api/accounts", staying.token, sampleAccount()).status;
        qInfo("another person's write took %lld ms during the deletion", timer.elapsed());
        m_identity.release();
        QCOMPARE(written, 201);
        QCOMPARE(deletion.get(), 200);
        QCOMPARE(accountsOwnedBy(leaving.uid), std::int64_t(0));
    }

    // When the sign-in is deleted but the answer never comes back, the person cannot sign in to try again:
    // their vault must already be gone.
    void lostAnswerLeavesNoVaultBehind()
    {
        const auto leaving = EmulatorPeople::verifiedPerson("unanswered");
        QCOMPARE(m_server->call("POST", "/api/accounts", leaving.token, sampleAccount()).status, 201);

        m_identity.setFault("delete", FaultyIdentityProxy::Fault::LoseReply);
        QCOMPARE(m_server->call("DELETE", "/api/auth/account", leaving.token).status, 503);
        QCOMPARE(accountsOwnedBy(leaving.uid), std::int64_t(0));
        QCOMPARE(m_server->call("GET", "/api/auth/me", leaving.token).status, 401); // the sign-in is gone
    }

    // A deletion the identity service refuses leaves the person signed in; asking again finishes it.
    void refusedDeletionCanBeAskedAgain()
    {
        const auto leaving = EmulatorPeople::verifiedPerson("retrying");
        QCOMPARE(m_server->call("POST", "/api/accounts", leaving.token, sampleAccount()).status, 201);

        m_identity.setFault("delete", FaultyIdentityProxy::Fault::Fail);
        QCOMPARE(m_server->call("DELETE", "/api/auth/account", leaving.token).status, 503);
        m_identity.setFault("delete", FaultyIdentityProxy::Fault::None);
        QCOMPARE(m_server->call("DELETE", "/api/auth/account", leaving.token).status, 200);
        QCOMPARE(m_server->call("GET", "/api/auth/me", leaving.token).status, 401);
        QCOMPARE(accountsOwnedBy(leaving.uid), std::int64_t(0));
    }
};

QTEST_GUILESS_MAIN(TestAccountDeletion)
#include "tst_accountdeletion.moc"
