// SPDX-License-Identifier: GPL-3.0-or-later
#include "emulatorpeople.h"
#include "faultyidentityproxy.h"
#include "sampleaccount.h"
#include "storage/sqlite/sqliteconnection.h"
#include "storage/statement.h"
#include "vaultprocess.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <set>

using nlohmann::json;
using namespace std::chrono_literals;
using Fault = FaultyIdentityProxy::Fault;

// QTest keeps the cells of a data table as QVariant, so Fault has to be a known metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Fault)

// The real server through what goes wrong around it: killed mid-burst, and an identity service in trouble.
class TestSurvival : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever was answered 2xx before the kill is there after the restart, whole.
    void keepsEveryAnsweredWriteAcrossAKill()
    {
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(), server.output().constData());
        constexpr int writers = 8;
        // Not a quota for each writer: multiplied by writers it gives the total the burst must
        // reach before the kill, 8 * 30 = 240 answers, however they are spread over the threads.
        constexpr int burstWritesEach = 30;
        std::vector<EmulatorPeople::Person> people;
        for (int i = 0; i < writers; ++i)
            people.push_back(EmulatorPeople::verifiedPerson("burst"));

        // These flags and the server are captured by reference in the writer threads. They are
        // declared before burst, so they are destroyed after it, and a future from std::async
        // waits for its thread when destroyed.
        std::atomic<bool> killed = false;
        std::atomic<int> answeredSoFar = 0;
        std::vector<std::future<std::set<std::string>>> burst;
        for (const auto &person : people) {
            burst.push_back(std::async(std::launch::async, [&server, &killed, &answeredSoFar, person] {
                std::set<std::string> answered;
                // The flag is read only between calls. A writer whose call fails because the
                // server is gone may try again until the flag is set, and those failures are not
                // recorded.
                for (int serial = 0; !killed; ++serial) {
                    const auto added = server.call("POST", "/api/accounts", person.token,
                                                   sampleAccount("Service " + std::to_string(serial)));
                    // Only an id the server confirmed goes into the set. A write stored just
                    // before the kill but never answered is missing here, which is why one extra
                    // account is tolerated below.
                    if (added.status == 201) {
                        answered.insert(added.body.value("id", std::string()));
                        ++answeredSoFar;
                    }
                }
                return answered;
            }));
        }
        // Killed once the burst is well under way, however fast this machine writes.
        const bool underWay = QTest::qWaitFor([&] { return answeredSoFar >= writers * burstWritesEach; }, 60'000);
        // The kill comes before the flag so that the writers are still sending when the process
        // dies. The other way round they could finish their calls and stop, and the kill would hit
        // an idle server.
        server.kill();
        killed = true;
        // Checked only now because a failing QVERIFY leaves the method at once. Before the flag
        // was set, that would block for ever in the destructors of the futures, whose threads
        // would still be looping.
        QVERIFY(underWay);
        std::vector<std::set<std::string>> answered;
        // Each get() waits for its writer to end. The futures are in the order of people, so
        // answered[i] belongs to people[i].
        for (auto &writes : burst)
            answered.push_back(writes.get());

        QElapsedTimer restart;
        restart.start();
        // The same folder is used again, so this start has to cope with the database files exactly
        // as the kill left them.
        QVERIFY2(server.start(), server.output().constData());
        for (int i = 0; i < writers; ++i) {
            const auto listed = server.call("GET", "/api/accounts?includeCodes=true", people[i].token);
            QCOMPARE(listed.status, 200);
            std::set<std::string> kept;
            for (const json &account : listed.body) {
                QVERIFY2(account["code"].is_string(), account.dump().c_str()); // its sealed key opens
                kept.insert(account["id"].get<std::string>());
            }
            // std::includes needs both ranges sorted, which std::set provides. With a and b
            // answered, keeping a, b and c passes, while keeping a and c fails because b was lost.
            QVERIFY2(std::includes(kept.begin(), kept.end(), answered[i].begin(), answered[i].end()),
                     qPrintable(QStringLiteral("%1 answered, %2 kept").arg(answered[i].size()).arg(kept.size())));
            // A writer sends its next request only after the previous one returned, so it has one
            // unanswered write at most: 31 answered means 31 or 32 kept.
            QVERIFY(kept.size() <= answered[i].size() + 1); // at most the one in flight besides
        }
        std::size_t total = 0;
        for (const auto &writes : answered)
            total += writes.size();
        qInfo("%zu writes answered before the kill; restarted and served %d people in %lld ms", total, writers,
              restart.elapsed());
        QCOMPARE(server.stop(), 0);

        // Opened directly only after the server has stopped, so the check reads what the server
        // left on disk and not a database in use.
        vaultserver::SqliteConnection db((folder.path() + "/vault.db").toStdString());
        vaultserver::Statement check(db, "PRAGMA integrity_check");
        QVERIFY(check.step());
        QCOMPARE(check.text(0), std::string("ok"));
    }

    void identityServiceNobodyAnswersAt503()
    {
        QTcpServer closed; // a loopback port that was just free, so nothing listens there
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QTemporaryDir folder;
        VaultProcess server(folder.path());
        // The start is expected to succeed although nothing listens at this address: the failure
        // belongs to the request that needs a look-up, not to the start.
        QVERIFY2(server.start(QStringLiteral("vault.key"),
                              {"--identity-url",
                               QStringLiteral("http://127.0.0.1:%1/identitytoolkit.googleapis.com/v1").arg(port)}),
                 server.output().constData());
        const auto refused = server.call("GET", "/api/accounts", EmulatorPeople::verifiedPerson("stranded").token);
        QCOMPARE(refused.status, 503);
        QCOMPARE(refused.body.value("code", std::string()), std::string("identity-unavailable"));
        QCOMPARE(server.stop(), 0);
        // The operator learns where it looked and what the network said.
        const QByteArray told = QStringLiteral("orvane-vault: cannot reach the identity service at "
                                               "http://127.0.0.1:%1/identitytoolkit.googleapis.com/v1: "
                                               "connection refused\n")
                                    .arg(port)
                                    .toUtf8();
        QVERIFY2(server.output().contains(told), server.output().constData());
    }

    // A sign-in that cannot be checked answers 503; people already remembered are served throughout.
    void identityTroubleAnswers503AndSparesRememberedPeople_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("delayMs");
        QTest::addRow("answering 500") << Fault::Fail << 0;
        QTest::addRow("answering garbage") << Fault::Garbage << 0;
        QTest::addRow("resetting the connection") << Fault::Reset << 0;
        QTest::addRow("slower than the server waits") << Fault::Slow << 11'000;
        QTest::addRow("dripping its answer") << Fault::Drip << 2'000;
    }
    void identityTroubleAnswers503AndSparesRememberedPeople()
    {
        QFETCH(Fault, fault);
        QFETCH(int, delayMs);
        QTemporaryDir folder;
        FaultyIdentityProxy identity;
        VaultProcess server(folder.path());
        QVERIFY2(server.start(QStringLiteral("vault.key"),
                              {"--identity-url", QString::fromStdString(identity.identityUrl())}),
                 server.output().constData());
        const auto remembered = EmulatorPeople::verifiedPerson("remembered");
        const auto newcomer = EmulatorPeople::verifiedPerson("newcomer");
        // Done while the proxy still works, so that the server looks this person up and remembers
        // them. It also stores the one account counted below.
        QCOMPARE(server.call("POST", "/api/accounts", remembered.token, sampleAccount()).status, 201);

        identity.setFault("lookup", fault, std::chrono::milliseconds(delayMs));
        // Runs on its own thread because the call blocks until the server gives up on the check,
        // and the remembered person has to be served in the meantime.
        auto checking =
            std::async(std::launch::async, [&] { return server.call("GET", "/api/accounts", newcomer.token); });
        // The newcomer's check has reached the identity service.
        QVERIFY(QTest::qWaitFor([&] { return identity.faultyCallsArrived() > 0; }, 10'000));
        QCOMPARE(server.call("GET", "/api/accounts?includeCodes=true", remembered.token).body.size(), std::size_t(1));
        QCOMPARE(server.call("POST", "/api/accounts", remembered.token, sampleAccount("Another")).status, 201);
        const auto refused = checking.get();
        QCOMPARE(refused.status, 503);
        QCOMPARE(refused.body.value("code", std::string()), std::string("identity-unavailable"));

        // The newcomer tries again with the same token. Had the server kept the failed check as a
        // verdict on that token, this request would be refused as well.
        identity.setFault("lookup", Fault::None);
        QCOMPARE(server.call("GET", "/api/accounts", newcomer.token).status, 200); // nothing was held against them
        QCOMPARE(server.stop(), 0);
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSurvival)
#include "tst_survival.moc"
