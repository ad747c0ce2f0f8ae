// SPDX-License-Identifier: GPL-3.0-or-later
// Importing many accounts through the real add dialog on a fake vault: the review list, the ticks and the
// collection, adding one account at a time with its progress, a failure halfway, a stop, and trying again.

#include "controls/backdropblur.h"
#include "dashboardfixture.h"
#include "dashboardwindow.h"
#include "fakeframesource.h"
#include "migrationcodes.h"
#include "style/embeddedfonts.h"
#include "style/theme.h"
#include "totp.h"
#include "uidriver.h"
#include "vault/add/dashboardadddialog.h"

#include <QQmlProperty>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;
using Kind = vault::Navigation::DialogKind;

namespace {

const QString addPath = QStringLiteral("/accounts");
const QString key = QStringLiteral("JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP");

struct ImportFixture : DashboardFixture
{
    QTemporaryDir dir;
    std::unique_ptr<vault::DashboardAddDialog> adder;
    std::unique_ptr<QQuickView> view;
    std::optional<UiDriver> ui;

    explicit ImportFixture(const QJsonArray &vault = {})
    {
        answerAccounts(vault);
        open();
        adder = std::make_unique<vault::DashboardAddDialog>(
            *state, [] { return std::make_unique<FakeFrameSource>(); }, vault::DashboardAddDialog::sharedDecoders(),
            clock);
        view = showDashboard(state.get(), accountsPage.get(), {1440, 960}, adder.get());
        if (view)
            ui.emplace(view.get());
    }

    /// Opens the add dialog and reads a text file of `count` otpauth links, Service1 to ServiceN.
    bool importLinks(int count, const QString &extra = {})
    {
        QFile file(dir.filePath(QStringLiteral("links.txt")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int at = 1; at <= count; ++at)
            file.write(QStringLiteral("otpauth://totp/Service%1:user%1?secret=%2\n").arg(at).arg(key).toUtf8());
        file.write(extra.toUtf8());
        file.close();
        state->navigation()->openDialog(Kind::Add);
        if (!QTest::qWaitFor([&] { return ui->find(QAccessible::Button, "Import from another app"); }))
            return false;
        adder->currentDialog()->importExport(file.fileName());
        return QTest::qWaitFor([&] { return ui->find(QAccessible::List, "Accounts to import"); });
    }

    QQuickItem *row(int at) const
    {
        return ui->find(QAccessible::CheckBox, QStringLiteral("Service%1 · user%1").arg(at));
    }
    QString noteOf(int at) const
    {
        QQuickItem *item = row(at);
        return item ? QQmlProperty(item, "note").read().toString() : QStringLiteral("(no row)");
    }
    /// The accounts the list shows, in their order.
    QStringList listed() const
    {
        return ui->namesIn(ui->find(QAccessible::List, "Accounts to import"), QAccessible::CheckBox);
    }
    bool shows(const QString &text) const { return ui->shows(QAccessible::StaticText, text); }
    QStringList addedNames() const
    {
        QStringList names;
        for (const auto &request : services.requests) {
            if (request.path == addPath)
                names.append(request.json().value("name").toString());
        }
        return names;
    }
};

} // namespace

class TestImportView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
    }

    // The list shows service, login and what will happen; refusals cannot be ticked, an account already in
    // the vault or listed twice starts unticked, and the collection and ticks decide what is sent. No key reaches the
    // screen.
    void theReviewListSaysWhatWillHappen()
    {
        const qint64 expiresAt = atSecond(10) - atSecond(10) % 30'000 + 30'000;
        ImportFixture dashboard(QJsonArray{accountJson("v1", "Service2", expectedCode(key, expiresAt), expiresAt)});
        QVERIFY(dashboard.view);
        QTRY_COMPARE(dashboard.state->accounts().size(), 1);
        // The vault's login for Service2 is service2@example.com: match it.
        QVERIFY(dashboard.importLinks(3, "otpauth://totp/Service2:service2%40example.com?secret=" + key +
                                             "\notpauth://totp/Strong:x?secret=" + key + "&algorithm=SHA256\n" +
                                             "otpauth://totp/service1:USER1?secret=" + key + "\n"));

        QCOMPARE(dashboard.noteOf(1), QStringLiteral("Will be added to Work"));
        QQuickItem *inVault = dashboard.ui->find(QAccessible::CheckBox, "Service2 · service2@example.com");
        QVERIFY(inVault);
        QCOMPARE(QQmlProperty(inVault, "note").read().toString(), QStringLiteral("Already in your vault"));
        QCOMPARE(QQmlProperty(inVault, "ticked").read().toBool(), false);
        QQuickItem *refused = dashboard.ui->find(QAccessible::CheckBox, "Strong · x");
        QVERIFY(refused);
        QCOMPARE(QQmlProperty(refused, "note").read().toString(),
                 QStringLiteral("This setup uses unsupported code settings. Orvane supports SHA-1, 6-digit codes "
                                "that refresh every 30 seconds."));
        // The list scrolls inside the dialog; its last rows come into view at its end.
        QMetaObject::invokeMethod(dashboard.ui->find(QAccessible::List, "Accounts to import"), "positionViewAtEnd");
        QQuickItem *twice = nullptr;
        QTRY_VERIFY((twice = dashboard.ui->find(QAccessible::CheckBox, "service1 · USER1")));
        QCOMPARE(QQmlProperty(twice, "note").read().toString(), QStringLiteral("Listed twice in this export"));
        QCOMPARE(QQmlProperty(twice, "ticked").read().toBool(), false);
        QMetaObject::invokeMethod(dashboard.ui->find(QAccessible::List, "Accounts to import"),
                                  "positionViewAtBeginning");
        QTRY_VERIFY(dashboard.row(1));
        QVERIFY(dashboard.ui->find(QAccessible::Button, "Add 3 accounts"));

        dashboard.ui->click(refused);
        dashboard.ui->click(dashboard.row(3));
        QTRY_VERIFY(dashboard.ui->find(QAccessible::Button, "Add 2 accounts"));
        QCOMPARE(dashboard.noteOf(3), QStringLiteral("Will be skipped"));

        QQuickItem *collection = dashboard.ui->find(QAccessible::ComboBox, "Collection");
        QVERIFY(collection);
        QMetaObject::invokeMethod(collection, "activated", Q_ARG(int, 1));
        QTRY_COMPARE(dashboard.noteOf(1), QStringLiteral("Will be added to Personal"));

        for (QQuickItem *item : UiDriver::itemsMadeFrom(dashboard.view->contentItem(), "QQuickText"))
            QVERIFY(!QQmlProperty(item, "text").read().toString().contains(key));

        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Add 2 accounts"));
        QTRY_VERIFY(dashboard.shows("Added 2 accounts to your vault."));
        QCOMPARE(dashboard.addedNames(), QStringList({"Service1", "Service2"}));
        for (const auto &request : dashboard.services.requests) {
            if (request.path == addPath)
                QCOMPARE(request.json().value("category").toString(), QStringLiteral("Personal"));
        }
    }

    // One request at a time with its progress; the 5th fails with the server's message, the others are added,
    // the vault reloads once, and trying again sends the failed one alone.
    void aFailureHalfwayIsListedAndTriedAgain()
    {
        ImportFixture dashboard;
        QVERIFY(dashboard.view);
        QVERIFY(dashboard.importLinks(10));
        dashboard.services.heldPaths << addPath;
        const int loadsBefore = dashboard.services.countOf(accountList);
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Add 10 accounts"));
        for (int at = 0; at < 10; ++at) {
            QTRY_COMPARE(dashboard.services.heldCount(), at + 1);
            QVERIFY2(dashboard.shows(QStringLiteral("Adding %1 of 10…").arg(at + 1)), qPrintable(QString::number(at)));
            dashboard.services.release(at, at == 4 ? refusal(500, "The vault is busy. Try again.")
                                                   : core::Result<QJsonValue>(QJsonObject()));
        }
        QTRY_VERIFY(dashboard.shows("Added 9 of 10 accounts. This one was not added:"));
        QCOMPARE(dashboard.noteOf(5), QStringLiteral("Not added: The vault is busy. Try again."));
        // The summary lists the one not added, and it has the keyboard's next step.
        QCOMPARE(dashboard.listed(), QStringList({"Service5 · user5"}));
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Try again"));
        QCOMPARE(dashboard.services.countOf(accountList), loadsBefore + 1);

        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Try again"));
        QTRY_COMPARE(dashboard.services.heldCount(), 11);
        dashboard.services.release(10);
        QTRY_VERIFY(dashboard.shows("Added 10 accounts to your vault."));
        QStringList expected;
        for (int at = 1; at <= 10; ++at)
            expected.append(QStringLiteral("Service%1").arg(at));
        expected.append(QStringLiteral("Service5"));
        QCOMPARE(dashboard.addedNames(), expected);
        // The retry looks at the vault afresh before it sends, and reloads once at its end.
        QCOMPARE(dashboard.services.countOf(accountList), loadsBefore + 3);

        // Closed, the dialog keeps nothing of the export.
        vault::AddDialog *dialog = dashboard.adder->dialog();
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Done"));
        QTRY_COMPARE(dashboard.state->navigation()->dialog(), Kind::None);
        QVERIFY(!dialog->accountImport());
    }

    // A request that failed on its way back had added its account: the reload at the end shows it, and trying
    // again does not send it twice.
    void aFailedAddThatReachedTheVaultIsNotSentAgain()
    {
        ImportFixture dashboard;
        QVERIFY(dashboard.view);
        QVERIFY(dashboard.importLinks(3));
        dashboard.services.heldPaths << addPath;
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Add 3 accounts"));
        QTRY_COMPARE(dashboard.services.heldCount(), 1);
        dashboard.services.release(0);
        QTRY_COMPARE(dashboard.services.heldCount(), 2);
        // The vault took the second account, but its answer was lost.
        const qint64 expiresAt = atSecond(10) - atSecond(10) % 30'000 + 30'000;
        QJsonObject second = accountJson("v2", "Service2", expectedCode(key, expiresAt), expiresAt);
        second.insert("login", "user2");
        dashboard.answerAccounts(QJsonArray{second});
        dashboard.services.release(1, tl::unexpected(core::AppError{"The connection was closed.", {}, {}}));
        QTRY_COMPARE(dashboard.services.heldCount(), 3);
        dashboard.services.release(2);
        QTRY_VERIFY(dashboard.shows("Added 2 of 3 accounts. This one was not added:"));
        QCOMPARE(dashboard.noteOf(2), QStringLiteral("Not added: The connection was closed."));

        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Try again"));
        QTRY_VERIFY(dashboard.shows("Added 3 accounts to your vault."));
        QCOMPARE(dashboard.addedNames(), QStringList({"Service1", "Service2", "Service3"}));
    }

    // "Stop" at the 3rd lets that request finish and sends nothing more; the rest are listed as not added.
    void aStopKeepsWhatWasAdded()
    {
        ImportFixture dashboard;
        QVERIFY(dashboard.view);
        QVERIFY(dashboard.importLinks(10));
        dashboard.services.heldPaths << addPath;
        const int loadsBefore = dashboard.services.countOf(accountList);
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Add 10 accounts"));
        QTRY_COMPARE(dashboard.services.heldCount(), 1);
        dashboard.services.release(0);
        QTRY_COMPARE(dashboard.services.heldCount(), 2);
        dashboard.services.release(1);
        QTRY_COMPARE(dashboard.services.heldCount(), 3);
        // The keyboard is on "Stop" while the accounts are added.
        QTRY_COMPARE(dashboard.ui->focusedName(), QStringLiteral("Stop"));
        dashboard.ui->press(Qt::Key_Space);
        QTRY_VERIFY(dashboard.shows("Stopping after account 3 of 10…"));
        dashboard.services.release(2);
        QTRY_VERIFY(dashboard.shows("Added 3 of 10 accounts. These 7 were not added:"));
        QCOMPARE(dashboard.services.heldCount(), 3);
        QCOMPARE(dashboard.listed().value(0), QStringLiteral("Service4 · user4"));
        QCOMPARE(dashboard.noteOf(4), QStringLiteral("Not added: the import was stopped before this account."));
        QCOMPARE(dashboard.services.countOf(accountList), loadsBefore + 1);
        QCOMPARE(dashboard.addedNames(), QStringList({"Service1", "Service2", "Service3"}));
    }

    // Google Authenticator's export codes, as the camera reads them: each joins one list, what is missing is
    // said here and in the scan view, a bad code is refused there, and the import goes once every code is read
    // and the person goes back to scanning.
    void exportCodesGatherIntoOneList()
    {
        ImportFixture dashboard;
        QVERIFY(dashboard.view);
        dashboard.state->navigation()->openDialog(Kind::Add);
        vault::AddDialog *dialog = dashboard.adder->currentDialog();
        const QByteArray raw("12345678901234567890");
        const auto code = [&](int index) {
            return migrationUri({{raw, QStringLiteral("Service%1:user%1").arg(index + 1), ""}}, 2, index, 8);
        };
        QVERIFY(dialog->applyDecodedText(code(1)));
        QCOMPARE(dialog->mode(), vault::AddDialog::Mode::Import);
        const QString missing =
            QStringLiteral("Read 1 of 2 export codes. Still missing: code 1. Scan it to add its accounts.");
        QTRY_VERIFY(dashboard.shows(missing));
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Scan the next code"));
        QTRY_VERIFY(dashboard.ui->find(QAccessible::Button, "Use camera"));
        QVERIFY(dashboard.shows(missing));

        const auto refused = dialog->applyDecodedText("otpauth-migration://offline?data=AAAA%");
        QVERIFY(!refused);
        QCOMPARE(refused.error().message,
                 QStringLiteral("This Google Authenticator export code could not be read. Export the accounts again "
                                "and scan the new code."));
        QVERIFY(dialog->applyDecodedText(code(0)));
        QTRY_VERIFY(dashboard.shows("All 2 codes of the Google Authenticator export are read."));
        QCOMPARE(dashboard.listed(), QStringList({"Service2 · user2", "Service1 · user1"}));

        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Scan another QR"));
        QTRY_VERIFY(!dialog->accountImport());
    }

    // The review form says when its service, login and key are already in the vault, and still saves.
    void theReviewFormSaysWhenTheAccountIsInTheVault()
    {
        const qint64 expiresAt = atSecond(10) - atSecond(10) % 30'000 + 30'000;
        const QJsonArray vault{accountJson("v1", "Example", expectedCode(key, expiresAt), expiresAt)};
        ImportFixture dashboard(vault);
        QVERIFY(dashboard.view);
        QTRY_COMPARE(dashboard.state->accounts().size(), 1);
        dashboard.state->navigation()->openDialog(Kind::Add);
        QTRY_VERIFY(dashboard.ui->find(QAccessible::Button, "Enter setup key manually"));
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Enter setup key manually"));
        QTRY_VERIFY(dashboard.ui->find(QAccessible::EditableText, "Service or platform"));
        dashboard.ui->type(dashboard.ui->find(QAccessible::EditableText, "Service or platform"), "Example");
        dashboard.ui->type(dashboard.ui->find(QAccessible::EditableText, "Username, email, or account label"),
                           "example@example.com");
        QQuickItem *secret = dashboard.ui->find(QAccessible::EditableText, "Authenticator setup key");
        dashboard.ui->type(secret, key.left(16));
        const QString notice = QStringLiteral("This account is already in your vault.");
        QVERIFY(!dashboard.shows(notice));
        dashboard.ui->type(secret, key.mid(16));
        QTRY_VERIFY(dashboard.shows(notice));
        dashboard.ui->click(dashboard.ui->find(QAccessible::Button, "Save authenticator"));
        QTRY_COMPARE(dashboard.addedNames(), QStringList({"Example"}));
    }
};

QTEST_MAIN(TestImportView)
#include "tst_importview.moc"
