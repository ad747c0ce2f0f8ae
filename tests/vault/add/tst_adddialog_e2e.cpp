// SPDX-License-Identifier: GPL-3.0-or-later
// The add dialog end to end: a person signed in through the real interface, against the Auth emulator and the
// local vault server, imports a QR image of an otpauth URI, reviews it, saves it, and finds the new card with the
// server's current code.

#include "api/endpoints.h"
#include "clientwindow.h"
#include "endtoend.h"
#include "failuretext.h"
#include "qrpictures.h"
#include "uidriver.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using Role = QAccessible::Role;

namespace {

const QString &password = endToEndPassword;

/// The file chooser under `item`, as the engine made it.
QObject *fileChooser(QQuickItem *item)
{
    const auto objects = item->children();
    for (QObject *object : objects) {
        if (object->inherits("QQuickFileDialog"))
            return object;
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QObject *chooser = fileChooser(child))
            return chooser;
    }
    return nullptr;
}

} // namespace

class TestAddDialogEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(startEndToEnd(m_vault), "the Auth emulator or the local vault server is not running");
    }

    void init() { failOnAnyWarning(); }

    void importReviewAndSave()
    {
        const QString email = freshAddress(QStringLiteral("add"));
        createEmulatorAccount(email, password, true);
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("github.png"));
        QVERIFY(qrCode(QStringLiteral("otpauth://totp/GitHub:ada%40example.com?secret=JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP"
                                      "&issuer=GitHub"))
                    .save(picture));

        ClientWindow client(m_vault.clientSettings(), QStringLiteral("#/login"));
        QVERIFY(client.ready());
        const UiDriver ui(client.window());
        signInWithForm(ui, email, password);
        QTRY_VERIFY(client.frame().dashboard());
        DashboardState &state = *client.frame().dashboard()->state();
        QTRY_VERIFY(!state.loading());

        // The top bar's button, the first of the openers in reading order.
        ui.click(ui.findAll(Role::Button, "Add account").value(0));
        QTRY_VERIFY(ui.shows(Role::Dialog, "Add an authenticator."));
        // The chooser opens on the picture, and the person accepts it.
        QObject *chooser = fileChooser(client.window()->contentItem());
        QVERIFY(chooser);
        chooser->setProperty("selectedFile", QUrl::fromLocalFile(picture));
        ui.click(ui.find(Role::Button, "Import QR image"));
        QTRY_VERIFY(chooser->property("visible").toBool());
        QMetaObject::invokeMethod(chooser, "accept");

        QTRY_VERIFY(ui.shows(Role::StaticText, "QR read — ready for your review"));
        vault::AddDialog *dialog = client.frame().dashboard()->adder()->dialog();
        QCOMPARE(dialog->form()->name(), QStringLiteral("GitHub"));
        QCOMPARE(dialog->form()->login(), QStringLiteral("ada@example.com"));
        dialog->form()->setCategory(QStringLiteral("Personal"));
        ui.click(ui.find(Role::Button, "Save authenticator"));

        QTRY_VERIFY(ui.shows(Role::StatusBar, "Authenticator added to your vault"));
        QVERIFY(!ui.shows(Role::Dialog, "Add an authenticator."));
        QVERIFY(state.accountsError().isEmpty());
        QTRY_VERIFY(ui.shows(Role::Button, "Copy GitHub code"));

        // The new card's code is the server's code of the same period; a period may turn between the two reads.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto added = std::find_if(state.accounts().begin(), state.accounts().end(),
                                            [](const api::VaultAccount &account) { return account.name == "GitHub"; });
            QVERIFY(added != state.accounts().end());
            QCOMPARE(added->login, QStringLiteral("ada@example.com"));
            QCOMPARE(added->category, QStringLiteral("Personal"));
            QVERIFY(added->code);
            const auto current = QCoro::waitFor(state.vaultRequest(api::endpoints::accountCode(added->id)));
            QVERIFY2(current, failureText(current).constData());
            if (current->members.value("expiresAt").toInteger() == added->expiresAt) {
                QCOMPARE(current->members.value("code").toString(), *added->code);
                const QString code = *added->code;
                QTRY_VERIFY(ui.shows(Role::StaticText, code.left(3) + " " + code.mid(3)));
                return;
            }
            QCoro::waitFor(state.refreshVault());
        }
        QFAIL("the card's code and the server's never fell in the same period");
    }
};

QTEST_MAIN(TestAddDialogEndToEnd)
#include "tst_adddialog_e2e.moc"
