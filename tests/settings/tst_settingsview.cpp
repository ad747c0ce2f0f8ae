// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings page, the help, security, workspace and delete-account dialogs and the rail's two sections, on
// the real QML over a fake API, worked by accessible names.

#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "host/desktophost.h"
#include "recordingopener.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "uidriver.h"

#include <QAccessible>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Each test builds its own dashboard window over fake services, works the controls by role and
// accessible name, then reads back the navigation and toast of the dashboard state, the exits
// counted by the fixture and the requests the services recorded. A canned answer for a path is set
// before the click that sends to it, and a path listed as held gets its reply when the test
// releases it. The desktop host is set for the whole process, so the addresses that links open
// land in one list, emptied before each test.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::Navigation;
using Kind = Navigation::DialogKind;
using Role = QAccessible::Role;

namespace {

// The same text is the key of a canned or held answer and the value compared with recorded
// requests, so it has to match the path exactly as the services record it.
const QString deletePath = QStringLiteral("/auth/account");
const QString logoutPath = QStringLiteral("/auth/logout");

/// @brief A browser that will not open anything.
class RefusingOpener final : public host::LinkOpener
{
public:
    bool open(const QUrl &) override { return false; }
};

// Members are destroyed in reverse order: the driver goes before the window it was built on, and
// the window before the state and page that the base class owns. Keep `ui` declared after `view`.
struct ViewFixture : DashboardFixture
{
    std::unique_ptr<QQuickView> view;
    std::optional<UiDriver> ui;

    // The kind of sign-in and the account list are set before `open()`, so the dashboard starts
    // with them. If no window comes up, `ui` stays empty, and the helpers below use it without
    // looking, so a test has to check `view` first.
    explicit ViewFixture(bool passwordSignIn = false)
    {
        services.passwordSignIn = passwordSignIn;
        answerAccounts({accountJson("a", "GitHub", QStringLiteral("123456"), minuteStart + 30'000)});
        open();
        view = showDashboard(state.get(), accountsPage.get(), {1440, 960});
        if (view)
            ui.emplace(view.get());
    }

    QQuickItem *named(Role role, const QString &name) const { return ui->find(role, name); }
    // Finding nothing gives null rather than a failure, which makes this the form to poll with
    // while the page is loading, or to negate.
    bool shows(Role role, const QString &name) const { return ui->find(role, name) != nullptr; }

    /// @brief The paths sent to the vault server beyond the dashboard's own loads.
    QStringList actionPaths() const
    {
        // Order and repeats are kept, so a deletion tried twice gives its path twice. An empty
        // list means that nothing but loads of the account and event lists went out.
        QStringList paths;
        for (const auto &request : services.requests)
            if (request.path != accountList && request.path != eventList)
                paths.append(request.path);
        return paths;
    }

    /// @brief Shows the Settings page, laid out: its columns place their rows when a frame is drawn.
    void openSettings()
    {
        // The spy exists before the page is switched, so a frame drawn while the heading is
        // awaited still counts. A failed QTRY_VERIFY returns from this helper alone: the calling
        // test runs on, already marked as failed.
        QSignalSpy drawn(view.get(), &QQuickWindow::frameSwapped);
        state->navigation()->showPage(Navigation::Page::Settings);
        QTRY_VERIFY(shows(Role::Heading, "Account & security"));
        QTRY_VERIFY(!drawn.isEmpty());
    }

    /// @brief The control of the Settings page's card `card`, apart from the dock's buttons of the same name.
    QQuickItem *inCard(const QString &card, Role role, const QString &name) const
    {
        return ui->findIn(ui->find(Role::Grouping, card), role, name);
    }
};

// False for an unchecked control and also for an item without an accessible interface, so a
// negative result means something once the item is known to be accessible, as the hide-codes test
// checks first.
bool checkedState(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    return accessible && accessible->state().checked;
}

} // namespace

class TestSettingsView : public QObject
{
    Q_OBJECT

    QList<QUrl> m_opened;
    // The opener is given the address of `m_opened`, which is declared above it and therefore
    // outlives it. Both hosts are members because `setInstance` takes a pointer that stays in use
    // across the tests.
    host::DesktopHost m_desktop{QStringLiteral("orvane.example"), std::make_unique<RecordingOpener>(&m_opened)};
    host::DesktopHost m_refusingDesktop{QStringLiteral("orvane.example"), std::make_unique<RefusingOpener>()};

private Q_SLOTS:
    // Runs once, before any window exists, so that each view is built with the fonts, the reduced
    // motion and the recording host already in place.
    void initTestCase()
    {
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
        host::DesktopHost::setInstance(&m_desktop);
    }

    void init() { m_opened.clear(); }

    void theHideCodesSwitchMasksTheAccountsPage()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        // Seeing the code unmasked first shows that its absence at the end is the work of the
        // switch.
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "123 456"));

        dashboard.openSettings();
        QQuickItem *toggle = dashboard.named(Role::CheckBox, "Hide verification codes");
        QVERIFY(toggle);
        QVERIFY(QAccessible::queryAccessibleInterface(toggle)->state().checkable);
        QVERIFY(!checkedState(toggle));

        dashboard.ui->click(toggle);
        QVERIFY(dashboard.state->hideCodes());
        QVERIFY(checkedState(toggle));
        dashboard.ui->click(toggle);
        QVERIFY(!dashboard.state->hideCodes());
        QVERIFY(!checkedState(toggle));
        // The clicks so far went on and off again; this third one leaves masking on for the look
        // at the Accounts page.
        dashboard.ui->click(toggle);

        dashboard.state->navigation()->showPage(Navigation::Page::Accounts);
        QTRY_VERIFY(dashboard.shows(Role::StaticText, "••• •••"));
        QVERIFY(!dashboard.shows(Role::StaticText, "123 456"));
        QCOMPARE(dashboard.actionPaths(), QStringList());
    }

    // Switching accounts sends no logout, signing out sends one. The rows with a failing logout
    // expect the same result as those where it succeeds: a refusal must not keep the person in the
    // session.
    void leavingTheSession_data()
    {
        QTest::addColumn<bool>("fromWorkspace");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("logoutFails");
        QTest::addColumn<QStringList>("sent");

        const QStringList nothing;
        const QStringList logout{logoutPath};
        QTest::newRow("page: switch account") << false << QString("Switch account") << false << nothing;
        QTest::newRow("page: sign out") << false << QString("Sign out") << false << logout;
        QTest::newRow("page: sign out, logout fails") << false << QString("Sign out") << true << logout;
        QTest::newRow("workspace: switch account") << true << QString("Switch account") << false << nothing;
        QTest::newRow("workspace: sign out, logout fails") << true << QString("Sign out") << true << logout;
    }

    // In each row the window is left once and the identity service is signed out once; the rows
    // differ in where the button is and in what reaches the vault server.
    void leavingTheSession()
    {
        QFETCH(bool, fromWorkspace);
        QFETCH(QString, button);
        QFETCH(bool, logoutFails);
        QFETCH(QStringList, sent);

        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        if (logoutFails)
            dashboard.services.answers.insert(logoutPath, refusal(503, "Unable to complete this request."));
        QQuickItem *scope = nullptr;
        if (fromWorkspace) {
            dashboard.ui->click(dashboard.named(Role::Button, "Your workspace"));
            scope = dashboard.named(Role::Dialog, "Your workspace");
            QVERIFY(scope);
            QVERIFY(dashboard.ui->findIn(scope, Role::StaticText, "Signed in as jane.doe@example.com"));
        } else {
            dashboard.openSettings();
        }

        // A null `scope` means the Settings page, where the search has to go through the card.
        QQuickItem *control = scope ? dashboard.ui->findIn(scope, Role::Button, button)
                                    : dashboard.inCard("Account & security", Role::Button, button);
        QVERIFY(control);
        dashboard.ui->click(control);

        QTRY_COMPARE(dashboard.exits, 1);
        QCOMPARE(dashboard.services.identitySignOuts, 1);
        QCOMPARE(dashboard.actionPaths(), sent);
    }

    void theLegalLinksOpenInOrder()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.openSettings();

        for (const QString &label : {"Privacy policy", "Terms of use", "Help & support"})
            dashboard.ui->click(dashboard.inCard("Privacy & terms", Role::Button, label));
        // The whole list is compared, so a wrong order, a missing address or one opened twice
        // fails too.
        QCOMPARE(m_opened, (QList<QUrl>{QUrl("https://orvane.example/privacy"), QUrl("https://orvane.example/terms"),
                                        QUrl("https://orvane.example/support")}));

        // One that the system cannot open does nothing visible.
        host::DesktopHost::setInstance(&m_refusingDesktop);
        dashboard.ui->click(dashboard.inCard("Privacy & terms", Role::Button, "Terms of use"));
        // Put back before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the refusing host in place for the tests that follow.
        host::DesktopHost::setInstance(&m_desktop);
        QCOMPARE(dashboard.state->toast()->text(), QString());
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
        QCOMPARE(dashboard.state->navigation()->page(), Navigation::Page::Settings);
    }

    void theRailOpensHelpAndSecurity()
    {
        ViewFixture dashboard;
        QVERIFY(dashboard.view);

        dashboard.ui->click(dashboard.named(Role::Button, "Built around your trust"));
        QQuickItem *security = dashboard.named(Role::Dialog, "Built around your trust.");
        QVERIFY(security);
        dashboard.ui->click(dashboard.ui->findIn(security, Role::Link, "privacy policy"));
        QCOMPARE(m_opened, QList<QUrl>{QUrl("https://orvane.example/privacy")});
        // Following the link leaves the dialog open; it takes Escape to close it.
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Security);
        QTest::keyClick(dashboard.view.get(), Qt::Key_Escape);
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);

        dashboard.ui->click(dashboard.named(Role::Button, "A little help getting started"));
        QQuickItem *help = dashboard.named(Role::Dialog, "Your access, together.");
        QVERIFY(help);
        dashboard.ui->click(dashboard.ui->findIn(help, Role::Button, "Add your first account"));
        // Navigation holds one dialog kind at a time, so opening the add dialog replaces the help.
        // The kind changes at once, while the new dialog itself is awaited.
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::Add);
        QTRY_VERIFY(dashboard.shows(Role::Dialog, "Add an authenticator."));
        QVERIFY(!dashboard.shows(Role::Dialog, "Your access, together."));
        QCOMPARE(dashboard.actionPaths(), QStringList());
    }

    void deletingFromTheDialog_data()
    {
        QTest::addColumn<bool>("passwordSignIn");

        QTest::newRow("password sign-in") << true;
        QTest::newRow("no password sign-in") << false;
    }

    // One dialog is taken through a refused deletion and then one that succeeds after it was
    // closed. With a password sign-in, a refused password comes before both.
    void deletingFromTheDialog()
    {
        QFETCH(bool, passwordSignIn);

        ViewFixture dashboard(passwordSignIn);
        QVERIFY(dashboard.view);
        dashboard.openSettings();
        dashboard.ui->click(dashboard.inCard("Account & security", Role::Button, "Delete account"));
        QQuickItem *dialog = dashboard.named(Role::Dialog, "Delete your account?");
        QVERIFY(dialog);
        QQuickItem *field = dashboard.ui->findIn(dialog, Role::EditableText, "Confirm your password");
        QQuickItem *submit = dashboard.ui->findIn(dialog, Role::Button, "Delete my account");
        QQuickItem *keep = dashboard.ui->findIn(dialog, Role::Button, "Keep my account");
        QVERIFY(submit && keep);
        // Without a password sign-in the field must be missing, so null is the expected value in
        // that row and `field` is left out of the check above.
        QCOMPARE(field != nullptr, passwordSignIn);

        if (passwordSignIn) {
            QVERIFY(!submit->isEnabled());
            // The password check comes before the deletion, so its refusal leaves no request to
            // the vault server.
            dashboard.services.reauthentication = core::fail("The email or password is incorrect.");
            dashboard.ui->type(field, "not it");
            QVERIFY(submit->isEnabled());
            dashboard.ui->press(Qt::Key_Return);
            QTRY_VERIFY(dashboard.ui->findIn(dialog, Role::AlertMessage, "The email or password is incorrect."));
            QCOMPARE(dashboard.actionPaths(), QStringList());
            QCOMPARE(field->property("text").toString(), QStringLiteral("not it"));
            // The check now passes. The text typed before is still in the field, so the clicks
            // below get through without typing again.
            dashboard.services.reauthentication = {};
        }

        // A failed delete keeps the dialog for another try.
        dashboard.services.answers.insert(deletePath, refusal(503, "Unable to complete this request."));
        dashboard.ui->click(submit);
        QTRY_VERIFY(dashboard.ui->findIn(dialog, Role::AlertMessage, "Unable to complete this request."));
        QCOMPARE(dashboard.exits, 0);

        // While the deletion runs both buttons wait, the close button does not, and closing does not stop it.
        dashboard.services.answers.remove(deletePath);
        // Holding the reply keeps the deletion running for as long as the checks below need. The
        // canned refusal is removed first, so that the release brings a success.
        dashboard.services.heldPaths.append(deletePath);
        dashboard.ui->click(submit);
        QQuickItem *deleting = dashboard.ui->findIn(dialog, Role::Button, "Deleting…");
        QVERIFY(deleting);
        QVERIFY(!deleting->isEnabled());
        QVERIFY(!keep->isEnabled());
        // Starting a new try takes away the message of the last one.
        QVERIFY(!dashboard.ui->findIn(dialog, Role::AlertMessage, "Unable to complete this request."));
        QQuickItem *close = dashboard.ui->findIn(dialog, Role::Button, "Close dialog");
        QVERIFY(close && close->isEnabled());
        QTest::keyClick(dashboard.view.get(), Qt::Key_Escape);
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);

        // The held deletion is answered with its dialog already closed, and must still end the
        // session.
        dashboard.services.release(0);
        QTRY_COMPARE(dashboard.exits, 1);
        // One entry is the refused try, the other the held one. No logout follows a deletion.
        QCOMPARE(dashboard.actionPaths(), (QStringList{deletePath, deletePath}));
        QCOMPARE(dashboard.state->toast()->text(), QString());
    }

    void keepMyAccountCloses()
    {
        ViewFixture dashboard(true);
        QVERIFY(dashboard.view);
        // Opened through navigation directly, as the way through the Settings page is covered by
        // the deletion test.
        dashboard.state->navigation()->openDialog(Kind::AccountDeletion);
        QQuickItem *dialog = dashboard.named(Role::Dialog, "Delete your account?");
        QVERIFY(dialog);
        dashboard.ui->click(dashboard.ui->findIn(dialog, Role::Button, "Keep my account"));
        QCOMPARE(dashboard.state->navigation()->dialog(), Kind::None);
        QCOMPARE(dashboard.actionPaths(), QStringList());
        // Backing out must not even start the password check.
        QVERIFY(dashboard.services.reauthenticatedWith.isEmpty());
    }
};

QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
