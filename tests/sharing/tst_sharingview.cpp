// SPDX-License-Identifier: GPL-3.0-or-later
// The sharing views' QML on a fake API, worked by accessible names: the Shared access page and its rail, the
// share dialog of an owner and of a member, and the manage dialog.

#include "dashboardwindow.h"
#include "sharingfixture.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QQuickView>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// The sharing tests show the dashboard in a real window over a fake vault whose replies are JSON
// accounts. A test builds its own ViewFixture, works the controls by accessible role and name, and
// reads the outcome from the shown texts, the navigation state and the recorded requests. A canned
// reply has to be in place before the click or refresh() that fetches it, because the views change
// by reloading. Checks right after an asynchronous step use the QTRY macros; those that follow
// rely on the state the wait has established.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::Navigation;
using Kind = Navigation::DialogKind;
using Role = QAccessible::Role;

namespace {

// Adds the window and its driver to the dashboard's state and services. Being members of the
// derived struct, both are destroyed before the state in the base, so the QML never outlives the
// state it shows.
struct ViewFixture : DashboardFixture
{
    std::unique_ptr<QQuickView> view;
    // Optional because a driver needs a window, which exists only after showDashboard(). It stays
    // empty when no window came up, so a test has to check `view` before it calls named() or
    // shows().
    std::optional<UiDriver> ui;

    // The accounts are answered before open(), so the first load already finds them and the window
    // starts on a filled vault.
    explicit ViewFixture(const QJsonArray &accounts, QSize size = {1440, 960})
    {
        answerAccounts(accounts);
        open();
        view = showDashboard(state.get(), accountsPage.get(), size);
        if (view)
            ui.emplace(view.get());
    }

    // Gives null when no control has that role and name, so a result that may be missing is
    // checked before use.
    QQuickItem *named(Role role, const QString &name) const { return ui->find(role, name); }
    bool shows(Role role, const QString &name) const { return ui->shows(role, name); }
};

// In alphabetical order, which the slices in theSharedAccessPageAndTheRail() depend on: first(4)
// is ann to di, mid(2) is cy to fay, and cy and di are in both.
const QStringList sixPeople{"ann@example.com", "bo@example.com", "cy@example.com",
                            "di@example.com",  "ed@example.com", "fay@example.com"};

} // namespace

class TestSharingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        style::registerFonts();
        // The theme is one shared instance, so setting this once holds for the tests that follow.
        style::Theme::instance()->setReducedMotion(true);
    }

    void theSharedAccessPageAndTheRail()
    {
        // GitHub is shared with ann, bo, cy and di, and bo also asks for its credentials. Notion
        // is shared with cy, di, ed and fay. That makes 4 + 4 - 2 = 6 different people. Figma
        // belongs to someone else, and the request pending there is the user's own.
        ViewFixture dashboard({ownAccount("a", "GitHub", sixPeople.first(4), {"bo@example.com"}),
                               ownAccount("b", "Notion", sixPeople.mid(2)), sharedAccount("c", "Figma", false, true)});
        QVERIFY(dashboard.view);

        // The rail shows the first five of six, each with their number of accounts; the page counts all six.
        QVERIFY(dashboard.shows(Role::Button, "ann, 1 shared account"));
        // cy is a member of both GitHub and Notion, so the two accounts are added up under one
        // entry.
        QVERIFY(dashboard.shows(Role::Button, "cy, 2 shared accounts"));
        QVERIFY(dashboard.shows(Role::Button, "ed, 1 shared account"));
        // fay comes sixth and falls off the end of the rail, although she has access to Notion.
        QVERIFY(!dashboard.shows(Role::Button, "fay, 1 shared account"));

        dashboard.ui->click(dashboard.named(Role::Button, "Manage shared access"));
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::SharedAccess);
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "6 people with access"));
        // Only bo's request on GitHub counts, since the user can decide that one. The user's own
        // request for Figma waits for another owner and is not added.
        QVERIFY(dashboard.shows(Role::StaticText, "1 pending credential request · Review an account below to "
                                                  "approve or decline."));
        QVERIFY(dashboard.shows(Role::StaticText, "1 pending requests"));
        QVERIFY(dashboard.shows(Role::StaticText, "4 people"));
        QVERIFY(dashboard.shows(Role::StaticText, "Request pending"));

        // Control+K has no search to go to here, and leaves the keyboard where it was.
        QQuickItem *review = dashboard.named(Role::Button, "Review requests for GitHub");
        QVERIFY(review);
        // Gives the keyboard a known place first, so the comparison after the shortcut has
        // something definite to hold against.
        review->forceActiveFocus();
        QTest::keyClick(dashboard.view.get(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(dashboard.view->activeFocusItem(), review);

        dashboard.ui->click(review);
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Share);
        QTRY_VERIFY(dashboard.shows(Role::Dialog, "Share GitHub access"));
    }

    void anOwnerSharesChangesAndDecides()
    {
        // The last argument says that no credentials are stored, which is what keeps Approve
        // disabled below. Sam is a member and Lee is the one asking.
        ViewFixture dashboard({ownAccount("a", "GitHub", {"sam@example.com"}, {"lee@example.com"}, false)});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Share, "a");
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "Owner: You"));

        // Without stored credentials: approving waits, declining does not.
        QVERIFY(!dashboard.named(Role::Button, "Approve")->isEnabled());
        QVERIFY(dashboard.named(Role::Button, "Decline")->isEnabled());

        // A refused level change snaps back to the member's level.
        dashboard.services.answers.insert("/accounts/a/grants", refusal(409, "Save credentials first."));
        QQuickItem *level = dashboard.named(Role::ComboBox, "Access for sam@example.com");
        QVERIFY(level);
        level->forceActiveFocus();
        // One step down moves the box from index 0 to index 1 and sends the change at once, with
        // no separate save.
        QTest::keyClick(dashboard.view.get(), Qt::Key_Down);
        QTRY_VERIFY(dashboard.shows(Role::AlertMessage, "Save credentials first."));
        QCOMPARE(level->property("currentIndex").toInt(), 0);
        // The refused change is still the last request, so it did go out with the new level,
        // "both", and the return to index 0 came from the refusal.
        QCOMPARE(dashboard.services.requests.last().json().value("access").toString(), QStringLiteral("both"));

        // The address goes out trimmed and in lower case; the field empties once it worked.
        dashboard.services.answers.remove("/accounts/a/grants");
        QQuickItem *field = dashboard.named(Role::EditableText, "Add a person");
        dashboard.ui->type(field, "Kim@Example.COM ");
        dashboard.ui->click(dashboard.named(Role::Button, "Share read-only access"));
        QTRY_COMPARE(dashboard.state->toast()->text(), QStringLiteral("Tokens-only access saved"));
        // Searched from the end for two reasons: a reload may follow the grant, so it need not be
        // the last request, and the refused change to the same path is also in the list and would
        // be found first from the front.
        const auto grant = std::find_if(dashboard.services.requests.crbegin(), dashboard.services.requests.crend(),
                                        [](const auto &request) { return request.path == "/accounts/a/grants"; });
        // The whole object is compared, so an extra field in the body would fail as well. The
        // read-only button stands for the level "tokens".
        QCOMPARE(grant->json(), (QJsonObject{{"email", "kim@example.com"}, {"access", "tokens"}}));
        QTRY_COMPARE(field->property("text").toString(), QString());
        // A successful grant also clears the message that the earlier refusal left in the dialog.
        QVERIFY(!dashboard.shows(Role::AlertMessage, "Save credentials first."));
    }

    void aMemberAsksForTheCredentials()
    {
        // With neither flag given, the member has no credentials access and no request pending,
        // which is the state that offers "Request credentials".
        ViewFixture dashboard({sharedAccount("c", "Figma")});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Share, "c");
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "Owner: owner@example.com"));
        QVERIFY(dashboard.shows(Role::StaticText, "Tokens only"));
        // Only an owner may add people, so a member's dialog has no such field at all, not merely
        // a disabled one.
        QVERIFY(!dashboard.ui->findAll(Role::EditableText, "Add a person").size());

        // Set before the click, so that the reload after the request already finds it pending. The
        // button's new text comes from this reply.
        dashboard.answerAccounts({sharedAccount("c", "Figma", false, true)});
        dashboard.ui->click(dashboard.named(Role::Button, "Request credentials"));
        QTRY_VERIFY(dashboard.shows(Role::Button, "Awaiting owner approval"));
        // Disabled while the owner decides, so the same request cannot be sent twice.
        QVERIFY(!dashboard.named(Role::Button, "Awaiting owner approval")->isEnabled());

        // The owner approves; the next reload turns the request into the way to the credentials.
        dashboard.answerAccounts({sharedAccount("c", "Figma", true)});
        dashboard.state->refresh();
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "Tokens + credentials"));
        dashboard.ui->click(dashboard.named(Role::Button, "View credentials"));
        // One click does three things: it closes the dialog, changes the page and tells that page
        // which account to open. The three checks need no wait because navigation is immediate.
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Credentials);
        QCOMPARE(dashboard.state->navigation()->credentialsAccount(), QStringLiteral("c"));
    }

    // Four standings towards one account: an owner without and with stored credentials, a member
    // who may read them, and a member who may not. An empty credentialsButton means that no such
    // button is expected.
    void theManageDialogLeadsOn_data()
    {
        QTest::addColumn<QJsonObject>("account");
        QTest::addColumn<QString>("credentialsButton");
        QTest::addColumn<QString>("accessButton");
        QTest::addColumn<bool>("removable");

        QTest::newRow("own, no credentials") << ownAccount("a", "GitHub") << "Add credentials"
                                             << "Manage shared access" << true;
        QTest::newRow("own, credentials") << ownAccount("a", "GitHub", {}, {}, true) << "View credentials"
                                          << "Manage shared access" << true;
        QTest::newRow("reader") << sharedAccount("a", "GitHub", true) << "View credentials"
                                << "View access / request credentials" << false;
        QTest::newRow("member") << sharedAccount("a", "GitHub") << ""
                                << "View access / request credentials" << false;
    }

    void theManageDialogLeadsOn()
    {
        QFETCH(QJsonObject, account);
        QFETCH(QString, credentialsButton);
        QFETCH(QString, accessButton);
        QFETCH(bool, removable);
        // The rows share the id "a" and the name "GitHub", so the same dialog titles fit them all.
        ViewFixture dashboard({account});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Manage, "a");
        QTRY_VERIFY(dashboard.shows(Role::Dialog, "GitHub account"));
        QVERIFY(dashboard.shows(Role::StaticText, "github@example.com"));
        // Either label counts as the button being there. For the plain member the right side is
        // false, so neither may show.
        QCOMPARE(dashboard.shows(Role::Button, "View credentials") || dashboard.shows(Role::Button, "Add credentials"),
                 !credentialsButton.isEmpty());
        QCOMPARE(dashboard.shows(Role::Button, "Remove account"), removable);

        // An owner's row ends at the confirmation question, which is left unanswered, so nothing
        // is removed. The rows without the button go on to the access dialog.
        if (removable) {
            dashboard.ui->click(dashboard.named(Role::Button, "Remove account"));
            QTRY_VERIFY(dashboard.shows(Role::Dialog, "Remove account?"));
            return;
        }
        dashboard.ui->click(dashboard.named(Role::Button, accessButton));
        QTRY_VERIFY(dashboard.shows(Role::Dialog, "Share GitHub access"));
    }

    // The dimmed page behind the dialog shows the vault as it now is: a declined request's notice leaves it
    // while the dialog stays open.
    void thePageBehindADialogFollowsTheState()
    {
        ViewFixture dashboard({ownAccount("a", "GitHub", {"sam@example.com"}, {"lee@example.com"})});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->showPage(Navigation::Page::SharedAccess);
        const QString notice =
            QStringLiteral("1 pending credential request · Review an account below to approve or decline.");
        QTRY_VERIFY(dashboard.shows(Role::StaticText, notice));
        QQuickItem *noticeItem = dashboard.named(Role::StaticText, notice);
        // The notice's left end, which the dialog in the middle leaves uncovered.
        const QRect behind = noticeItem->mapRectToScene(QRectF(QPointF(), QSizeF(200, noticeItem->height()))).toRect();

        dashboard.ui->click(dashboard.named(Role::Button, "Review requests for GitHub"));
        QTRY_VERIFY(dashboard.shows(Role::Dialog, "Share GitHub access"));
        const QList<QQuickItem *> backdrops =
            UiDriver::itemsMadeFrom(dashboard.view->contentItem(), QStringLiteral("controls::BackdropBlur"));
        QCOMPARE(backdrops.size(), 1);
        // The first picture has to wait until the backdrop draws. Taken earlier, it could differ
        // from later ones merely because the backdrop appeared, and the last check would pass
        // without the notice having left.
        QTRY_VERIFY(backdrops.front()->flags().testFlag(QQuickItem::ItemHasContents));
        const QImage before = dashboard.view->grabWindow().copy(behind);

        // The same account without Lee's request, ready for the reload that the decline sets off.
        dashboard.answerAccounts({ownAccount("a", "GitHub", {"sam@example.com"})});
        dashboard.ui->click(dashboard.named(Role::Button, "Decline"));
        QTRY_COMPARE(dashboard.state->toast()->text(), QStringLiteral("Request declined"));
        // Not waited for: by the time the toast appears, the reloaded accounts must already be in
        // the page.
        QVERIFY(!dashboard.shows(Role::StaticText, notice));
        QVERIFY(dashboard.shows(Role::Dialog, "Share GitHub access"));
        // The check above reads the accessible items, this one the pixels behind the dialog. A
        // backdrop that kept its first picture would satisfy the former and fail here, so the
        // window is grabbed again until the strip changes.
        QTRY_VERIFY2(dashboard.view->grabWindow().copy(behind) != before,
                     "the page behind the dialog still shows the notice");
    }

    void aDialogWhoseAccountHasGone()
    {
        ViewFixture dashboard({ownAccount("a", "GitHub", {"sam@example.com"})});
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Share, "a");
        QTRY_VERIFY(dashboard.shows(Role::Button, "Revoke access"));

        // An empty list stands for an account that was deleted or is no longer shared while its
        // dialog is open.
        dashboard.answerAccounts({});
        dashboard.state->refresh();
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "This account is no longer available."));
        // The title still says GitHub although no account of that name is loaded any more, so the
        // dialog must keep the name it was opened with.
        QVERIFY(dashboard.shows(Role::Dialog, "Share GitHub access"));
        QVERIFY(!dashboard.shows(Role::Button, "Revoke access"));
    }
};

QTEST_MAIN(TestSharingView)
#include "tst_sharingview.moc"
