// SPDX-License-Identifier: GPL-3.0-or-later
// The Manage credentials page and the credentials panel over a dashboard on a fake API: what the page lists and
// shows for the open account, and the panel's load, save, copy and removal with their guards.

#include "dashboardfixture.h"
#include "sharing/credentialspanel.h"
#include "sharing/managecredentialspage.h"

#include <QSignalSpy>
#include <QTest>

using namespace testsupport;
using sharing::CredentialsPanel;
using sharing::ManageCredentialsPage;
using vault::Navigation;

namespace {

// The moment handed to accountJson with every account's code, one minute past minuteStart, so all
// accounts in these tests carry the same value.
const qint64 later = minuteStart + 60'000;
// Kept in one place because the page's refusal has to match this text exactly wherever a blank
// form is saved.
const QString refusedSave = QStringLiteral("Enter a username, password, or notes before saving.");

/// @brief An account of the list, its code included so a reload asks for nothing more.
QJsonObject account(const QString &id, const QString &name, const QJsonObject &flags = {})
{
    QJsonObject entry = accountJson(id, name, QStringLiteral("123456"), later);
    for (auto flag = flags.begin(); flag != flags.end(); ++flag)
        entry.insert(flag.key(), flag.value());
    return entry;
}

// What an account shared with credential access carries. The page shows such an account the
// credentials panel, read-only.
const QJsonObject readable{{"shared", true}, {"canViewCredentials", true}, {"hasCredentials", true}};
// Shared, but without canViewCredentials. The page offers the access panel instead, and the
// credentials panel sends no request for such an account.
const QJsonObject tokensOnly{{"shared", true}};

// The shape of a load's reply, with the three fields nested under "credentials". The body of a
// save is flat, with the same three fields at the top level.
QJsonObject storedReply(const QString &username, const QString &password, const QString &notes)
{
    return {{"credentials", QJsonObject{{"username", username}, {"password", password}, {"notes", notes}}}};
}

QString credentialsPath(const QString &id)
{
    return QStringLiteral("/accounts/%1/credentials").arg(id);
}

// Opens a dashboard on the given accounts and adds ways to hold requests and answer them one at a
// time. Answers are keyed by path alone, so the load, the save and the removal of one account's
// credentials all draw on the same entry; a test that needs them to differ swaps the entry between
// calls or releases each request by hand.
struct CredentialsFixture : DashboardFixture
{
    /// Requests made before answers were held; held requests count from here.
    int heldFrom = 0;

    // The answers have to be in place before open(), which starts the first load. Only account "a"
    // gets stored credentials here; a test that lets a panel load another id has to add that
    // answer itself.
    explicit CredentialsFixture(const QJsonArray &accounts)
    {
        answerAccounts(accounts);
        services.answers.insert(credentialsPath("a"), QJsonValue(storedReply("ann", "pw", "note")));
        open();
    }

    // Setting the account is what starts the first load, provided the account gives access. Unless
    // answers are held, the load has finished by the time this returns. The caller owns the panel
    // and can destroy it early, while a request is still out.
    std::unique_ptr<CredentialsPanel> panelFor(const QString &id)
    {
        auto panel = std::make_unique<CredentialsPanel>();
        panel->setState(state.get());
        panel->setAccountId(id);
        return panel;
    }

    // Call this once per test, before the requests to be held. heldFrom turns a position in the
    // full request list into one in the held list: with 3 requests already made, request 4 is held
    // entry 4 - 3 = 1.
    void holdAnswers()
    {
        services.hold = true;
        heldFrom = static_cast<int>(services.requests.size());
    }

    /// @brief Lets the newest held request to `path` finish with `answer`.
    void release(const QString &path, core::Result<QJsonValue> answer)
    {
        // The search runs from the newest back because a save and the load that follows it use the
        // same path, and the later one is wanted. Released requests keep their place in the list,
        // so a second call for one path needs a newer request to that path.
        for (int index = static_cast<int>(services.requests.size()) - 1; index >= heldFrom; --index) {
            if (services.requests[index].path == path) {
                services.release(index - heldFrom, std::move(answer));
                return;
            }
        }
        // QFAIL returns from this helper only. The test is marked as failed but carries on after
        // the call.
        QFAIL(qPrintable(QStringLiteral("nothing held for ") + path));
    }

    /// @brief Lets the reload's two requests finish with the answers set for them.
    void releaseReload()
    {
        // The answers are looked up now, not when the reload began, so a test can change the
        // account list while the reload is still held.
        release(accountList, services.answers.value(accountList));
        release(eventList, QJsonValue(QJsonArray()));
    }

    // Counts by method as well as path, since loading, saving and removing share one path and
    // countOf would add them together.
    int sent(const QString &path, api::HttpMethod method) const
    {
        return static_cast<int>(
            std::count_if(services.requests.begin(), services.requests.end(),
                          [&](const auto &request) { return request.path == path && request.method == method; }));
    }
};

} // namespace

// Each test builds its own fixture, so no state passes from one to the next. A slot ending in
// _data supplies the rows for the slot of the same name, which runs once per row. A failed
// QCOMPARE or QVERIFY leaves the test function at once, so later lines may rely on earlier checks.
class TestCredentialsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The panel

    void loadsTheDetails_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("username");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("error");
        // The spaces around the password and the line break in the notes must come through the
        // load unchanged. A status of 0 in this table means the request succeeds.
        QTest::addRow("stored") << QJsonValue(storedReply("ann", " pw ", "line\nline")) << 0 << "ann" << true << "";
        // A null "credentials" is a successful load with nothing stored: the form is shown empty
        // and saved() is false, with no error.
        QTest::addRow("none stored") << QJsonValue(QJsonObject{{"credentials", QJsonValue::Null}}) << 0 << "" << false
                                     << "";
        QTest::addRow("refused") << QJsonValue() << 403 << "" << false << "You do not have access.";
        QTest::addRow("gone") << QJsonValue() << 404 << "" << false << "Account not found.";
        QTest::addRow("server fault") << QJsonValue() << 500 << "" << false << "Unable to complete this request.";
    }

    void loadsTheDetails()
    {
        QFETCH(QJsonValue, answer);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QString, username);
        QFETCH(bool, saved);
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        // For a refusal, the error column serves both as the message sent with it and as the text
        // the panel must show.
        dashboard.services.answers.insert(credentialsPath("a"),
                                          status ? refusal(status, error) : core::Result<QJsonValue>(answer));
        auto panel = dashboard.panelFor("a");

        QCOMPARE(panel->username(), username);
        QCOMPARE(panel->saved(), saved);
        QCOMPARE(panel->error(), error);
        QCOMPARE(panel->loading(), false);
        // A failed load hides the form, while an account with nothing stored still gets one to
        // fill in.
        QCOMPARE(panel->loadFailed(), status != 0);
        QCOMPARE(panel->formShown(), status == 0);
        if (status == 0) {
            // Indexing a null QJsonValue gives an undefined value whose toString() is empty, so
            // this also expects empty fields in the "none stored" row.
            QCOMPARE(panel->password(), answer["credentials"]["password"].toString());
            QCOMPARE(panel->notes(), answer["credentials"]["notes"].toString());
            return;
        }
        // Retrying loads again, and a success clears the failure.
        dashboard.services.answers.insert(credentialsPath("a"), QJsonValue(storedReply("ann", "pw", "")));
        panel->retry();
        // One request from the failed load and one from the retry.
        QCOMPARE(dashboard.services.countOf(credentialsPath("a")), 2);
        QCOMPARE(panel->username(), "ann");
        QCOMPARE(panel->error(), "");
        QVERIFY(panel->formShown());
        QVERIFY(panel->saved());
    }

    void onlyTheNewestLoadWrites_data()
    {
        QTest::addColumn<bool>("newerFirst");
        QTest::addRow("newer answers first") << true;
        QTest::addRow("older answers first") << false;
    }

    void onlyTheNewestLoadWrites()
    {
        QFETCH(bool, newerFirst);
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        // Answers are held before the panel exists, so its first load is held entry 0 and the
        // retry is entry 1. A retry is sent even though a load is already running.
        dashboard.holdAnswers();
        auto panel = dashboard.panelFor("a");
        panel->retry();
        QCOMPARE(dashboard.services.heldCount(), 2);

        // Releases by position because both requests have the same path, and the fixture's
        // release(path) would pick the newest each time.
        const auto answer = [&](int index, const QString &name) {
            dashboard.services.release(index, QJsonValue(storedReply(name, "pw", "")));
        };
        // In this order the late "older" reply arrives after the panel is done and must not
        // overwrite "newer".
        if (newerFirst) {
            answer(1, "newer");
            answer(0, "older");
        } else {
            // The outdated reply is dropped entirely: it neither fills the form nor ends the
            // loading state, which belongs to the second request.
            answer(0, "older");
            QVERIFY(panel->loading());
            QCOMPARE(panel->username(), "");
            answer(1, "newer");
        }
        QCOMPARE(panel->username(), "newer");
        QVERIFY(!panel->loading());
    }

    void nothingRunsOnceThePanelOrTheDashboardHasGone_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<bool>("duringSave");
        QTest::addRow("panel, while loading") << "panel" << false;
        QTest::addRow("dashboard, while loading") << "dashboard" << false;
        QTest::addRow("panel, while saving") << "panel" << true;
        QTest::addRow("dashboard, while saving") << "dashboard" << true;
    }

    // A reply may arrive after the panel or the state it was meant for is destroyed. Each row
    // destroys one of them with a single request out, then answers it; the callback must touch
    // neither the lost object nor the survivor.
    void nothingRunsOnceThePanelOrTheDashboardHasGone()
    {
        QFETCH(QString, gone);
        QFETCH(bool, duringSave);
        CredentialsFixture dashboard({account("a", "GitHub")});
        auto panel = dashboard.panelFor("a");
        // Held only after the panel's first load has finished, so the one held request is the save
        // or the retry made below.
        dashboard.holdAnswers();
        if (duringSave) {
            panel->setUsername("ann");
            panel->saveForm();
        } else {
            panel->retry();
        }
        QCOMPARE(dashboard.services.heldCount(), 1);
        // Taken after any typing, so in the saving rows the username to be kept is "ann", and the
        // reply's "late" would show up as a change.
        const QString username = panel->username();
        const bool saved = panel->saved();

        if (gone == "panel")
            panel.reset();
        else
            dashboard.state.reset();
        dashboard.services.release(0, QJsonValue(storedReply("late", "pw", "")));

        // No reload was started and nothing was written.
        QCOMPARE(dashboard.services.heldCount(), 1);
        // Released requests still count as held, so 1 is the original request alone. A save that
        // went on to reload the accounts would raise it.
        if (panel) {
            QCOMPARE(panel->username(), username);
            QCOMPARE(panel->saved(), saved);
        }
        if (dashboard.state)
            QCOMPARE(dashboard.state->toast()->text(), "");
    }

    void reloadsWhenWhatDecidesTheDetailsChanges_data()
    {
        QTest::addColumn<QJsonObject>("changed");
        QTest::addColumn<bool>("reloads");
        const QJsonObject own{{"hasCredentials", true}};
        // The details are loaded again only when the record changes in who may see them or whether
        // they exist: hasCredentials, shared or canViewCredentials. A new code, name, login or
        // member leaves the form alone, so text being typed survives ordinary reloads.
        QTest::addRow("new code") << account("a", "GitHub", own) << false;
        QTest::addRow("renamed, new login, new member")
            << account("a", "GitHub Enterprise",
                       {{"hasCredentials", true}, {"login", "other@example.com"}, {"members", QJsonArray{"bo@x.io"}}})
            << false;
        QTest::addRow("credentials removed elsewhere") << account("a", "GitHub") << true;
        QTest::addRow("now shared with the person") << account("a", "GitHub", readable) << true;
        QTest::addRow("credential access given")
            << account("a", "GitHub", {{"hasCredentials", true}, {"canViewCredentials", true}}) << true;
    }

    void reloadsWhenWhatDecidesTheDetailsChanges()
    {
        QFETCH(QJsonObject, changed);
        QFETCH(bool, reloads);
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        auto panel = dashboard.panelFor("a");
        // The typed name and the visible password show whether a load took place: a fresh load
        // puts "ann" back and masks the password, and without one both stay as they are.
        panel->setUsername("typed, not saved");
        panel->setPasswordShown(true);

        // Every row gets a new code, so the rows that expect no load also prove that a code change
        // by itself is not enough.
        changed.insert("code", "654321");
        dashboard.answerAccounts({changed});
        dashboard.state->refresh();

        // The first load accounts for 1; a second request appears only if the refresh set one off.
        QCOMPARE(dashboard.services.countOf(credentialsPath("a")), reloads ? 2 : 1);
        QCOMPARE(panel->username(), reloads ? "ann" : "typed, not saved");
        QCOMPARE(panel->passwordShown(), !reloads);
    }

    // Without canViewCredentials the panel must not even ask. It keeps watching the record,
    // though, and loads on its own once access appears.
    void aRecordWithoutCredentialAccessAsksForNothing()
    {
        CredentialsFixture dashboard({account("t", "Figma", tokensOnly)});
        auto panel = dashboard.panelFor("t");
        QCOMPARE(dashboard.services.countOf(credentialsPath("t")), 0);

        // The owner approves: the next reload brings access and the details load.
        dashboard.services.answers.insert(credentialsPath("t"), QJsonValue(storedReply("team", "pw", "")));
        dashboard.answerAccounts({account("t", "Figma", readable)});
        dashboard.state->refresh();
        QCOMPARE(dashboard.services.countOf(credentialsPath("t")), 1);
        QCOMPARE(panel->username(), "team");
        QVERIFY(panel->readOnly());
    }

    void savesTheFormAsTyped_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("sent");
        // A username or notes made up only of whitespace count as blank, but any character in the
        // password counts, even one space. So "   " with " \n " is refused, while a password of "
        // " is sent.
        QTest::addRow("empty") << ""
                               << ""
                               << "" << false;
        QTest::addRow("spaces and a line break only") << "   "
                                                      << ""
                                                      << " \n " << false;
        QTest::addRow("a password of one space") << ""
                                                 << " "
                                                 << "" << true;
        QTest::addRow("spaces kept around a username") << "  ann "
                                                       << ""
                                                       << "" << true;
        QTest::addRow("notes only") << ""
                                    << ""
                                    << "\tthe PIN is on paper " << true;
    }

    void savesTheFormAsTyped()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, notes);
        QFETCH(bool, sent);
        CredentialsFixture dashboard({account("a", "GitHub")});
        dashboard.services.answers.insert(credentialsPath("a"),
                                          QJsonValue(QJsonObject{{"credentials", QJsonValue::Null}}));
        auto panel = dashboard.panelFor("a");
        panel->setUsername(username);
        panel->setPassword(password);
        panel->setNotes(notes);
        panel->saveForm();

        // A blank form is refused before any request is made, with an error on the panel and no
        // toast.
        QCOMPARE(dashboard.sent(credentialsPath("a"), api::HttpMethod::Post), sent ? 1 : 0);
        QCOMPARE(panel->error(), sent ? "" : refusedSave);
        // With answers not held, the save and the reload after it are both finished when
        // saveForm() returns.
        QCOMPARE(panel->busy(), false);
        QCOMPARE(dashboard.state->toast()->text(), sent ? "Credentials saved securely" : "");
        if (sent) {
            // The count above has already stopped the test if no POST was sent, so the iterator is
            // valid here. The body must match what was typed, with spaces and tabs untrimmed.
            const auto post = std::find_if(dashboard.services.requests.begin(), dashboard.services.requests.end(),
                                           [](const auto &request) { return request.method == api::HttpMethod::Post; });
            QCOMPARE(post->json(), (QJsonObject{{"username", username}, {"password", password}, {"notes", notes}}));
        }
    }

    // Follows one save through its stages: the POST is out, the POST is answered and the account
    // reload runs, the reload is done and a new load runs, and finally the load is answered. The
    // panel stays busy over the first two, and the toast waits for the end of the second.
    void saveRunsAloneAndNotifiesAfterTheReload()
    {
        CredentialsFixture dashboard({account("a", "GitHub")});
        dashboard.services.answers.insert(credentialsPath("a"),
                                          QJsonValue(QJsonObject{{"credentials", QJsonValue::Null}}));
        auto panel = dashboard.panelFor("a");
        QVERIFY(!panel->removalShown());
        panel->setUsername("ann");
        panel->setPassword("pw");
        panel->setPasswordShown(true);
        dashboard.holdAnswers();

        panel->saveForm();
        QVERIFY(panel->busy());
        QCOMPARE(panel->saveText(), "Please wait…");
        // Copying is blocked by the running save, although a password has been typed.
        QVERIFY(!panel->canCopy());
        // A second press of any action while the save runs is ignored.
        panel->saveForm();
        panel->copyPassword();
        // Only the first POST is out, so the second save was dropped, not queued.
        QCOMPARE(dashboard.services.heldCount(), 1);
        QCOMPARE(dashboard.services.clipboard, "");

        // Set while the save is still held, so that the reload it starts finds an account that now
        // has credentials.
        dashboard.answerAccounts({account("a", "GitHub", {{"hasCredentials", true}})});
        dashboard.services.answers.insert(credentialsPath("a"), QJsonValue(storedReply("ann", "pw", "")));
        dashboard.release(credentialsPath("a"), QJsonValue(QJsonObject()));
        // The save's own reply marks the form as saved and masks the password. The panel remains
        // busy because the reload has yet to finish.
        QVERIFY(panel->saved());
        QVERIFY(!panel->passwordShown());
        QVERIFY(panel->busy());
        QCOMPARE(dashboard.state->toast()->text(), "");

        // The reload brings hasCredentials, which loads the panel afresh; the notice follows the reload.
        dashboard.releaseReload();
        QCOMPARE(dashboard.state->toast()->text(), "Credentials saved securely");
        QVERIFY(!panel->busy());
        QVERIFY(panel->loading());
        // The POST and this load share a path; release() takes the newer one, which is the load.
        dashboard.release(credentialsPath("a"), dashboard.services.answers.value(credentialsPath("a")));
        QCOMPARE(panel->username(), "ann");
        QVERIFY(panel->removalShown());
    }

    void aFailedSaveKeepsTheForm()
    {
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        auto panel = dashboard.panelFor("a");
        panel->setPassword("new password");
        dashboard.holdAnswers();
        panel->saveForm();
        dashboard.release(credentialsPath("a"), refusal(409, "The account changed meanwhile."));

        QCOMPARE(panel->error(), "The account changed meanwhile.");
        QCOMPARE(panel->password(), "new password");
        QVERIFY(!panel->busy());
        // Still only the failed POST: a refused save does not reload the accounts.
        QCOMPARE(dashboard.services.heldCount(), 1);
        // The next action clears the error as it starts.
        dashboard.services.hold = false;
        panel->copyPassword();
        QCOMPARE(panel->error(), "");
    }

    void removesOnlyAfterTheQuestion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addRow("removed") << 0;
        QTest::addRow("refused") << 403;
    }

    void removesOnlyAfterTheQuestion()
    {
        QFETCH(int, status);
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        auto panel = dashboard.panelFor("a");
        QVERIFY(panel->removalShown());
        // Confirming without having asked first does nothing, so no DELETE can go out without the
        // question being open.
        panel->confirmRemoval();
        QCOMPARE(dashboard.sent(credentialsPath("a"), api::HttpMethod::Delete), 0);
        panel->askToRemove();
        panel->cancelRemoval();
        QVERIFY(!panel->confirmingRemoval());

        panel->askToRemove();
        panel->setPasswordShown(true);
        // Swapped after the panel has loaded "ann", so the reload that follows a successful
        // removal finds the account without hasCredentials.
        dashboard.answerAccounts({account("a", "GitHub")});
        // On success the empty object answers the DELETE and also any load that the changed record
        // sets off. It has no "credentials" member, so the form stays empty either way.
        dashboard.services.answers.insert(credentialsPath("a"), status ? refusal(status, "Only the owner can do that.")
                                                                       : QJsonValue(QJsonObject()));
        panel->confirmRemoval();

        QCOMPARE(dashboard.sent(credentialsPath("a"), api::HttpMethod::Delete), 1);
        QVERIFY(!panel->busy());
        if (status) {
            QCOMPARE(panel->error(), "Only the owner can do that.");
            // After a refusal the question stays open and the details stay in place, so the
            // removal can be confirmed again.
            QVERIFY(panel->confirmingRemoval());
            QCOMPARE(panel->username(), "ann");
            QVERIFY(panel->saved());
            QCOMPARE(dashboard.state->toast()->text(), "");
            return;
        }
        // A successful removal clears the whole panel: fields, saved state, question and password
        // display.
        QCOMPARE(panel->username(), "");
        QCOMPARE(panel->password(), "");
        QVERIFY(!panel->saved());
        QVERIFY(!panel->removalShown());
        QVERIFY(!panel->confirmingRemoval());
        QVERIFY(!panel->passwordShown());
        QCOMPARE(dashboard.state->toast()->text(), "Credentials removed");
    }

    void copiesThePassword_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("clipboardFails");
        QTest::addRow("owner") << "a" << false;
        // A reader with credential access may copy the password, although the form is read-only.
        QTest::addRow("reader") << "r" << false;
        QTest::addRow("clipboard unavailable") << "a" << true;
    }

    void copiesThePassword()
    {
        QFETCH(QString, id);
        QFETCH(bool, clipboardFails);
        CredentialsFixture dashboard(
            {account("a", "GitHub", {{"hasCredentials", true}}), account("r", "Figma", readable)});
        // The fixture prepares stored details for "a" only.
        dashboard.services.answers.insert(credentialsPath("r"), QJsonValue(storedReply("team", "pw", "")));
        dashboard.services.clipboardFails = clipboardFails;
        auto panel = dashboard.panelFor(id);
        QVERIFY(panel->canCopy());
        panel->copyPassword();

        // A clipboard failure is reported as an error on the panel and must not produce the
        // "Password copied" toast.
        QCOMPARE(dashboard.services.clipboard, clipboardFails ? "" : "pw");
        QCOMPARE(dashboard.state->toast()->text(), clipboardFails ? "" : "Password copied");
        QCOMPARE(panel->error(), clipboardFails ? "The clipboard is not available." : "");
        QVERIFY(!panel->busy());
    }

    void aReaderOnlyReads()
    {
        CredentialsFixture dashboard({account("r", "Figma", readable)});
        // An empty password leaves nothing to copy, while the username alone is enough for the
        // details to count as saved.
        dashboard.services.answers.insert(credentialsPath("r"), QJsonValue(storedReply("team", "", "")));
        auto panel = dashboard.panelFor("r");
        QVERIFY(panel->readOnly());
        QCOMPARE(panel->introduction(),
                 "These login details are shared with you as read-only. The owner manages access.");
        QVERIFY(!panel->canCopy());
        QVERIFY(panel->saved());
        // Saved details alone do not offer removal; a reader never gets it.
        QVERIFY(!panel->removalShown());

        // Each editing action is tried in turn. The setter is ignored, so the name stays "team",
        // and the last request is still a GET because neither a POST nor a DELETE was sent.
        panel->setUsername("changed");
        panel->saveForm();
        panel->askToRemove();
        panel->confirmRemoval();
        QCOMPARE(panel->username(), "team");
        QCOMPARE(dashboard.services.requests.last().method, api::HttpMethod::Get);
        QVERIFY(!panel->confirmingRemoval());
    }

    void thePasswordIsMaskedWhenTheWindowIsLeft()
    {
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        auto panel = dashboard.panelFor("a");
        QCOMPARE(panel->passwordToggleText(), "Show password");
        panel->togglePassword();
        QVERIFY(panel->passwordShown());
        QCOMPARE(panel->passwordToggleText(), "Hide password");
        panel->hidePassword();
        QVERIFY(!panel->passwordShown());
        QCOMPARE(panel->passwordToggleText(), "Show password");
        // Hiding twice must leave the password masked; it sets the state, whereas togglePassword()
        // flips it.
        panel->hidePassword();
        QVERIFY(!panel->passwordShown());
    }

    void fieldsStopAtTheirLimits_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("kept");
        // 3995 + 4 = 3999 characters, one short of the notes limit of 4000.
        const QString fullNotes = QString(3995, 'n') + "tail";
        QTest::addRow("username typed past 255")
            << QByteArray("username") << "" << QString(300, 'u') << QString(255, 'u');
        // "pw" and 1100 pasted characters make 1102, which is 78 over the limit of 1024, so 1022
        // of the pasted ones are kept.
        QTest::addRow("password pasted past 1024") << QByteArray("password") << "pw"
                                                   << "pw" + QString(1100, 'p') << "pw" + QString(1022, 'p');
        // The edit makes 3995 + 6 + 4 = 4005 characters, 5 too many. They come off the end of the
        // inserted text, not of the field, so "P" stays and "tail" survives.
        QTest::addRow("notes pasted into the middle keep their end")
            << QByteArray("notes") << fullNotes << QString(3995, 'n') + "PASTED" + "tail"
            << QString(3995, 'n') + "P" + "tail";
        // The added "x" is what gets dropped. Cutting the field at its end would instead keep "x"
        // and lose the last of the old notes.
        QTest::addRow("notes at the limit refuse a key")
            << QByteArray("notes") << QString(4000, 'n') << "x" + QString(4000, 'n') << QString(4000, 'n');
        QTest::addRow("four-line notes within the limit") << QByteArray("notes") << ""
                                                          << "a\nb\nc\nd"
                                                          << "a\nb\nc\nd";
    }

    void fieldsStopAtTheirLimits()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, before);
        QFETCH(QString, edited);
        QFETCH(QString, kept);
        CredentialsFixture dashboard({account("a", "GitHub", {{"hasCredentials", true}})});
        auto panel = dashboard.panelFor("a");
        // Going through the property name lets one test body serve all three fields. The earlier
        // text matters because the limit is applied by comparing the edit with what was there.
        panel->setProperty(field, before);
        QCOMPARE(panel->property(field).toString(), before);
        panel->setProperty(field, edited);
        QCOMPARE(panel->property(field).toString(), kept);
    }

    // The page

    void listStatus_data()
    {
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("loadStatus"); ///< -1 still loading, 0 loaded, else the failure's status
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("vaultEmpty");
        QTest::addColumn<QStringList>("cards");
        const QJsonArray two{account("a", "GitHub"), account("b", "Google", readable)};
        QTest::addRow("first load") << QJsonArray() << "" << -1 << "Loading accounts…" << false << QStringList();
        // An empty vault is reported by vaultEmpty() and not by a status text, and a search does
        // not change that. While the first load runs or after it has failed, the vault is not
        // called empty, since nothing is known yet.
        QTest::addRow("empty vault") << QJsonArray() << "" << 0 << "" << true << QStringList();
        QTest::addRow("search on an empty vault") << QJsonArray() << "zzz" << 0 << "" << true << QStringList();
        QTest::addRow("first load failed") << QJsonArray() << "" << 500 << "" << false << QStringList();
        QTest::addRow("all") << two << "" << 0 << "" << false << QStringList{"a", "b"};
        QTest::addRow("across name and login") << two << "GOOGLE GOO" << 0 << "" << false << QStringList{"b"};
        QTest::addRow("no match") << two << "zzz" << 0 << "No credentials match your search." << false << QStringList();
    }

    void listStatus()
    {
        QFETCH(QJsonArray, accounts);
        QFETCH(int, loadStatus);
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(bool, vaultEmpty);
        QFETCH(QStringList, cards);
        // The plain fixture is used because CredentialsFixture opens the dashboard in its
        // constructor, and here the refusal or the hold must be set before the first load starts.
        DashboardFixture dashboard;
        dashboard.answerAccounts(accounts);
        if (loadStatus > 0)
            dashboard.services.answers.insert(accountList, refusal(loadStatus));
        dashboard.services.hold = loadStatus < 0;
        dashboard.open();
        ManageCredentialsPage page;
        page.setState(dashboard.state.get());
        page.setSearchText(search);

        QCOMPARE(page.listStatus(), status);
        QCOMPARE(page.vaultEmpty(), vaultEmpty);
        QStringList ids;
        for (const auto &row : page.cards()->rows())
            ids.append(row.key);
        // Compares the order of the cards as well as which ones are listed.
        QCOMPARE(ids, cards);
    }

    void cardsFollowReloadsWithoutBeingMadeAgain()
    {
        DashboardFixture dashboard;
        dashboard.answerAccounts({account("a", "GitHub"), account("t", "Figma", tokensOnly)});
        dashboard.open();
        ManageCredentialsPage page;
        page.setState(dashboard.state.get());
        // The values of a card are its id, name, login and state text, in that order.
        QCOMPARE(page.cards()->rows().at(1).values,
                 (QVariantList{"t", "Figma", "figma@example.com", "Tokens only · Request credentials"}));
        QSignalSpy inserts(page.cards(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removals(page.cards(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(page.cards(), &QAbstractItemModel::modelReset);
        QSignalSpy changes(page.cards(), &QAbstractItemModel::dataChanged);

        // Only the first account differs from the previous list, so one dataChanged is expected
        // and the second card must stay silent. Any insertion, removal or reset would mean cards
        // were rebuilt.
        dashboard.answerAccounts(
            {account("a", "GitHub", {{"hasCredentials", true}}), account("t", "Figma", tokensOnly)});
        dashboard.state->refresh();
        QCOMPARE(inserts.size() + removals.size() + resets.size(), 0);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(page.cards()->rows().at(0).values.at(3).toString(), "Credentials saved");
    }

    void selectedView_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("loadStatus"); ///< -1 a reload under way, 0 loaded, else the reload's failure
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("credentialsPanel");
        QTest::addColumn<QStringList>("accessPanel");
        QTest::addColumn<QString>("status");
        // The two panel columns are lists holding either the open account's id or nothing, and no
        // row fills both. An account that is missing from the list gets neither, only a status
        // text.
        QTest::addRow("own") << "a" << 0 << "Owner" << QStringList{"a"} << QStringList() << "";
        QTest::addRow("shared, readable") << "r" << 0 << "Read-only" << QStringList{"r"} << QStringList() << "";
        QTest::addRow("shared, codes only") << "t" << 0 << "Read-only" << QStringList() << QStringList{"t"} << "";
        QTest::addRow("missing while loading")
            << "x" << -1 << "" << QStringList() << QStringList() << "Loading account…";
        QTest::addRow("missing after a failed load")
            << "x" << 500 << "" << QStringList() << QStringList() << "Unable to load this account. Use Retry above.";
        QTest::addRow("missing") << "x" << 0 << "" << QStringList() << QStringList()
                                 << "This account is unavailable or you no longer have access.";
    }

    void selectedView()
    {
        QFETCH(QString, id);
        QFETCH(int, loadStatus);
        QFETCH(QString, role);
        QFETCH(QStringList, credentialsPanel);
        QFETCH(QStringList, accessPanel);
        QFETCH(QString, status);
        CredentialsFixture dashboard(
            {account("a", "GitHub"), account("r", "Figma", readable), account("t", "Slack", tokensOnly)});
        ManageCredentialsPage page;
        page.setState(dashboard.state.get());
        page.select(id);
        // The fixture's first load has already succeeded, so these rows test a later reload. For
        // -1 the refusal is never delivered, because the request stays held.
        if (loadStatus != 0) {
            dashboard.services.answers.insert(accountList, refusal(loadStatus));
            dashboard.services.hold = loadStatus < 0;
            dashboard.state->refresh();
        }

        QVERIFY(page.selected());
        QCOMPARE(page.selectedAccountId(), id);
        // An empty role in the table stands for an account that is not in the list. The page still
        // remembers its id as the selection.
        QCOMPARE(page.selectedInList(), !role.isEmpty());
        QCOMPARE(page.selectedRole(), role);
        QCOMPARE(page.credentialsPanelFor(), credentialsPanel);
        QCOMPARE(page.accessPanelFor(), accessPanel);
        QCOMPARE(page.selectedStatus(), status);
    }

    void theOpenAccountFollowsItsRecord()
    {
        CredentialsFixture dashboard({account("t", "Slack", tokensOnly)});
        ManageCredentialsPage page;
        page.setState(dashboard.state.get());
        page.select("t");
        QCOMPARE(page.selectedName(), "Slack");
        QCOMPARE(page.selectedLogin(), "slack@example.com");
        QSignalSpy panels(&page, &ManageCredentialsPage::panelsChanged);

        // A reload that changes nothing keeps the panel; approval swaps the access panel for the credentials.
        dashboard.state->refresh();
        QCOMPARE(panels.size(), 0);
        dashboard.answerAccounts({account("t", "Slack", readable)});
        dashboard.state->refresh();
        // The swap of one panel for the other is announced by a single signal.
        QCOMPARE(panels.size(), 1);
        QCOMPARE(page.credentialsPanelFor(), QStringList{"t"});
        QCOMPARE(page.accessPanelFor(), QStringList());

        // Removed at a reload: no panel, and the reason.
        dashboard.answerAccounts({});
        dashboard.state->refresh();
        QCOMPARE(page.credentialsPanelFor(), QStringList());
        QCOMPARE(page.selectedStatus(), "This account is unavailable or you no longer have access.");
    }

    void pageActions()
    {
        CredentialsFixture dashboard({account("a", "GitHub")});
        ManageCredentialsPage page;
        page.setState(dashboard.state.get());
        QSignalSpy toTop(dashboard.state->navigation(), &Navigation::scrollToTop);

        page.select("a");
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Credentials);
        QCOMPARE(dashboard.state->navigation()->credentialsAccount(), "a");
        page.manageSharing();
        QCOMPARE(dashboard.state->navigation()->dialog(), Navigation::DialogKind::Share);
        QCOMPARE(dashboard.state->navigation()->dialogAccountId(), "a");
        page.showAll();
        QVERIFY(!page.selected());
        QCOMPARE(dashboard.state->navigation()->dialog(), Navigation::DialogKind::None);
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Credentials);
        // Covers select(), manageSharing() and showAll() together; the select() below comes after
        // this count.
        QCOMPARE(toTop.size(), 3);

        page.select("a");
        page.goToAccounts();
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Accounts);
        // Leaving for the accounts page also forgets which account was open on the credentials
        // page.
        QCOMPARE(dashboard.state->navigation()->credentialsAccount(), "");
    }
};

// Runs on a QCoreApplication without a GUI, which is enough because the clipboard is the fixture's
// own. The .moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestCredentialsPanel)
#include "tst_credentialspanel.moc"
