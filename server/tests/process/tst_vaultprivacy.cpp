// SPDX-License-Identifier: GPL-3.0-or-later
#include "authemulator.h"
#include "emulatorpeople.h"
#include "sampleaccount.h"
#include "vaultprocess.h"

#include <QTemporaryDir>
#include <QTest>

using nlohmann::json;

namespace {

using Entry = std::pair<std::string, std::string>; // action, actor

} // namespace

// What one person of a shared account may learn about the others, on the real server over loopback.
class TestVaultPrivacy : public QObject
{
    Q_OBJECT

private:
    // One folder and one server serve all the tests here, so accounts and events pile up, and each
    // test works with people of its own. The folder is declared first and so outlives the server
    // object that uses it.
    QTemporaryDir m_dir;
    std::unique_ptr<VaultProcess> m_server;

    // For calls where only the status matters. A null body is sent as an empty string, since
    // dump() would turn it into the text "null".
    int call(const std::string &method, const std::string &path, const EmulatorPeople::Person &person,
             const json &body = nullptr)
    {
        return m_server->call(method, path, person.token, body.is_null() ? std::string() : body.dump()).status;
    }

    // Keeps the order of the reply, which the tests rely on: the newest event comes first.
    std::vector<Entry> events(const EmulatorPeople::Person &person)
    {
        std::vector<Entry> entries;
        for (const json &event : m_server->call("GET", "/api/events", person.token).body)
            entries.emplace_back(event["action"], event["actor"]);
        return entries;
    }

    // Joins a log into one text, a line for each event, so that a failing QCOMPARE prints both
    // logs readably instead of only saying that they differ.
    static QString shown(const std::vector<Entry> &entries)
    {
        QStringList lines;
        for (const auto &[action, actor] : entries)
            lines << QString::fromStdString(action + " — " + actor);
        return lines.join('\n');
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked before the path is handed to the server, which would otherwise be started on a
        // folder that was never created.
        QVERIFY(m_dir.isValid());
        m_server = std::make_unique<VaultProcess>(m_dir.path());
        QVERIFY2(m_server->start(), m_server->output().constData());
    }

    void cleanupTestCase() { QCOMPARE(m_server->stop(), 0); }

    // A member sees what concerns the account itself and their own doings on it, from the moment they were
    // given access; the owner sees everything on their account.
    void membersSeeTheAccountAndThemselvesOnly()
    {
        const auto owner = EmulatorPeople::verifiedPerson("owner");
        const auto early = EmulatorPeople::verifiedPerson("early");
        const auto late = EmulatorPeople::verifiedPerson("late");
        const std::string base =
            "/api/accounts/" +
            m_server->call("POST", "/api/accounts", owner.token, sampleAccount()).body.value("id", std::string());
        const json credentials{{"username", "octocat"}, {"password", "pw"}, {"notes", ""}};

        // Early's view begins with this event. The account was added before it, so "Added the
        // account" must not appear in their list.
        QCOMPARE(call("POST", base + "/grants", owner, {{"email", early.email}, {"access", "tokens"}}), 200);
        QCOMPARE(call("POST", base + "/copied", early), 200);
        QCOMPARE(call("POST", base + "/credential-requests", early), 200);
        // The first credentials stored for the account are logged as "Saved"; the same call at the
        // end of the sequence is logged as "Updated".
        QCOMPARE(call("POST", base + "/credentials", owner, credentials), 200);
        QCOMPARE(
            call("POST", base + "/credential-requests/decision", owner, {{"email", early.email}, {"approve", false}}),
            200);
        // Six events precede this one: the account added, then shared with early, a copied code, a
        // request, the saved credentials and the refusal. Late may see none of them.
        QCOMPARE(call("POST", base + "/grants", owner, {{"email", late.email}, {"access", "tokens"}}), 200);
        QCOMPARE(call("POST", base + "/copied", late), 200);
        QCOMPARE(call("POST", base + "/copied", owner), 200);
        // A grant to someone who already has access changes that access, and is logged as
        // "Changed" and not as a second "Shared with".
        QCOMPARE(call("POST", base + "/grants", owner, {{"email", early.email}, {"access", "both"}}), 200);
        QCOMPARE(call("POST", base + "/credentials", owner, credentials), 200);

        // Five events happened from late's grant on, and three are visible: the owner's own copy
        // and the change to early's access are left out.
        const std::vector<Entry> lateSees{{"Updated the credentials", owner.email},
                                          {"Copied a code", late.email},
                                          {"Shared with " + late.email + " (Tokens only)", owner.email}};
        QCOMPARE(shown(events(late)), shown(lateSees));
        // Ten events happened from early's grant on, and seven are visible: the grant to late,
        // late's copy and the owner's copy are left out.
        const std::vector<Entry> earlySees{
            {"Updated the credentials", owner.email},
            {"Changed " + early.email + "’s access to Tokens + credentials", owner.email},
            {"Declined credential access for " + early.email, owner.email},
            {"Saved the credentials", owner.email},
            {"Requested credential access", early.email},
            {"Copied a code", early.email},
            {"Shared with " + early.email + " (Tokens only)", owner.email}};
        QCOMPARE(shown(events(early)), shown(earlySees));
        // The ten calls above plus the creation of the account make 11, so nothing is hidden from
        // the owner.
        QCOMPARE(events(owner).size(), std::size_t(11));
        QCOMPARE(events(owner).back(), Entry("Added the account", owner.email));
    }

    // Anyone may sign up with an address an owner shared with before its holder does; deleting that
    // unverified sign-in must leave what is kept under the address alone.
    void deletingAnUnverifiedSignInKeepsTheAddressGrants()
    {
        const auto owner = EmulatorPeople::verifiedPerson("sharer");
        const QString address = testsupport::freshAddress("holder");
        const std::string id = m_server->call("POST", "/api/accounts", owner.token, sampleAccount()).body["id"];
        QCOMPARE(call("POST", "/api/accounts/" + id + "/grants", owner,
                      {{"email", address.toStdString()}, {"access", "tokens"}}),
                 200);

        // Signed up under the shared address but never verified, so the deletion that follows must
        // not touch the grant.
        const auto impostor = EmulatorPeople::signUpAs(address);
        QCOMPARE(call("DELETE", "/api/auth/account", impostor), 200);
        const json account = m_server->call("GET", "/api/accounts", owner.token).body[0];
        // Compared as dumped text, so the list must hold exactly this one address.
        QCOMPARE(account["members"].dump(), json::array({address.toStdString()}).dump());

        const auto holder = EmulatorPeople::signUpAs(address);
        // The token was issued before this step and is used unchanged after it, so the server has
        // to notice the verification without being given a new token.
        EmulatorPeople::verify(holder);
        QCOMPARE(m_server->call("GET", "/api/accounts", holder.token).body[0].value("id", std::string()), id);
    }

    // What a person did on other owners' accounts is part of those owners' logs and stays there.
    void deletingAPersonKeepsTheirDoingsInOtherOwnersLogs()
    {
        const auto owner = EmulatorPeople::verifiedPerson("keeper");
        const auto member = EmulatorPeople::verifiedPerson("leaver");
        const std::string base =
            "/api/accounts/" +
            m_server->call("POST", "/api/accounts", owner.token, sampleAccount()).body.value("id", std::string());
        QCOMPARE(call("POST", base + "/grants", owner, {{"email", member.email}, {"access", "tokens"}}), 200);
        QCOMPARE(call("POST", base + "/copied", member), 200);
        // Left undecided on purpose for the end of the test: the deletion then has both a
        // membership and an open request to remove.
        QCOMPARE(call("POST", base + "/credential-requests", member), 200);
        const auto before = events(owner);

        QCOMPARE(call("DELETE", "/api/auth/account", member), 200);
        // Equality works both ways: the deletion may neither remove the member's events from the
        // owner's log nor add one of its own.
        QCOMPARE(shown(events(owner)), shown(before));
        const json account = m_server->call("GET", "/api/accounts", owner.token).body[0];
        QCOMPARE(account["members"].dump(), json::array().dump()); // a verified address's rows go with it
        QCOMPARE(account["credentialRequests"].dump(), json::array().dump());
    }
};

QTEST_GUILESS_MAIN(TestVaultPrivacy)
#include "tst_vaultprivacy.moc"
