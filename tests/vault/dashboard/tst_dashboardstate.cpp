// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard's state on a fake API and a hand-moved clock: the loads and their guards, the code fallback,
// the 30-second cycle, the 401 rule, copying, the toast, dialogs, sign-out and the removal of an account.

#include "dashboardfixture.h"
#include "vault/accounts/accountspage.h"

#include <QSignalSpy>
#include <QTest>

using namespace testsupport;
using vault::DashboardState;
using vault::Navigation;
using Kind = Navigation::DialogKind;

Q_DECLARE_METATYPE(core::Result<QJsonValue>)
Q_DECLARE_METATYPE(Navigation::DialogKind)

namespace {

const QString expiredToast = QStringLiteral("This code expired. Wait for the next code.");
const QString couldNotCopy = QStringLiteral("Could not copy. You can select the code manually.");

QJsonArray listOf(std::initializer_list<QJsonObject> entries)
{
    QJsonArray list;
    for (const QJsonObject &entry : entries)
        list.append(entry);
    return list;
}

QJsonObject codeReply(const QString &code, qint64 expiresAt)
{
    return {{"code", code}, {"expiresAt", expiresAt}};
}

} // namespace

class TestDashboardState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openingReadsTheClock_data()
    {
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("secondsRemaining");
        QTest::addColumn<int>("loads");
        // At a full half-minute the opening load and the change to 30 both load.
        QTest::addRow("second 0") << 0 << 30 << 2;
        QTest::addRow("second 10") << 10 << 20 << 1;
        QTest::addRow("second 29") << 29 << 1 << 1;
        QTest::addRow("second 30") << 30 << 30 << 2;
        QTest::addRow("second 59") << 59 << 1 << 1;
    }

    void openingReadsTheClock()
    {
        QFETCH(int, second);
        QFETCH(int, secondsRemaining);
        QFETCH(int, loads);
        DashboardFixture dashboard(atSecond(second));
        dashboard.open();
        QCOMPARE(dashboard.state->secondsRemaining(), secondsRemaining);
        QCOMPARE(dashboard.services.countOf(accountList), loads);
        QCOMPARE(dashboard.services.countOf(eventList), loads);
        QCOMPARE(dashboard.services.requests.first().uid, QStringLiteral("uid-1"));
    }

    void reloadsWhenTheCountdownReturnsToThirty()
    {
        DashboardFixture dashboard(atSecond(28));
        dashboard.open();
        QSignalSpy changes(dashboard.state.get(), &DashboardState::secondsRemainingChanged);

        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.state->secondsRemaining(), 1);
        QCOMPARE(dashboard.services.countOf(accountList), 1);
        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.state->secondsRemaining(), 30);
        QCOMPARE(dashboard.services.countOf(accountList), 2);
        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.state->secondsRemaining(), 29);
        QCOMPARE(dashboard.services.countOf(accountList), 2);
        QCOMPARE(changes.size(), 3);
    }

    void aLateTickThatSkipsThirtyStartsNoLoad()
    {
        DashboardFixture dashboard(atSecond(29));
        dashboard.open();
        // The event loop was held up: the tick due at second 30 comes at second 31.
        dashboard.clock.jump(2000);
        dashboard.clock.advance(0);
        QCOMPARE(dashboard.state->secondsRemaining(), 29);
        QCOMPARE(dashboard.services.countOf(accountList), 1);
    }

    // Each tick comes late, but within its second: the countdown still steps through every value and every
    // return to 30 reloads, for as long as the dashboard stays open.
    void lateTicksMissNoSecond_data()
    {
        QTest::addColumn<int>("lateness");
        QTest::addRow("1 ms") << 1;
        QTest::addRow("40 ms") << 40;
        QTest::addRow("half a second") << 500;
        QTest::addRow("999 ms") << 999;
    }
    void lateTicksMissNoSecond()
    {
        QFETCH(int, lateness);
        DashboardFixture dashboard(atSecond(10));
        dashboard.clock.setLateness(lateness);
        dashboard.open();
        int previous = dashboard.state->secondsRemaining();
        QStringList skips;
        connect(dashboard.state.get(), &DashboardState::secondsRemainingChanged, this, [&] {
            const int now = dashboard.state->secondsRemaining();
            if (now != (previous == 1 ? 30 : previous - 1))
                skips << QStringLiteral("%1 to %2").arg(previous).arg(now);
            previous = now;
        });

        dashboard.clock.advance(10 * 60'000);
        QCOMPARE(skips, QStringList());
        // The opening load and one for each of the twenty half-minutes that passed.
        QCOMPARE(dashboard.services.countOf(accountList), 21);
    }

    void focusReloadsEvenOnTheMark()
    {
        DashboardFixture dashboard(atSecond(29));
        dashboard.open();
        dashboard.clock.advance(1000);
        dashboard.state->windowGainedFocus();
        QCOMPARE(dashboard.services.countOf(accountList), 3);
    }

    void onlyTheNewestLoadWrites_data()
    {
        QTest::addColumn<bool>("newestSettlesFirst");
        QTest::addRow("newest settles first") << true;
        QTest::addRow("oldest settles first") << false;
    }

    void onlyTheNewestLoadWrites()
    {
        QFETCH(bool, newestSettlesFirst);
        DashboardFixture dashboard;
        dashboard.services.hold = true;
        dashboard.open();                     // held: 0 accounts, 1 events
        dashboard.state->windowGainedFocus(); // held: 2 accounts, 3 events
        QCOMPARE(dashboard.services.heldCount(), 4);

        const QJsonArray older = listOf({accountJson("old", "Old", "111111", minuteStart + 60'000)});
        const QJsonArray newer = listOf({accountJson("new", "New", "222222", minuteStart + 60'000)});
        const auto settleOlder = [&] {
            dashboard.services.release(0, QJsonValue(older));
            dashboard.services.release(1, refusal(500, "Old events failed."));
        };
        const auto settleNewer = [&] {
            dashboard.services.release(2, QJsonValue(newer));
            dashboard.services.release(3);
        };

        if (newestSettlesFirst) {
            settleNewer();
            QVERIFY(!dashboard.state->loading());
            settleOlder();
        } else {
            settleOlder();
            QVERIFY(dashboard.state->loading());
            QVERIFY(dashboard.state->accounts().isEmpty());
            settleNewer();
        }
        QCOMPARE(dashboard.accountIds(), QStringList{"new"});
        QCOMPARE(dashboard.state->eventsError(), QString());
        QVERIFY(!dashboard.state->loading());
    }

    void aLoadThatEndsAfterTheSessionChangesNothing()
    {
        DashboardFixture dashboard;
        dashboard.services.hold = true;
        dashboard.open();
        dashboard.state->switchAccount();
        QCOMPARE(dashboard.exits, 1);
        QCOMPARE(dashboard.services.identitySignOuts, 1);
        QVERIFY(!dashboard.state->hasSession());

        QSignalSpy accounts(dashboard.state.get(), &DashboardState::accountsChanged);
        dashboard.services.release(0, QJsonValue(listOf({accountJson("a", "A", "111111", minuteStart + 60'000)})));
        dashboard.services.release(1);
        QCOMPARE(accounts.size(), 0);
        QVERIFY(dashboard.state->loading());
        // Switching account tells the vault server nothing.
        QCOMPARE(dashboard.services.requests.size(), 2);
        dashboard.clock.advance(60'000);
        QCOMPARE(dashboard.services.requests.size(), 2);
    }

    void missingCodesComeFromTheirOwnRequests_data()
    {
        QTest::addColumn<core::Result<QJsonValue>>("codeAnswer");
        QTest::addColumn<QStringList>("expectedCodes");
        QTest::addColumn<bool>("codeErrors");
        QTest::addColumn<bool>("sessionEnds");
        QTest::addRow("codes found") << core::Result<QJsonValue>(codeReply("222222", minuteStart + 60'000))
                                     << QStringList{"111111", "222222", "222222"} << false << false;
        QTest::addRow("server error") << refusal(500) << QStringList{"111111", "", ""} << true << false;
        QTest::addRow("signed out") << refusal(401) << QStringList{} << false << true;
    }

    void missingCodesComeFromTheirOwnRequests()
    {
        QFETCH(core::Result<QJsonValue>, codeAnswer);
        QFETCH(QStringList, expectedCodes);
        QFETCH(bool, codeErrors);
        QFETCH(bool, sessionEnds);
        DashboardFixture dashboard;
        dashboard.services.hold = true;
        dashboard.open();
        dashboard.services.release(
            0, QJsonValue(listOf({
                   accountJson("a", "A", "111111", minuteStart + 60'000), accountJson("b", "B"), // neither member
                   accountJson("c", "C", "999999", std::nullopt),                                // a code, no expiry
               })));
        dashboard.services.release(1);

        // Both code requests are out before either answers; the entry with its code needs none.
        QCOMPARE(dashboard.services.heldCount(), 4);
        QCOMPARE(dashboard.services.requests[2].path, "/accounts/b/code");
        QCOMPARE(dashboard.services.requests[3].path, "/accounts/c/code");
        QVERIFY(dashboard.state->loading());
        dashboard.services.release(3, codeAnswer);
        dashboard.services.release(2, codeAnswer);

        QVERIFY(!dashboard.state->loading() || sessionEnds);
        QCOMPARE(dashboard.exits, sessionEnds ? 1 : 0);
        QCOMPARE(dashboard.state->hasSession(), !sessionEnds);
        QCOMPARE(dashboard.state->accountsError(), QString());

        QStringList codes;
        for (const api::VaultAccount &account : dashboard.state->accounts()) {
            codes.append(account.code.value_or(QString()));
            if (account.id != "a") {
                QCOMPARE(account.codeError.isEmpty(), !codeErrors);
                if (codeErrors)
                    QCOMPARE(account.expiresAt, 0);
            }
        }
        QCOMPARE(codes, expectedCodes);
        if (!sessionEnds)
            QCOMPARE(dashboard.accountIds(), (QStringList{"a", "b", "c"}));
    }

    void codeRequestsGoAFewAtATime()
    {
        DashboardFixture dashboard;
        dashboard.services.hold = true;
        dashboard.open();
        QJsonArray list;
        for (int index = 0; index < 30; ++index)
            list.append(accountJson(QString::number(index), QStringLiteral("Service %1").arg(index)));
        dashboard.services.release(0, QJsonValue(list));
        dashboard.services.release(1);

        // A dozen out at first; each answer lets the next go, until every account has asked for its code.
        QCOMPARE(dashboard.services.heldCount(), 2 + 12);
        for (int index = 2; index < dashboard.services.heldCount(); ++index)
            dashboard.services.release(index, QJsonValue(codeReply("222222", minuteStart + 60'000)));
        QCOMPARE(dashboard.services.heldCount(), 2 + 30);
        QVERIFY(!dashboard.state->loading());
        QCOMPARE(dashboard.state->accounts().size(), 30);
        for (const api::VaultAccount &account : dashboard.state->accounts())
            QCOMPARE(account.code, std::optional<QString>(QStringLiteral("222222")));
    }

    // A code answer that is slow to come holds back only itself: every other answer still lets the next request
    // go, and the slow one's account gets its code in its place in the list.
    void aSlowCodeAnswerHoldsBackNoOtherRequest()
    {
        DashboardFixture dashboard;
        dashboard.services.hold = true;
        dashboard.open();
        QJsonArray list;
        for (int index = 0; index < 30; ++index)
            list.append(accountJson(QString::number(index), QStringLiteral("Service %1").arg(index)));
        dashboard.services.release(0, QJsonValue(list));
        dashboard.services.release(1);
        QCOMPARE(dashboard.services.heldCount(), 2 + 12);

        // The first code request stays unanswered while the others are answered, and their followers too.
        const int slow = 2;
        for (int index = slow + 1; index < dashboard.services.heldCount(); ++index)
            dashboard.services.release(index, QJsonValue(codeReply("222222", minuteStart + 60'000)));
        QCOMPARE(dashboard.services.heldCount(), 2 + 30);
        QVERIFY(dashboard.state->loading());
        dashboard.services.release(slow, QJsonValue(codeReply("333333", minuteStart + 60'000)));
        QVERIFY(!dashboard.state->loading());

        QStringList codes;
        for (const api::VaultAccount &account : dashboard.state->accounts())
            codes.append(account.code.value_or(QString()));
        QStringList expected(30, QStringLiteral("222222"));
        expected[0] = QStringLiteral("333333");
        QCOMPARE(codes, expected);
    }

    // Every half-minute starts a load while the older ones still ask for codes: the older ones stop asking, so
    // three periods cost what the newest load needs, plus what was already out when it started.
    void supersededLoadsStopAskingForCodes()
    {
        constexpr int accounts = 100;
        constexpr int outAtOnce = 12;
        DashboardFixture dashboard(atSecond(10));
        QJsonArray list;
        for (int index = 0; index < accounts; ++index)
            list.append(accountJson(QString::number(index), QStringLiteral("Service %1").arg(index)));
        dashboard.answerAccounts(list);
        dashboard.services.hold = true;
        dashboard.open();
        // A slow server: each round answers what was asked before it began.
        int answered = 0;
        const auto answerOneRound = [&] {
            const int asked = dashboard.services.heldCount();
            for (; answered < asked; ++answered)
                dashboard.services.release(answered);
        };
        answerOneRound();
        for (int period = 0; period < 3; ++period) {
            dashboard.clock.advance(30'000);
            answerOneRound();
        }
        while (answered < dashboard.services.heldCount())
            answerOneRound();
        QVERIFY(!dashboard.state->loading());

        int codeRequests = 0;
        for (const auto &request : dashboard.services.requests)
            codeRequests += request.path.endsWith(QLatin1String("/code")) ? 1 : 0;
        QVERIFY2(codeRequests <= accounts + 3 * outAtOnce, qPrintable(QString::number(codeRequests)));
        QCOMPARE(dashboard.state->accounts().size(), accounts);
    }

    void failedLoadsKeepWhatWasThere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("accountsError");
        QTest::addColumn<QString>("eventsError");
        QTest::addRow("accounts, with the server's words") << accountList << "The vault is asleep."
                                                           << "The vault is asleep."
                                                           << "";
        QTest::addRow("accounts, without a message") << accountList << ""
                                                     << "Unable to load accounts."
                                                     << "";
        QTest::addRow("events, with the server's words") << eventList << "No log."
                                                         << ""
                                                         << "No log.";
        QTest::addRow("events, without a message") << eventList << ""
                                                   << ""
                                                   << "Unable to load activity.";
    }

    void failedLoadsKeepWhatWasThere()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        QFETCH(QString, accountsError);
        QFETCH(QString, eventsError);
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000)}));
        dashboard.services.answers.insert(
            eventList, QJsonValue(QJsonArray{QJsonObject{{"id", "e1"}, {"action", "Added"}, {"created", 1}}}));
        dashboard.open();

        dashboard.services.answers.insert(path, refusal(503, message));
        dashboard.state->refresh();
        QCOMPARE(dashboard.state->accountsError(), accountsError);
        QCOMPARE(dashboard.state->eventsError(), eventsError);
        QCOMPARE(dashboard.accountIds(), QStringList{"a"});
        QCOMPARE(dashboard.state->events().size(), 1);
        QVERIFY(!dashboard.state->loading());

        // The next good load clears the error again.
        dashboard.services.answers.remove(path);
        dashboard.state->refresh();
        QCOMPARE(dashboard.state->accountsError(), QString());
        QCOMPARE(dashboard.state->eventsError(), QString());
    }

    void unauthorisedAnswersEndTheSession_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ends");
        QTest::addRow("401 on a vault request") << "/accounts/a/copied" << 401 << true;
        QTest::addRow("403 on a vault request") << "/accounts/a/copied" << 403 << false;
        QTest::addRow("401 on sign-out") << "/auth/logout" << 401 << false;
        QTest::addRow("401 on the session request") << "/auth/me" << 401 << false;
        QTest::addRow("401 on a path that only looks like /auth") << "/authors" << 401 << true;
    }

    void unauthorisedAnswersEndTheSession()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, ends);
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000)}));
        dashboard.open();
        const core::AppError refused{"Sign in again.", status, QStringLiteral("refused")};
        dashboard.services.answers.insert(path, tl::unexpected(refused));

        const auto result = QCoro::waitFor(dashboard.state->vaultRequest(path));
        QVERIFY(!result);
        QCOMPARE(result.error(), refused);
        QCOMPARE(dashboard.exits, ends ? 1 : 0);
        QCOMPARE(dashboard.state->hasSession(), !ends);
        QCOMPARE(dashboard.state->accounts().isEmpty(), ends);
    }

    void aRefusalForAnEndedSessionChangesNothing()
    {
        DashboardFixture dashboard;
        dashboard.open();
        dashboard.services.hold = true;
        auto request = dashboard.state->vaultRequest("/accounts/a/copied");
        dashboard.state->switchAccount();
        dashboard.services.release(0, refusal(401));
        const auto result = QCoro::waitFor(std::move(request));
        QCOMPARE(result.error().status, 401);
        QCOMPARE(dashboard.exits, 1);
        // Once closed, nothing more is sent.
        QCOMPARE(QCoro::waitFor(dashboard.state->vaultRequest("/events")).error().status, 401);
        QCOMPARE(dashboard.services.heldCount(), 1);
    }

    void copyCode_data()
    {
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<bool>("clipboardFails");
        QTest::addColumn<core::Result<QJsonValue>>("report");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<int>("reports");
        const core::Result<QJsonValue> reported = QJsonValue(QJsonObject());
        QTest::addRow("copied") << qint64(5000) << false << reported << "Code copied"
                                << "123456"
                                << "a" << 1;
        QTest::addRow("expires this millisecond") << qint64(0) << false << reported << expiredToast << ""
                                                  << "" << 0;
        QTest::addRow("expired") << qint64(-1) << false << reported << expiredToast << ""
                                 << "" << 0;
        QTest::addRow("clipboard refuses") << qint64(5000) << true << reported << couldNotCopy << ""
                                           << "" << 0;
        QTest::addRow("report fails") << qint64(5000) << false << refusal(500) << couldNotCopy << "123456"
                                      << "a" << 1;
    }

    void copyCode()
    {
        QFETCH(qint64, expiresIn);
        QFETCH(bool, clipboardFails);
        QFETCH(core::Result<QJsonValue>, report);
        QFETCH(QString, toast);
        QFETCH(QString, clipboard);
        QFETCH(QString, marker);
        QFETCH(int, reports);
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "123456", atSecond(10) + expiresIn)}));
        dashboard.services.answers.insert("/accounts/a/copied", report);
        dashboard.services.clipboardFails = clipboardFails;
        dashboard.open();

        dashboard.state->copyCodeOf("a");
        QCOMPARE(dashboard.state->toast()->text(), toast);
        QCOMPARE(dashboard.services.clipboard, clipboard);
        QCOMPARE(dashboard.state->copiedAccount(), marker);
        QCOMPARE(dashboard.services.countOf("/accounts/a/copied"), reports);
        if (reports > 0)
            QCOMPARE(dashboard.services.requests.last().method, api::HttpMethod::Post);
    }

    void theCopiedMarkerClearsAfterTheFirstCopy()
    {
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000),
                                         accountJson("b", "B", "222222", minuteStart + 60'000)}));
        dashboard.open();

        dashboard.state->copyCodeOf("a");
        dashboard.clock.advance(1000);
        dashboard.state->copyCodeOf("b");
        QCOMPARE(dashboard.state->copiedAccount(), "b");
        dashboard.clock.advance(799);
        QCOMPARE(dashboard.state->copiedAccount(), "b");
        dashboard.clock.advance(1);
        QCOMPARE(dashboard.state->copiedAccount(), QString());
        QCOMPARE(dashboard.services.clipboard, "222222");
    }

    void theToastLastsFromItsLastChange()
    {
        DashboardFixture dashboard;
        dashboard.open();
        QSignalSpy changes(dashboard.state->toast(), &vault::Toast::textChanged);

        dashboard.state->toast()->show("Saved");
        dashboard.clock.advance(2000);
        dashboard.state->toast()->show("Saved"); // the same text does not extend it
        dashboard.clock.advance(1499);
        QCOMPARE(dashboard.state->toast()->text(), "Saved");
        dashboard.clock.advance(1);
        QCOMPARE(dashboard.state->toast()->text(), QString());

        dashboard.state->toast()->show("One");
        dashboard.clock.advance(3000);
        dashboard.state->toast()->show("Two"); // a new text starts a new 3.5 s
        dashboard.clock.advance(3000);
        QCOMPARE(dashboard.state->toast()->text(), "Two");
        dashboard.clock.advance(500);
        QCOMPARE(dashboard.state->toast()->text(), QString());
        QCOMPARE(changes.size(), 5);
    }

    void signOutEndsTheSessionWhateverTheServerSays_data()
    {
        QTest::addColumn<core::Result<QJsonValue>>("answer");
        QTest::addRow("accepted") << core::Result<QJsonValue>(QJsonObject());
        QTest::addRow("server error") << refusal(500);
        QTest::addRow("already signed out") << refusal(401);
    }

    void signOutEndsTheSessionWhateverTheServerSays()
    {
        QFETCH(core::Result<QJsonValue>, answer);
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000)}));
        dashboard.services.answers.insert("/auth/logout", answer);
        dashboard.open();

        QCoro::waitFor(dashboard.state->signOut());
        QCOMPARE(dashboard.services.countOf("/auth/logout"), 1);
        QCOMPARE(dashboard.services.requests.last().method, api::HttpMethod::Post);
        QCOMPARE(dashboard.services.identitySignOuts, 1);
        QCOMPARE(dashboard.exits, 1);
        QVERIFY(!dashboard.state->hasSession());
        // The one-second tick has stopped with the session.
        const auto sent = dashboard.services.requests.size();
        dashboard.clock.advance(60'000);
        QCOMPARE(dashboard.services.requests.size(), sent);
    }

    // A logout that never ends does not hold the person in the dashboard: it closes a short while after the
    // request went out.
    void signOutDoesNotWaitLongForTheServer()
    {
        DashboardFixture dashboard;
        dashboard.services.heldPaths.append("/auth/logout");
        dashboard.open();

        dashboard.state->signOutNow();
        QCOMPARE(dashboard.services.countOf("/auth/logout"), 1);
        QCOMPARE(dashboard.exits, 0);
        dashboard.clock.advance(3'000);
        QCOMPARE(dashboard.services.identitySignOuts, 1);
        QCOMPARE(dashboard.exits, 1);
        QVERIFY(!dashboard.state->hasSession());

        // The late answer changes nothing more.
        dashboard.services.release(dashboard.services.heldCount() - 1);
        QCOMPARE(dashboard.services.identitySignOuts, 1);
        QCOMPARE(dashboard.exits, 1);
    }

    void dialogs_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::addRow("add") << Kind::Add << ""
                             << "Add an authenticator."
                             << "key";
        QTest::addRow("remove") << Kind::Remove << "a"
                                << "Remove account?"
                                << "people";
        QTest::addRow("share") << Kind::Share << "a"
                               << "Share GitHub access"
                               << "people";
        QTest::addRow("manage") << Kind::Manage << "a"
                                << "GitHub account"
                                << "people";
        QTest::addRow("manage, account gone") << Kind::Manage << "gone"
                                              << " account"
                                              << "people";
        QTest::addRow("account deletion") << Kind::AccountDeletion << ""
                                          << "Delete your account?"
                                          << "bin";
        QTest::addRow("security") << Kind::Security << ""
                                  << "Built around your trust."
                                  << "people";
        QTest::addRow("help") << Kind::Help << ""
                              << "Your access, together."
                              << "people";
        QTest::addRow("workspace") << Kind::Workspace << ""
                                   << "Your workspace"
                                   << "people";
    }

    void dialogs()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, accountId);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "GitHub", "111111", minuteStart + 60'000)}));
        dashboard.open();
        dashboard.state->navigation()->setDialogError("Left over.");

        dashboard.state->navigation()->openDialog(kind, accountId);
        QCOMPARE(dashboard.state->navigation()->dialog(), kind);
        QCOMPARE(dashboard.state->navigation()->dialogTitle(), title);
        QCOMPARE(dashboard.state->navigation()->dialogIcon(), icon);
        QCOMPARE(dashboard.state->navigation()->dialogError(), QString());
        QCOMPARE(dashboard.state->dialogAccount().has_value(), accountId == "a");

        dashboard.state->navigation()->closeDialog();
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
    }

    void pagesAndTheCredentialsAccount()
    {
        DashboardFixture dashboard;
        dashboard.open();
        QSignalSpy toTop(dashboard.state->navigation(), &Navigation::scrollToTop);
        dashboard.state->navigation()->openDialog(Kind::Manage, "a");

        dashboard.state->navigation()->openCredentialsPage("a");
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Credentials);
        QCOMPARE(dashboard.state->navigation()->pageTitle(), "Manage credentials");
        QCOMPARE(dashboard.state->navigation()->credentialsAccount(), "a");

        dashboard.state->navigation()->showPage(Navigation::Page::Credentials);
        QCOMPARE(dashboard.state->navigation()->credentialsAccount(), QString());
        dashboard.state->navigation()->showPage(Navigation::Page::ActivityLog);
        QCOMPARE(dashboard.state->navigation()->pageSubtitle(), "A clear view of what’s happening in your vault.");
        QCOMPARE(toTop.size(), 4);
    }

    void derivedFiguresFollowTheAccounts()
    {
        DashboardFixture dashboard;
        QJsonObject owned = accountJson("a", "A", "111111", minuteStart + 60'000);
        owned.insert("members", QJsonArray{"bo@example.com", "cy@example.com"});
        owned.insert("credentialRequests", QJsonArray{"bo@example.com"});
        QJsonObject sharedWithMe = accountJson("b", "B", "222222", minuteStart + 60'000);
        sharedWithMe.insert("shared", true);
        sharedWithMe.insert("credentialRequests", QJsonArray{"me@example.com"});
        dashboard.answerAccounts(listOf({owned, sharedWithMe, accountJson("c", "C")}));
        dashboard.open();

        QCOMPARE(dashboard.state->pendingRequestCount(), 1);
        QCOMPARE(dashboard.state->pendingRequestLabel(), "1 pending credential requests");
        QCOMPARE(dashboard.state->sharedAccountCount(), 2);
        QCOMPARE(dashboard.state->peopleWithAccess(), (QStringList{"bo@example.com", "cy@example.com"}));
        QCOMPARE(dashboard.state->avatarInitials(), "JA");
        QVERIFY(dashboard.state->greeting().endsWith(", jane."));
    }

    void greetingFollowsTheLocalHour_data()
    {
        QTest::addColumn<QTime>("before");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addRow("into the afternoon") << QTime(11, 59, 58) << "Good morning, jane."
                                            << "Good afternoon, jane.";
        QTest::addRow("into the evening") << QTime(17, 59, 58) << "Good afternoon, jane."
                                          << "Good evening, jane.";
        QTest::addRow("past midnight") << QTime(23, 59, 58) << "Good evening, jane."
                                       << "Good morning, jane.";
    }
    void greetingFollowsTheLocalHour()
    {
        QFETCH(QTime, before);
        QFETCH(QString, first);
        QFETCH(QString, then);
        DashboardFixture dashboard(QDateTime(QDate(2026, 3, 10), before).toMSecsSinceEpoch() + 500);
        dashboard.open();
        QCOMPARE(dashboard.state->greeting(), first);
        QSignalSpy changed(dashboard.state.get(), &DashboardState::greetingChanged);

        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.state->greeting(), first);
        dashboard.clock.advance(1000);
        QCOMPARE(dashboard.state->greeting(), then);
        // An hour on, a greeting that already fits stays as it is.
        dashboard.clock.advance(60 * 60'000);
        QCOMPARE(dashboard.state->greeting(), then);
        QCOMPARE(changed.size(), 1);
    }

    void removeAnAccount_data()
    {
        QTest::addColumn<core::Result<QJsonValue>>("answer");
        QTest::addColumn<QString>("dialogError");
        QTest::addColumn<bool>("removed");
        QTest::addRow("removed") << core::Result<QJsonValue>(QJsonObject()) << "" << true;
        QTest::addRow("refused") << refusal(404, "Account not found.") << "Account not found." << false;
    }

    void removeAnAccount()
    {
        QFETCH(core::Result<QJsonValue>, answer);
        QFETCH(QString, dialogError);
        QFETCH(bool, removed);
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000),
                                         accountJson("b", "Bank", "222222", minuteStart + 60'000)}));
        dashboard.services.answers.insert("/accounts/b", answer);
        dashboard.open();
        vault::AccountsPage *page = dashboard.accountsPage.get();
        dashboard.state->navigation()->openDialog(Kind::Remove, "b");
        QCOMPARE(page->removeText(),
                 "Remove Bank from Orvane? All shared access will be revoked. This doesn’t turn off "
                 "two-factor authentication on the platform.");
        if (removed)
            dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000)}));

        QCoro::waitFor(page->removeAccount());
        QCOMPARE(dashboard.services.countOf("/accounts/b"), 1);
        QCOMPARE(dashboard.services.requests[dashboard.services.requests.size() - (removed ? 3 : 1)].method,
                 api::HttpMethod::Delete);
        QCOMPARE(dashboard.services.countOf(accountList), removed ? 2 : 1);
        QCOMPARE(dashboard.state->navigation()->dialog(), removed ? Kind::None : Kind::Remove);
        QCOMPARE(dashboard.state->navigation()->dialogError(), dialogError);
        QCOMPARE(dashboard.state->toast()->text(), removed ? QStringLiteral("Account removed") : QString());
        QCOMPARE(dashboard.accountIds(), removed ? QStringList{"a"} : (QStringList{"a", "b"}));
        QVERIFY(!page->removing());
    }

    void aRemovalWhoseAccountIsGoneHasNothingToRemove()
    {
        DashboardFixture dashboard;
        dashboard.answerAccounts(listOf({accountJson("a", "A", "111111", minuteStart + 60'000)}));
        dashboard.open();
        vault::AccountsPage *page = dashboard.accountsPage.get();
        dashboard.state->navigation()->openDialog(Kind::Remove, "a");
        QVERIFY(page->canRemove());

        dashboard.answerAccounts({});
        dashboard.state->refresh();
        QCOMPARE(page->removeText(), QString());
        QVERIFY(!page->canRemove());
        QCoro::waitFor(page->removeAccount());
        QCOMPARE(dashboard.services.countOf("/accounts/a"), 0);
    }
};

QTEST_GUILESS_MAIN(TestDashboardState)
#include "tst_dashboardstate.moc"
