// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard end to end: a person signs in through the real interface, over the real identity client and
// API client, against the Auth emulator and the local vault server, and uses their vault.

#include "clientwindow.h"
#include "elsewhere.h"
#include "endtoend.h"
#include "totp.h"
#include "uidriver.h"
#include "vault/accounts/accountspage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using vault::Navigation;
using Role = QAccessible::Role;

namespace {

const QString &password = endToEndPassword;
const QString githubKey = QStringLiteral("JBSWY3DPEHPK3PXP");
const QString googleKey = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

} // namespace

class TestDashboardEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(startEndToEnd(m_vault), "the Auth emulator or the local vault server is not running");
    }

    void init() { failOnAnyWarning(); }

    void aSignedInPersonUsesTheirVault()
    {
        const QString email = freshAddress(QStringLiteral("dash"));
        createEmulatorAccount(email, password, true);
        QVERIFY(addedElsewhere(m_vault.clientSettings(), email, password,
                               {newAccount("GitHub", githubKey, "Work"), newAccount("Google", googleKey, "Personal")}));

        ClientWindow client(m_vault.clientSettings(), QStringLiteral("#/login"));
        QVERIFY(client.ready());
        const UiDriver ui(client.window());
        signInWithForm(ui, email, password);
        QTRY_COMPARE(client.frame().route(), "/dashboard");
        QVERIFY(client.frame().dashboard());
        const DashboardState &state = *client.frame().dashboard()->state();

        // Both codes, as the server computes them from the keys.
        QTRY_COMPARE(client.frame().dashboard()->accountsPage()->visibleCount(), 2);
        for (const auto &[name, key] :
             {std::pair{QStringLiteral("GitHub"), githubKey}, {QStringLiteral("Google"), googleKey}}) {
            const auto shown = [&] {
                const auto account = accountNamed(state, name);
                if (!account || !account->code)
                    return false;
                const QString code = expectedCode(key, account->expiresAt);
                return *account->code == code && ui.shows(Role::StaticText, code.left(3) + " " + code.mid(3));
            };
            QTRY_VERIFY2(shown(), qPrintable(name));
        }

        // Copy one: the clipboard holds it, the toast confirms, and the log has it after the next load.
        // Read just before the click: a reload at the end of its period may bring the next code before the toast.
        const QString copied = accountNamed(state, "GitHub")->code.value();
        ui.click(ui.find(Role::Button, "Copy GitHub code"));
        QTRY_VERIFY(ui.shows(Role::StatusBar, "Code copied"));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        client.frame().dashboard()->state()->windowGainedFocus();
        QTRY_VERIFY(std::any_of(state.events().begin(), state.events().end(), [](const api::ActivityEvent &event) {
            return event.account == "GitHub" && event.action == "Copied a code";
        }));

        // Filter, then search.
        ui.click(ui.find(Role::PageTab, "Personal"));
        QTRY_VERIFY(!ui.shows(Role::Button, "Copy GitHub code"));
        QVERIFY(ui.shows(Role::Button, "Copy Google code"));
        ui.click(ui.find(Role::PageTab, "All accounts"));
        ui.press(Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(ui.focusedName(), "Search accounts");
        ui.typeHere(QStringLiteral("HUB"));
        QTRY_VERIFY(!ui.shows(Role::Button, "Copy Google code"));
        QVERIFY(ui.shows(Role::Button, "Copy GitHub code"));
        for (int typed = 0; typed < 3; ++typed)
            ui.press(Qt::Key_Backspace);
        QCOMPARE(state.searchText(), QString());
        QTRY_VERIFY(ui.shows(Role::Button, "Copy Google code"));

        // Remove one, from the card's menu through the manage dialog.
        ui.click(ui.find(Role::Button, "Manage GitHub"));
        QTRY_VERIFY(ui.shows(Role::Dialog, "GitHub account"));
        ui.click(ui.find(Role::Button, "Remove account"));
        QTRY_VERIFY(ui.shows(Role::Dialog, "Remove account?"));
        ui.click(ui.find(Role::Button, "Remove account"));
        QTRY_VERIFY(ui.shows(Role::StatusBar, "Account removed"));
        QCOMPARE(state.navigation()->dialog(), Navigation::DialogKind::None);
        QCOMPARE(state.accounts().size(), 1);
        QTRY_VERIFY(!ui.shows(Role::Button, "Copy GitHub code"));

        // Sign out: back to the sign-in page, with no way back to the vault.
        ui.click(ui.find(Role::Button, "Sign out"));
        QTRY_COMPARE(client.frame().route(), "/login");
        QTRY_VERIFY(ui.shows(Role::Form, "Sign in to Orvane."));
        QVERIFY(!client.frame().hasSession());
        QTRY_VERIFY(!client.frame().dashboard());
        ui.press(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(client.frame().route() != "/dashboard");
    }
};

QTEST_MAIN(TestDashboardEndToEnd)
#include "tst_dashboard_e2e.moc"
