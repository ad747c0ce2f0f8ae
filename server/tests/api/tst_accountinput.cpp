// SPDX-License-Identifier: GPL-3.0-or-later
// A new account's name, login and setup key against the table the client's tests read too: both sides
// must take and refuse the same texts, with the same sentences.

#include "api/requestbodies.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <fstream>

using nlohmann::json;
using vaultserver::RequestBodies;

// Turns each rule of a shared JSON table into a test row and feeds it to
// RequestBodies::newAccount. The data method builds a complete request body per rule, with the
// expected message and the text that should be kept; the test method then expects either a 400
// with exactly that message or an accepted account. An empty message is what marks a row as
// accepted.
class TestAccountInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTheClient_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("message"); // empty: accepted
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QByteArray>("field");

        std::ifstream file(VAULT_TEST_DATA "/account-input-rules.json");
        QVERIFY2(file, VAULT_TEST_DATA "/account-input-rules.json cannot be read");
        const json table = json::parse(file);
        const json &messages = table.at("messages");

        // Every field here is meant to pass, and each row replaces just one of them, so a refusal
        // can be traced to the text under test.
        const json valid{{"name", "GitHub"},   {"login", "alice"}, {"secret", "JBFHX9CSUMMI2IFV"},
                         {"category", "Work"}, {"type", "totp"},   {"algorithm", "SHA1"},
                         {"digits", 6},        {"period", 30}};
        const std::pair<const char *, const char *> groups[]{
            {"names", "name"}, {"logins", "login"}, {"setupKeys", "secret"}};
        for (const auto &[group, field] : groups) {
            // An empty group would add no rows and its rules would go untested without any
            // failure.
            QVERIFY2(!table.at(group).empty(), group);
            for (const json &rule : table.at(group)) {
                std::string text;
                // Long texts are spelled out briefly in the table: text "a" with repeat 3 and then
                // "b" gives "aaab". Without those two entries the text is used once as it stands.
                for (int i = 0; i < rule.value("repeat", 1); ++i)
                    text += rule.at("text").get<std::string>();
                text += rule.value("then", "");
                json body = valid;
                body[field] = text;
                // A rule names its message by key, and the sentence itself is looked up in the
                // table's messages; an unknown key throws.
                const std::string message = rule.contains("message")
                                                ? messages.at(rule.at("message").get<std::string>()).get<std::string>()
                                                : "";
                // A rule without "kept" expects its text back unchanged, so only rules whose text
                // is altered on the way in need that entry.
                QTest::addRow("%s: %s", group, rule.at("case").get<std::string>().c_str())
                    << QByteArray::fromStdString(body.dump()) << QByteArray::fromStdString(message)
                    << QByteArray::fromStdString(rule.value("kept", text)) << QByteArray(field);
            }
        }
    }

    void agreesWithTheClient()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, kept);
        QFETCH(QByteArray, field);

        const auto account = RequestBodies::newAccount(json::parse(body.toStdString()));
        if (!message.isEmpty()) {
            QVERIFY2(!account, "accepted");
            QCOMPARE(account.error().status, 400);
            QCOMPARE(QByteArray::fromStdString(account.error().message), message);
            return;
        }
        // The description may be evaluated even when the check holds, and an accepted account has
        // no error to read, hence the condition.
        QVERIFY2(account, account ? "" : account.error().message.c_str());
        if (field == "name")
            QCOMPARE(QByteArray::fromStdString(account->name), kept);
        else if (field == "login")
            QCOMPARE(QByteArray::fromStdString(account->login), kept);
    }
};

QTEST_APPLESS_MAIN(TestAccountInput)
#include "tst_accountinput.moc"
