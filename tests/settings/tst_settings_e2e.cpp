// SPDX-License-Identifier: GPL-3.0-or-later
// Two people, each with an account shared with the other, through the real interface against the Auth
// emulator and the local vault server: one copies a code and finds it in the activity log and the rail, then
// deletes their account from the Settings page, a wrong password first, which leaves everything as it was,
// then the right one. The other's vault no longer holds anything of theirs.

#include "activity/activitytime.h"
#include "clientwindow.h"
#include "elsewhere.h"
#include "endtoend.h"
#include "uidriver.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using vault::Navigation;
using Role = QAccessible::Role;

namespace {

const QString githubKey = QStringLiteral("JBSWY3DPEHPK3PXP");
const QString dropboxKey = QStringLiteral("KRSXG5CTMVRXEZLU");

/// @brief The names of the rows of `scope` that match `pattern`.
QStringList rowsMatching(const UiDriver &ui, QQuickItem *scope, const QString &pattern)
{
    return ui.namesIn(scope, Role::ListItem).filter(QRegularExpression(pattern));
}

} // namespace

class TestSettingsEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(startEndToEnd(m_vault), "the Auth emulator or the local vault server is not running");
    }

    void init() { failOnAnyWarning(); }

    void aPersonCopiesACodeThenDeletesTheirAccount()
    {
        const QString leaving = freshAddress(QStringLiteral("leaving"));
        const QString staying = freshAddress(QStringLiteral("staying"));
        createEmulatorAccount(leaving, endToEndPassword, true);
        createEmulatorAccount(staying, endToEndPassword, true);
        {
            Elsewhere ana(m_vault.clientSettings(), leaving, endToEndPassword);
            QVERIFY(ana.add({newAccount("GitHub", githubKey, "Work")}) && ana.share("GitHub", staying));
        }
        Elsewhere bo(m_vault.clientSettings(), staying, endToEndPassword);
        QVERIFY(bo.add({newAccount("Dropbox", dropboxKey, "Work")}) && bo.share("Dropbox", leaving));

        ClientWindow client(m_vault.clientSettings(), QStringLiteral("#/login"));
        QVERIFY(client.ready());
        const UiDriver ui(client.window());
        signInWithForm(ui, leaving, endToEndPassword);
        QTRY_COMPARE(client.frame().route(), "/dashboard");
        DashboardState &state = *client.frame().dashboard()->state();
        QTRY_VERIFY(accountNamed(state, "GitHub") && accountNamed(state, "Dropbox"));

        // A copied code is in the log once the window has the focus back: on the page with who and when, in
        // the rail with the day.
        const QDateTime beforeCopy = QDateTime::currentDateTime();
        ui.click(ui.find(Role::Button, "Copy GitHub code"));
        // The copy is reported on its own; the focus comes back once the server has it.
        QTRY_COMPARE(m_vault.requestsMatching("/api/accounts/[^/]+/copied"), 1);
        state.windowGainedFocus();
        QTRY_VERIFY(!state.loading());
        state.navigation()->showPage(Navigation::Page::ActivityLog);
        QTRY_VERIFY(ui.shows(Role::StaticText, "Latest 60 events"));
        QQuickItem *page = ui.find(Role::Heading, "Recent activity");
        while (!page->inherits("QQuickFlickable"))
            page = page->parentItem();
        const QString copied =
            QStringLiteral("^Copied a code, GitHub · %1, \\d\\d:\\d\\d").arg(QRegularExpression::escape(leaving));
        QTRY_COMPARE(rowsMatching(ui, page, copied).size(), 1);
        // The server stamped the copy between these two moments, which are one day but for a copy at midnight.
        const auto day = [](const QDateTime &when) {
            return QRegularExpression::escape(activity::dayOfYear(when, QLocale(), QTimeZone::systemTimeZone()));
        };
        const QString copyDay = "(" + day(beforeCopy) + "|" + day(QDateTime::currentDateTime()) + ")";
        QCOMPARE(
            rowsMatching(ui, ui.find(Role::Grouping, "Vault overview"), "^Copied a code, GitHub · " + copyDay + "$")
                .size(),
            1);

        state.navigation()->showPage(Navigation::Page::Settings);
        QTRY_VERIFY(ui.shows(Role::Button, "Delete account"));
        ui.click(ui.find(Role::Button, "Delete account"));
        QTRY_VERIFY(ui.shows(Role::Dialog, "Delete your account?"));
        QQuickItem *dialog = ui.find(Role::Dialog, "Delete your account?");

        // A wrong password is refused by the identity service; the vault keeps everything.
        ui.type(ui.findIn(dialog, Role::EditableText, "Confirm your password"), "not-my-password");
        ui.click(ui.findIn(dialog, Role::Button, "Delete my account"));
        QTRY_VERIFY(ui.findIn(dialog, Role::AlertMessage, "The email or password is incorrect."));
        QCOMPARE(client.frame().route(), "/dashboard");
        QCOMPARE(m_vault.requestsFor("/api/auth/account"), 0);
        QVERIFY(accountNamed(bo.accounts(), "GitHub"));

        // The right one deletes the account and ends at the sign-in page, with nothing to say and no sign-out
        // sent: there is no session left to end.
        QQuickItem *field = ui.findIn(dialog, Role::EditableText, "Confirm your password");
        ui.click(field);
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.typeHere(endToEndPassword);
        ui.click(ui.findIn(dialog, Role::Button, "Delete my account"));
        QVERIFY(ui.shows(Role::Button, "Deleting…"));
        QTRY_COMPARE(client.frame().route(), "/login");
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QVERIFY(ui.namesIn(ui.find(Role::Form, "Sign in to Orvane."), Role::StatusBar).isEmpty());
        QTRY_COMPARE(m_vault.requestsFor("/api/auth/account"), 1);
        QCOMPARE(m_vault.requestsFor("/api/auth/logout"), 0);

        // The sign-in has gone with it, and the other person's vault keeps nothing of theirs.
        QVERIFY(!Elsewhere(m_vault.clientSettings(), leaving, endToEndPassword).signedIn());
        const QList<api::VaultAccount> left = bo.accounts();
        QVERIFY(!accountNamed(left, "GitHub"));
        QVERIFY(accountNamed(left, "Dropbox"));
        QCOMPARE(accountNamed(left, "Dropbox")->members, QStringList());
    }
};

QTEST_MAIN(TestSettingsEndToEnd)
#include "tst_settings_e2e.moc"
