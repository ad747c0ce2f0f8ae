// SPDX-License-Identifier: GPL-3.0-or-later
// The access panel on a fake API: what each action sends, in what order the notice and the reload come, one
// action at a time, the refusals made before anything is sent, and a panel that outlives nothing.

#include "sharing/accesspanel.h"
#include "sharingfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace testsupport;
using sharing::AccessPanel;

namespace {

// Each test puts a real panel on a dashboard state fed by fake services, calls the panel's actions
// directly and compares the recorded requests, the toast, the error line and the number of list
// loads. A successful action sends its request, sets the notice and reloads the account list, and
// the panel takes its members and levels from the record that comes back. Replies that are not
// held arrive before the call returns, so the tests compare straight away without waiting. Holding
// a path stops the chain at that request until it is released.
const QString grants = QStringLiteral("/accounts/a/grants");

struct PanelFixture : DashboardFixture
{
    // Destroyed before the base class and so before the state it was given. It is held by pointer
    // so that a test can drop it while a request is still out.
    std::unique_ptr<AccessPanel> panel;

    // The account list is answered before `open()` loads it, and the panel gets its state before
    // the id that it looks up there. The id comes from the record, so an account must be "a" for
    // its requests to match `grants`.
    explicit PanelFixture(const QJsonObject &account)
    {
        answerAccounts({account});
        open();
        panel = std::make_unique<AccessPanel>();
        panel->setState(state.get());
        panel->setAccountId(account.value("id").toString());
    }

    // Counts from the start of the fixture, so a test takes the number first and compares against
    // it.
    int reloads() const { return services.countOf(accountList); }
    // Refers into the list of requests, which grows with the next one sent, so read it at once.
    // After an action that has already reloaded, the newest request is the list load; `lastTo`
    // finds the action itself.
    const FakeDashboardServices::Request &last() const { return services.requests.last(); }

    /// The newest request sent to `path`.
    FakeDashboardServices::Request lastTo(const QString &path) const
    {
        // Walks back from the newest. If nothing went to `path`, an empty request comes back and
        // the comparison in the test fails on it.
        for (auto request = services.requests.crbegin(); request != services.requests.crend(); ++request) {
            if (request->path == path)
                return *request;
        }
        return {};
    }

    // Reads one role of each row as text, so a level index of 1 comes out as "1". A role name the
    // model does not know gives key 0, the display role, rather than an error.
    QStringList column(QAbstractItemModel *model, const QByteArray &role) const
    {
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->data(model->index(row, 0), model->roleNames().key(role)).toString());
        return values;
    }
};

} // namespace

class TestAccessPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aGrantIsSentNormalisedThenNotifiedThenReloaded_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("sentLevel");
        QTest::addColumn<QString>("notice");

        QTest::newRow("codes only") << 0 << "tokens"
                                    << "Tokens-only access saved";
        QTest::newRow("with the credentials") << 1 << "both"
                                              << "Tokens and credentials shared — read-only";
    }

    // Follows one grant through both of its waits: the reply to the grant, then the reload it sets
    // off.
    void aGrantIsSentNormalisedThenNotifiedThenReloaded()
    {
        QFETCH(int, level);
        QFETCH(QString, sentLevel);
        QFETCH(QString, notice);
        // The last argument says that credentials are stored. Without them the panel would keep
        // the level at 0, and the second row could not send "both".
        PanelFixture fixture(ownAccount("a", "GitHub", {}, {}, true));
        fixture.panel->setNewAddress("Bo.Smith@Example.COM ");
        fixture.panel->setNewLevelIndex(level);
        // Set after the fixture has opened, so its first load is not held. Holding both paths lets
        // the grant and the reload be released one by one.
        fixture.services.heldPaths = {grants, accountList};

        const int reloads = fixture.reloads();
        fixture.panel->shareWithNewPerson();
        QVERIFY(fixture.panel->busy());
        QCOMPARE(fixture.last().path, grants);
        QCOMPARE(fixture.last().method, api::HttpMethod::Post);
        // The address goes out trimmed and in lower case, while the field keeps what was typed
        // until the grant has succeeded.
        QCOMPARE(fixture.last().json(), (QJsonObject{{"email", "bo.smith@example.com"}, {"access", sentLevel}}));
        QCOMPARE(fixture.panel->newAddress(), QStringLiteral("Bo.Smith@Example.COM "));

        // The newest held request is the grant here. Its reply starts the reload, which is then
        // the newest one for the release further down.
        fixture.services.release(fixture.services.heldCount() - 1);
        // The notice comes first, then the reload; the panel stays busy until the reload is in.
        QCOMPARE(fixture.state->toast()->text(), notice);
        QCOMPARE(fixture.reloads(), reloads + 1);
        QVERIFY(fixture.panel->busy());
        // Success empties the form at once, without waiting for the reload.
        QCOMPARE(fixture.panel->newAddress(), QString());
        QCOMPARE(fixture.panel->newLevelIndex(), 0);

        fixture.services.release(fixture.services.heldCount() - 1);
        QVERIFY(!fixture.panel->busy());
    }

    // A refusal shows in one of two places: the own address in the panel's error line, a badly
    // filled field in the prompt beside it. The other text stays empty in each row.
    void refusalsSendNothing_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("prompt");

        QTest::newRow("own address, other case and spaces") << "ann@example.com"
                                                            << "  Ann@Example.com "
                                                            << "Enter another person’s email address."
                                                            << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "Please fill out this field.";
        QTest::newRow("only spaces") << ""
                                     << "   "
                                     << ""
                                     << "Please fill out this field.";
        QTest::newRow("no at sign") << ""
                                    << "bo.example.com"
                                    << ""
                                    << "Please include an “@” in the email address.";
        // This one has an at sign, so it gets past the row above and fails on the space in the
        // domain.
        QTest::newRow("not an address") << ""
                                        << "bo@exa mple.com"
                                        << ""
                                        << "Please enter a valid email address.";
    }

    void refusalsSendNothing()
    {
        QFETCH(QString, owner);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, prompt);
        QJsonObject account = ownAccount("a", "GitHub");
        // The rows about a badly filled field keep the owner that `ownAccount` gives, as they are
        // refused whoever owns the account.
        if (!owner.isEmpty())
            account.insert("owner", owner);
        PanelFixture fixture(account);
        const int requestsBefore = static_cast<int>(fixture.services.requests.size());

        fixture.panel->setNewAddress(typed);
        fixture.panel->shareWithNewPerson();
        QCOMPARE(fixture.services.requests.size(), requestsBefore);
        QCOMPARE(fixture.panel->error(), error);
        QCOMPARE(fixture.panel->newAddressPrompt(), prompt);
        QVERIFY(!fixture.panel->busy());

        // Typing again takes the prompt away.
        fixture.panel->setNewAddress(typed + "x");
        QCOMPARE(fixture.panel->newAddressPrompt(), QString());
    }

    void theAddFieldStopsAtItsLimit()
    {
        PanelFixture fixture(ownAccount("a", "GitHub"));
        // A longer text is cut to the limit, not rejected. The 300 characters have to stay above
        // the limit for this to show anything.
        fixture.panel->setNewAddress(QString(300, 'b'));
        QCOMPARE(fixture.panel->newAddress().size(), AccessPanel::maximumAddressLength);
    }

    // These statuses are all treated alike. A 401 is not among them because it ends the session,
    // as `aRefusedSessionEndsTheDashboard` shows.
    void aFailureShowsTheServersMessageAndReloadsNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("403") << 403;
        QTest::newRow("404") << 404;
        QTest::newRow("409") << 409;
    }

    void aFailureShowsTheServersMessageAndReloadsNothing()
    {
        QFETCH(int, status);
        PanelFixture fixture(ownAccount("a", "GitHub", {"bo@example.com"}));
        fixture.services.answers.insert(grants, refusal(status, "The server said no."));
        fixture.panel->setNewAddress("cy@example.com");
        const int reloads = fixture.reloads();

        fixture.panel->shareWithNewPerson();
        QCOMPARE(fixture.panel->error(), QStringLiteral("The server said no."));
        QCOMPARE(fixture.reloads(), reloads);
        QCOMPARE(fixture.state->toast()->text(), QString());
        QVERIFY(!fixture.panel->busy());
        // The address stays in the field after a failure, ready for another try.
        QCOMPARE(fixture.panel->newAddress(), QStringLiteral("cy@example.com"));

        // The next action clears the line.
        fixture.services.answers.remove(grants);
        // The revoke is held, so the error line is cleared by starting the action and not by its
        // success.
        fixture.services.heldPaths = {"/accounts/a/grants"};
        fixture.panel->revoke("bo@example.com");
        QCOMPARE(fixture.panel->error(), QString());
    }

    // A 401 to an action leaves the dashboard once and leaves the panel without an account to act
    // on.
    void aRefusedSessionEndsTheDashboard()
    {
        PanelFixture fixture(ownAccount("a", "GitHub", {"bo@example.com"}));
        fixture.services.answers.insert(grants, refusal(401));
        fixture.panel->revoke("bo@example.com");
        QCOMPARE(fixture.exits, 1);
        QVERIFY(!fixture.panel->available());
    }

    void oneActionAtATime()
    {
        // bo is both a member and someone asking, and credentials are stored, so each call below
        // would be valid by itself. What stops the later ones is the revoke still waiting.
        PanelFixture fixture(ownAccount("a", "GitHub", {"bo@example.com"}, {"bo@example.com"}, true));
        fixture.services.heldPaths = {grants};
        const int requestsBefore = static_cast<int>(fixture.services.requests.size());

        fixture.panel->revoke("bo@example.com");
        fixture.panel->revoke("bo@example.com");
        fixture.panel->decide("bo@example.com", true);
        fixture.panel->changeLevel("bo@example.com", 1);
        QCOMPARE(fixture.services.requests.size(), requestsBefore + 1);
        // Revoking uses the same path as granting, with DELETE instead of POST and the address in
        // the body.
        QCOMPARE(fixture.last().method, api::HttpMethod::Delete);
        QCOMPARE(fixture.last().json(), (QJsonObject{{"email", "bo@example.com"}}));

        // The reload is not held here, so it has already finished when the release returns and the
        // panel is free again.
        fixture.services.release(0);
        QCOMPARE(fixture.state->toast()->text(), QStringLiteral("All access revoked"));
        QVERIFY(!fixture.panel->busy());
    }

    void decisionsAndLevelsFollowTheStoredCredentials()
    {
        // Without stored credentials only declining and codes-only grants go out.
        PanelFixture fixture(ownAccount("a", "GitHub", {"Bo@Example.com"}, {"Bo@Example.com"}, false));
        const int requestsBefore = static_cast<int>(fixture.services.requests.size());
        // Approving would hand over credentials that the account does not have, so nothing is
        // sent, and for the same reason level 1 is not taken up below.
        fixture.panel->decide("Bo@Example.com", true);
        fixture.panel->setNewLevelIndex(1);
        QCOMPARE(fixture.services.requests.size(), requestsBefore);
        QCOMPARE(fixture.panel->newLevelIndex(), 0);

        fixture.panel->decide("Bo@Example.com", false);
        // The address goes as listed, not lower-cased.
        QCOMPARE(fixture.lastTo("/accounts/a/credential-requests/decision").json(),
                 (QJsonObject{{"email", "Bo@Example.com"}, {"approve", false}}));
        QCOMPARE(fixture.state->toast()->text(), QStringLiteral("Request declined"));
    }

    void theListsAndLevelsComeFromTheNewestRecord()
    {
        PanelFixture fixture(ownAccount("a", "GitHub", {"bo@example.com", "cy@example.com"}, {}, true));
        QCOMPARE(fixture.column(fixture.panel->members(), "email"), (QStringList{"bo@example.com", "cy@example.com"}));
        QCOMPARE(fixture.column(fixture.panel->members(), "levelIndex"), (QStringList{"0", "0"}));

        // A level chosen shows nothing new until the reload after the grant brings it.
        QSignalSpy changes(fixture.panel->members(), &QAbstractItemModel::dataChanged);
        // Holding the grant leaves time to change the list that the reload will fetch.
        fixture.services.heldPaths = {grants};
        fixture.panel->changeLevel("bo@example.com", 1);
        QCOMPARE(fixture.last().json(), (QJsonObject{{"email", "bo@example.com"}, {"access", "both"}}));
        QCOMPARE(fixture.column(fixture.panel->members(), "levelIndex"), (QStringList{"0", "0"}));

        // The new record names bo as a reader of the credentials. The levels go from 0 and 0 to 1
        // and 0, and the model reports a single change.
        fixture.answerAccounts(
            {ownAccount("a", "GitHub", {"bo@example.com", "cy@example.com"}, {}, true, {"bo@example.com"})});
        fixture.services.release(0);
        QCOMPARE(fixture.column(fixture.panel->members(), "levelIndex"), (QStringList{"1", "0"}));
        QCOMPARE(changes.size(), 1);
    }

    // The button's text does not tell whether a request goes out: a reader sees "Request
    // credentials" just as a member with codes only does, yet only the latter sends one.
    void theMembersRequestFollowsTheRecord_data()
    {
        QTest::addColumn<bool>("canView");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<bool>("ownersLists"); // the member's copy carries the owner's members and requests

        QTest::newRow("codes only") << false << false << "Tokens only"
                                    << "Request credentials" << true << false;
        QTest::newRow("asked") << false << true << "Tokens only"
                               << "Awaiting owner approval" << false << false;
        QTest::newRow("reader") << true << false << "Tokens + credentials"
                                << "Request credentials" << false << false;
        QTest::newRow("reader, with the owner's lists") << true << false << "Tokens + credentials"
                                                        << "Request credentials" << false << true;
    }

    void theMembersRequestFollowsTheRecord()
    {
        QFETCH(bool, canView);
        QFETCH(bool, requested);
        QFETCH(QString, level);
        QFETCH(QString, button);
        QFETCH(bool, sends);
        QFETCH(bool, ownersLists);
        QJsonObject record = sharedAccount("a", "GitHub", canView, requested);
        if (ownersLists) {
            // These lists are put into a member's record on purpose; the panel has to leave both
            // of its models empty all the same.
            record.insert("members", QJsonArray{"me@example.com", "cy@example.com"});
            record.insert("credentialMembers", QJsonArray{"cy@example.com"});
            record.insert("credentialRequests", QJsonArray{"me@example.com"});
        }
        PanelFixture fixture(record);
        QVERIFY(fixture.panel->memberView());
        // Who else has the account, and who asked for its credentials, are the owner's to see.
        QCOMPARE(fixture.panel->members()->rowCount(), 0);
        QCOMPARE(fixture.panel->requests()->rowCount(), 0);
        QCOMPARE(fixture.panel->ownerLine(), QStringLiteral("Owner: owner@example.com"));
        QCOMPARE(fixture.panel->memberLevel(), level);
        QCOMPARE(fixture.panel->requestButtonText(), button);

        const int requestsBefore = static_cast<int>(fixture.services.requests.size());
        fixture.panel->requestCredentials();
        // Compared as greater and not as one more, since a success also reloads the list. The
        // first new request sits at index `requestsBefore`: with two sent before, it is number 2
        // counting from 0.
        QCOMPARE(fixture.services.requests.size() > requestsBefore, sends);
        if (sends) {
            QCOMPARE(fixture.services.requests[requestsBefore].path, QStringLiteral("/accounts/a/credential-requests"));
            // The request has no body at all, which is not the same as an empty JSON object.
            QCOMPARE(fixture.services.requests[requestsBefore].body, std::nullopt);
            QCOMPARE(fixture.state->toast()->text(), QStringLiteral("Credential request sent to the owner"));
        }
        // A member changes nobody's access.
        fixture.panel->revoke("owner@example.com");
        fixture.panel->changeLevel("owner@example.com", 0);
        QVERIFY(!fixture.services.requests.last().path.contains("grants"));
    }

    // The revoke is still out when the panel is destroyed. Its reply must find nothing left to
    // run, so neither the notice nor the reload may come.
    void aPanelGoneMidActionDoesNothingMore()
    {
        PanelFixture fixture(ownAccount("a", "GitHub", {"bo@example.com"}));
        fixture.services.heldPaths = {grants};
        fixture.panel->revoke("bo@example.com");
        // Counted after the revoke was sent and before its reply, so a reload set off by the reply
        // would show.
        const int reloads = fixture.reloads();
        fixture.panel.reset();

        fixture.services.release(0);
        QCOMPARE(fixture.state->toast()->text(), QString());
        QCOMPARE(fixture.reloads(), reloads);
    }

    void anAccountGoneFromTheListLeavesNothingToDo()
    {
        PanelFixture fixture(ownAccount("a", "GitHub", {"bo@example.com"}));
        QVERIFY(fixture.panel->available());
        QCOMPARE(fixture.panel->ownerLine(), QStringLiteral("Owner: You"));
        // The next load brings an empty list. The panel still has its id but no longer finds a
        // record for it, so it empties its members and ignores actions.
        fixture.answerAccounts({});
        fixture.state->refresh();
        QVERIFY(!fixture.panel->available());
        QCOMPARE(fixture.panel->members()->rowCount(), 0);
        const int requestsBefore = static_cast<int>(fixture.services.requests.size());
        fixture.panel->revoke("bo@example.com");
        QCOMPARE(fixture.services.requests.size(), requestsBefore);
    }
};

// Nothing is drawn and the panel is called directly, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestAccessPanel)
#include "tst_accesspanel.moc"
