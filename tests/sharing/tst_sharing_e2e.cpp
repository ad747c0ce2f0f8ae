// SPDX-License-Identifier: GPL-3.0-or-later
// Two people share an account end to end, each in a client window of their own, through the real interface
// against the Auth emulator and the local vault server: the owner shares the codes, the member sees them and
// asks for the login details, the owner keeps a password beside the codes and approves, the member reads and
// copies it, and the owner takes the details and then the access away again.

#include "clientwindow.h"
#include "elsewhere.h"
#include "endtoend.h"
#include "totp.h"
#include "uidriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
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
/// Spaces at both ends and inside: a password is kept exactly as typed.
const QString storedPassword = QStringLiteral("  open sesame ");

/// @brief One person's client: their window, signed in.
struct Person
{
    QString email;
    std::unique_ptr<ClientWindow> client;
    std::optional<UiDriver> ui;

    DashboardState &state() const { return *client->frame().dashboard()->state(); }

    /// Brings the window forward, which reloads the vault as any window focus does.
    void lookAgain() const
    {
        client->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(client->window()));
        state().windowGainedFocus();
    }

    std::optional<api::VaultAccount> account(const QString &name) const { return accountNamed(state(), name); }
};

} // namespace

class TestSharingEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

    void signIn(Person &person)
    {
        person.client = std::make_unique<ClientWindow>(m_vault.clientSettings(), QStringLiteral("#/login"));
        QVERIFY(person.client->ready());
        person.ui.emplace(person.client->window());
        signInWithForm(*person.ui, person.email, password);
        QTRY_COMPARE(person.client->frame().route(), "/dashboard");
        QTRY_VERIFY(!person.state().loading());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(startEndToEnd(m_vault), "the Auth emulator or the local vault server is not running");
    }

    void init() { failOnAnyWarning(); }

    void twoPeopleShareAnAccount()
    {
        Person owner{freshAddress(QStringLiteral("owner"))};
        Person member{freshAddress(QStringLiteral("member"))};
        createEmulatorAccount(owner.email, password, true);
        createEmulatorAccount(member.email, password, true);
        QVERIFY(
            addedElsewhere(m_vault.clientSettings(), owner.email, password, {newAccount("GitHub", githubKey, "Work")}));

        // The owner shares the codes, typing the address with capitals and a space after it.
        signIn(owner);
        const UiDriver &ownerUi = *owner.ui;
        ownerUi.click(ownerUi.find(Role::Button, "Manage GitHub"));
        // The rail leads to the Shared access page by the same name; this is the dialog's button.
        QTRY_VERIFY(ownerUi.shows(Role::Dialog, "GitHub account"));
        ownerUi.click(
            ownerUi.findIn(ownerUi.find(Role::Dialog, "GitHub account"), Role::Button, "Manage shared access"));
        QTRY_VERIFY(ownerUi.shows(Role::Dialog, "Share GitHub access"));
        const QString typed =
            member.email.left(1).toUpper() + member.email.mid(1).replace("example.com", "Example.COM") + " ";
        ownerUi.type(ownerUi.find(Role::EditableText, "Add a person"), typed);
        ownerUi.click(ownerUi.find(Role::Button, "Share read-only access"));
        QTRY_VERIFY(ownerUi.shows(Role::StatusBar, "Tokens-only access saved"));
        QTRY_VERIFY(ownerUi.shows(Role::Grouping, member.email));
        QTRY_VERIFY(ownerUi.find(Role::Button, "Share read-only access")->isEnabled());

        // Their own address: the server refuses it, and its message shows in the panel.
        ownerUi.type(ownerUi.find(Role::EditableText, "Add a person"), owner.email);
        ownerUi.click(ownerUi.find(Role::Button, "Share read-only access"));
        QTRY_VERIFY(ownerUi.shows(Role::AlertMessage, "Enter another person’s email address."));
        ownerUi.press(Qt::Key_Escape);

        // The member sees the code the server computes, and asks for the login details.
        signIn(member);
        const UiDriver &memberUi = *member.ui;
        QTRY_VERIFY(member.account("GitHub"));
        const api::VaultAccount shared = *member.account("GitHub");
        QVERIFY(shared.shared);
        QCOMPARE(shared.owner, owner.email);
        const QString code = expectedCode(githubKey, shared.expiresAt);
        QCOMPARE(shared.code.value_or(QString()), code);
        QTRY_VERIFY(memberUi.shows(Role::StaticText, code.left(3) + " " + code.mid(3)));
        memberUi.click(memberUi.find(Role::Button, "Manage credentials"));
        QTRY_VERIFY(memberUi.shows(Role::Button, "GitHub"));
        memberUi.click(memberUi.find(Role::Button, "GitHub"));
        QTRY_VERIFY(memberUi.shows(Role::Button, "Request credentials"));
        memberUi.click(memberUi.find(Role::Button, "Request credentials"));
        QTRY_VERIFY(memberUi.shows(Role::StatusBar, "Credential request sent to the owner"));
        QTRY_VERIFY(memberUi.shows(Role::Button, "Awaiting owner approval"));
        QVERIFY(!memberUi.find(Role::Button, "Awaiting owner approval")->isEnabled());

        // The owner sees the request, cannot approve it without stored details, saves a password, approves.
        owner.lookAgain();
        QTRY_VERIFY(ownerUi.shows(Role::StaticText, "1 pending credential requests"));
        ownerUi.click(ownerUi.find(Role::Button, "Shared access"));
        ownerUi.click(ownerUi.find(Role::Button, "Review requests for GitHub"));
        QTRY_VERIFY(ownerUi.shows(Role::Button, "Approve"));
        QVERIFY(!ownerUi.find(Role::Button, "Approve")->isEnabled());
        QVERIFY(ownerUi.find(Role::Button, "Decline")->isEnabled());
        ownerUi.click(ownerUi.find(Role::Button, "Add credentials"));
        QTRY_COMPARE(owner.state().navigation()->page(), Navigation::Page::Credentials);
        QTRY_VERIFY(ownerUi.shows(Role::EditableText, "Password"));
        ownerUi.type(ownerUi.find(Role::EditableText, "Password"), storedPassword);
        ownerUi.click(ownerUi.find(Role::Button, "Save credentials"));
        QTRY_VERIFY(ownerUi.shows(Role::StatusBar, "Credentials saved securely"));
        ownerUi.click(ownerUi.find(Role::Button, "Manage shared access and requests"));
        QTRY_VERIFY(ownerUi.find(Role::Button, "Approve") && ownerUi.find(Role::Button, "Approve")->isEnabled());
        ownerUi.click(ownerUi.find(Role::Button, "Approve"));
        QTRY_VERIFY(ownerUi.shows(Role::StatusBar, "Request approved"));
        ownerUi.press(Qt::Key_Escape);

        // The member reads the password, read-only, and copies it exactly, marked as a secret.
        member.lookAgain();
        QTRY_VERIFY(memberUi.shows(Role::Button, "Copy password"));
        QQuickItem *shownPassword = memberUi.find(Role::EditableText, "Password");
        QTRY_COMPARE(shownPassword->property("text").toString(), storedPassword);
        QVERIFY(shownPassword->property("readOnly").toBool());
        QVERIFY(!memberUi.shows(Role::Button, "Save credentials"));
        memberUi.click(memberUi.find(Role::Button, "Copy password"));
        QTRY_VERIFY(memberUi.shows(Role::StatusBar, "Password copied"));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), storedPassword);
        QCOMPARE(copied->data("x-kde-passwordManagerHint"), QByteArray("secret"));

        // The owner deletes the details: the member is back to codes only.
        owner.lookAgain();
        QTRY_VERIFY(ownerUi.shows(Role::Button, "Remove credentials"));
        ownerUi.click(ownerUi.find(Role::Button, "Remove credentials"));
        ownerUi.click(ownerUi.find(Role::Button, "Delete credentials"));
        QTRY_VERIFY(ownerUi.shows(Role::StatusBar, "Credentials removed"));
        member.lookAgain();
        QTRY_VERIFY(memberUi.shows(Role::Button, "Request credentials"));
        QVERIFY(!member.account("GitHub")->canViewCredentials);

        // The owner takes the access away; the member's open account says so.
        owner.lookAgain();
        ownerUi.click(ownerUi.find(Role::Button, "Shared access"));
        ownerUi.click(ownerUi.find(Role::Button, "Manage access for GitHub"));
        QTRY_VERIFY(ownerUi.shows(Role::Button, "Revoke access"));
        ownerUi.click(ownerUi.find(Role::Button, "Revoke access"));
        QTRY_VERIFY(ownerUi.shows(Role::StatusBar, "All access revoked"));
        member.lookAgain();
        QTRY_VERIFY(memberUi.shows(Role::StaticText, "This account is unavailable or you no longer have access."));
    }
};

QTEST_MAIN(TestSharingEndToEnd)
#include "tst_sharing_e2e.moc"
