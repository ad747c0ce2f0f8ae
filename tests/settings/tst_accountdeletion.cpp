// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting one's own account over a fake API and identity service: what is sent, what is shown, and when the
// dashboard is left.

#include "dashboardfixture.h"
#include "settings/accountdeletion.h"

#include <QTest>

using namespace testsupport;
using vault::Navigation;
using Kind = Navigation::DialogKind;

namespace {

// Deletion should reach deletePath only. logoutPath is here so that tests can show that no request
// goes to it.
const QString deletePath = QStringLiteral("/auth/account");
const QString logoutPath = QStringLiteral("/auth/logout");

/// @brief A dashboard with the delete-account dialog open and its view model made for that opening.
struct DeletionFixture : DashboardFixture
{
    // Holds a plain pointer to the state in the base class. Members of a derived class are
    // destroyed before its base, so the view model goes first.
    std::unique_ptr<settings::AccountDeletion> deletion;

    // The sign-in kind is set before open(), so the dashboard and the view model both start out
    // with it.
    explicit DeletionFixture(bool passwordSignIn)
    {
        services.passwordSignIn = passwordSignIn;
        open();
        openDeletion();
    }

    // The dialog is opened before the view model is made, because the view model belongs to the
    // opening it was made in. Calling this again replaces the earlier view model.
    void openDeletion()
    {
        state->navigation()->openDialog(Kind::AccountDeletion);
        deletion = std::make_unique<settings::AccountDeletion>();
        deletion->setState(state.get());
    }

    int vaultRequestsTo(const QString &path) const { return services.countOf(path); }
};

} // namespace

// Follows submit() from the typed password to the end of the session. When the account has a
// password, it is checked with the identity service first, and only then is the delete request
// sent. Success signs out of the identity service and leaves the dashboard; failure puts its
// message in the dialog. The fake services answer at once, unless a path is listed in heldPaths;
// then the request waits until the test calls release, which lets a test close or change dialogs
// in between.
class TestAccountDeletion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty "shown" stands for success, and the test picks its final checks by it.
    void outcomes_data()
    {
        QTest::addColumn<bool>("passwordSignIn");
        QTest::addColumn<QString>("reauthenticationError"); // empty: the password is right
        QTest::addColumn<int>("deleteStatus");              // 0: deleted; -1: no answer at all
        QTest::addColumn<QString>("deleteMessage");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("deleteSent");

        QTest::newRow("no password sign-in: deleted at once")
            << false << QString() << 0 << QString() << QString() << true;
        QTest::newRow("right password: deleted") << true << QString() << 0 << QString() << QString() << true;
        // In this row and the next the 0 for deleteStatus has no effect, since the refused
        // password stops the deletion before a request is made.
        QTest::newRow("wrong password: nothing sent")
            << true << QString("The email or password is incorrect.") << 0 << QString()
            << QString("The email or password is incorrect.") << false;
        QTest::newRow("too many attempts: nothing sent")
            << true << QString("Too many attempts. Please try again later.") << 0 << QString()
            << QString("Too many attempts. Please try again later.") << false;
        QTest::newRow("401") << true << QString() << 401 << QString("Invalid or expired token.")
                             << QString("Invalid or expired token.") << true;
        QTest::newRow("403") << false << QString() << 403 << QString("Forbidden.") << QString("Forbidden.") << true;
        QTest::newRow("503") << true << QString() << 503 << QString("Unable to complete this request.")
                             << QString("Unable to complete this request.") << true;
        QTest::newRow("transport failure") << true << QString() << -1 << QString("Unable to reach the vault server.")
                                           << QString("Unable to reach the vault server.") << true;
    }

    void outcomes()
    {
        QFETCH(bool, passwordSignIn);
        QFETCH(QString, reauthenticationError);
        QFETCH(int, deleteStatus);
        QFETCH(QString, deleteMessage);
        QFETCH(QString, shown);
        QFETCH(bool, deleteSent);

        DeletionFixture dashboard(passwordSignIn);
        if (!reauthenticationError.isEmpty())
            dashboard.services.reauthentication = core::fail(reauthenticationError);
        // With 0 no answer is added and the fake's default, a success, applies. A positive number
        // becomes the error's status, so 401 gives optional(401), while -1 gives no status, as
        // when no response arrived.
        if (deleteStatus != 0)
            dashboard.services.answers.insert(
                deletePath,
                tl::unexpected(core::AppError{
                    deleteMessage, deleteStatus > 0 ? std::optional(deleteStatus) : std::nullopt, std::nullopt}));
        QCOMPARE(dashboard.deletion->needsPassword(), passwordSignIn);
        // A needed password must be typed first; without password sign-in there is nothing to type.
        QCOMPARE(dashboard.deletion->canSubmit(), !passwordSignIn);
        if (passwordSignIn) {
            dashboard.deletion->setPassword(QStringLiteral("correct horse"));
            QVERIFY(dashboard.deletion->canSubmit());
        }
        dashboard.state->navigation()->setDialogError(QStringLiteral("An earlier failure."));

        // With no path held, the whole chain has finished when this returns, so the checks can
        // follow without waiting.
        dashboard.deletion->submit();

        // The password must arrive exactly as typed, and once. Without password sign-in the
        // identity service must not be asked at all.
        QCOMPARE(dashboard.services.reauthenticatedWith,
                 passwordSignIn ? QStringList{QStringLiteral("correct horse")} : QStringList());
        QCOMPARE(dashboard.vaultRequestsTo(deletePath), deleteSent ? 1 : 0);
        if (deleteSent)
            QCOMPARE(dashboard.services.requests.last().method, api::HttpMethod::Delete);
        // This holds for success too: the sign-out counted below is on the identity side, and no
        // logout request goes to the API.
        QCOMPARE(dashboard.vaultRequestsTo(logoutPath), 0);
        QVERIFY(!dashboard.state->navigation()->busy());
        // Messages from this dialog go to its own error line, so the toast stays empty in every
        // row.
        QCOMPARE(dashboard.state->toast()->text(), QString());
        if (shown.isEmpty()) {
            QCOMPARE(dashboard.services.identitySignOuts, 1);
            QCOMPARE(dashboard.exits, 1);
            QVERIFY(!dashboard.state->hasSession());
        } else {
            // The failure replaces the earlier one; the dialog and what was typed stay for another try. A 401
            // under "/auth/" does not end the dashboard's session.
            QCOMPARE(dashboard.state->navigation()->dialogError(), shown);
            QCOMPARE(dashboard.state->navigation()->dialog(), Kind::AccountDeletion);
            QCOMPARE(dashboard.deletion->password(), passwordSignIn ? QStringLiteral("correct horse") : QString());
            QCOMPARE(dashboard.services.identitySignOuts, 0);
            QCOMPARE(dashboard.exits, 0);
            QVERIFY(dashboard.state->hasSession());
            // Needs both that busy was cleared and that the password was kept.
            QVERIFY(dashboard.deletion->canSubmit());
        }
    }

    void busyWhileTheRequestIsOut()
    {
        DeletionFixture dashboard(false);
        // Holding the path keeps the request open, so the state between press and answer can be
        // checked.
        dashboard.services.heldPaths.append(deletePath);

        dashboard.deletion->submit();
        QVERIFY(dashboard.state->navigation()->busy());
        QVERIFY(!dashboard.deletion->canSubmit());
        // A second press while busy sends nothing more.
        dashboard.deletion->submit();
        QCOMPARE(dashboard.vaultRequestsTo(deletePath), 1);

        // The second press sent nothing, so the first request is the only one held and has index
        // 0.
        dashboard.services.release(0, refusal(503, QStringLiteral("Unable to complete this request.")));
        QVERIFY(!dashboard.state->navigation()->busy());
        QCOMPARE(dashboard.state->navigation()->dialogError(), QStringLiteral("Unable to complete this request."));
    }

    // Once sent, the deletion belongs to the dashboard and not to the dialog. The code that
    // handles the answer must not rely on the view model, which is destroyed here before the
    // answer comes.
    void closingDoesNotStopTheDeletion()
    {
        DeletionFixture dashboard(true);
        dashboard.services.heldPaths.append(deletePath);
        dashboard.deletion->setPassword(QStringLiteral("secret"));
        dashboard.deletion->submit();

        dashboard.state->navigation()->closeDialog();
        dashboard.deletion.reset(); // the dialog's body goes with it
        // Closing the dialog does not leave the dashboard by itself; that waits for the answer.
        QCOMPARE(dashboard.exits, 0);

        // Without a second argument the held request ends in success.
        dashboard.services.release(0);
        QCOMPARE(dashboard.services.identitySignOuts, 1);
        QCOMPARE(dashboard.exits, 1);
        QVERIFY(!dashboard.state->navigation()->busy());
        QCOMPARE(dashboard.vaultRequestsTo(logoutPath), 0);
    }

    void aLateFailureShowsInNoOtherDialog_data()
    {
        QTest::addColumn<Kind>("openedMeanwhile");
        QTest::addColumn<bool>("bodyKept");

        QTest::newRow("help, body gone") << Kind::Help << false;
        // The old body may outlive its dialog (a closing animation); it still must not write.
        QTest::newRow("help, body kept") << Kind::Help << true;
        // The dialog kind is the same as before, so comparing kinds is not enough to drop the late
        // error; the opening itself has to be told apart.
        QTest::newRow("delete dialog again, old body kept") << Kind::AccountDeletion << true;
    }

    void aLateFailureShowsInNoOtherDialog()
    {
        QFETCH(Kind, openedMeanwhile);
        QFETCH(bool, bodyKept);

        DeletionFixture dashboard(false);
        dashboard.services.heldPaths.append(deletePath);
        dashboard.deletion->submit();
        // Moved out of the fixture so that each row can decide whether the old view model is still
        // alive when the answer arrives.
        auto first = std::move(dashboard.deletion);

        dashboard.state->navigation()->closeDialog();
        if (!bodyKept)
            first.reset();
        // Opens the dialog only, with no new view model, so an error that shows up could come only
        // from the old request.
        dashboard.state->navigation()->openDialog(openedMeanwhile);

        dashboard.services.release(0, refusal(503, QStringLiteral("Unable to complete this request.")));
        QCOMPARE(dashboard.state->navigation()->dialogError(), QString());
        QCOMPARE(dashboard.state->navigation()->dialog(), openedMeanwhile);
        // Busy must be cleared even though the message is dropped, or the dialog now open would
        // stay blocked.
        QVERIFY(!dashboard.state->navigation()->busy());
        QCOMPARE(dashboard.exits, 0);
    }
};

// submit and release finish their work before they return, so no test here has to run an event
// loop.
QTEST_GUILESS_MAIN(TestAccountDeletion)
#include "tst_accountdeletion.moc"
