// SPDX-License-Identifier: GPL-3.0-or-later
// A person deletes their own account from the Settings page, through the real interface against the Auth
// emulator and the local vault server: a wrong password first, which leaves everything as it was, then the
// right one.

#include "clientwindow.h"
#include "elsewhere.h"
#include "endtoend.h"
#include "uidriver.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using Role = QAccessible::Role;

class TestSettingsEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(startEndToEnd(m_vault), "the Auth emulator or the local vault server is not running"); }

    void init() { failOnAnyWarning(); }

    void aPersonDeletesTheirAccount()
    {
        const QString email = freshAddress(QStringLiteral("leaving"));
        createEmulatorAccount(email, endToEndPassword, true);
        QVERIFY(addedElsewhere(m_vault.clientSettings(), email, endToEndPassword,
                               {newAccount("GitHub", QStringLiteral("JBSWY3DPEHPK3PXP"), "Work")}));

        ClientWindow client(m_vault.clientSettings(), QStringLiteral("#/login"));
        QVERIFY(client.ready());
        const UiDriver ui(client.window());
        signInWithForm(ui, email, endToEndPassword);
        QTRY_COMPARE(client.frame().route(), "/dashboard");
        DashboardState &state = *client.frame().dashboard()->state();
        QTRY_VERIFY(accountNamed(state, "GitHub"));

        state.showPage(DashboardState::Page::Settings);
        QTRY_VERIFY(ui.shows(Role::Button, "Delete account"));
        ui.click(ui.find(Role::Button, "Delete account"));
        QTRY_VERIFY(ui.shows(Role::Dialog, "Delete your account?"));
        QQuickItem *dialog = ui.find(Role::Dialog, "Delete your account?");

        // A wrong password is refused by the identity service; the vault keeps the account.
        ui.type(ui.findIn(dialog, Role::EditableText, "Confirm your password"), "not-my-password");
        ui.click(ui.findIn(dialog, Role::Button, "Delete my account"));
        QTRY_VERIFY(ui.findIn(dialog, Role::AlertMessage, "The email or password is incorrect."));
        QCOMPARE(client.frame().route(), "/dashboard");
        state.refresh();
        QTRY_VERIFY(!state.loading());
        QVERIFY(accountNamed(state, "GitHub"));

        // The right one deletes the account and ends at the sign-in page.
        QQuickItem *field = ui.findIn(dialog, Role::EditableText, "Confirm your password");
        ui.click(field);
        ui.press(Qt::Key_A, Qt::ControlModifier);
        ui.typeHere(endToEndPassword);
        ui.click(ui.findIn(dialog, Role::Button, "Delete my account"));
        QVERIFY(ui.shows(Role::Button, "Deleting…"));
        QTRY_COMPARE(client.frame().route(), "/login");
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));

        // The sign-in has gone with it.
        QVERIFY(!addedElsewhere(m_vault.clientSettings(), email, endToEndPassword, {}));
    }
};

QTEST_MAIN(TestSettingsEndToEnd)
#include "tst_settings_e2e.moc"
