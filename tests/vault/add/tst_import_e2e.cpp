// SPDX-License-Identifier: GPL-3.0-or-later
// Importing from another authenticator end to end: a person signed in through the real interface, against the
// Auth emulator and the local vault server, imports 25 accounts from each kind of export and finds each with the
// code its key gives.

#include "clientwindow.h"
#include "endtoend.h"
#include "migrationcodes.h"
#include "qrpictures.h"
#include "totp.h"
#include "uidriver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

// Makes random accounts, writes them in the layout of one exporter or draws them as QR pictures,
// hands them to the add dialog of a real client window, and compares the dashboard's state with
// codes worked out from the same keys. The one account list feeds both the export and the final
// check, so a service, login or key altered on the way shows up as a mismatch. The servers are
// started once and serve every data row; a row signs in with an account of its own, which keeps
// the vaults apart.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;
using Role = QAccessible::Role;

namespace {

const QString &password = endToEndPassword;
// The button and message texts below spell out 25, and the Google branch splits the list into 9, 9
// and 7 for its three codes, so a new count means changing those too.
constexpr int accountCount = 25;

struct Account
{
    QString service;
    QString login;
    QByteArray key;
    // Takes five bits at a time from the top and adds no padding. Bits left over at the end are
    // dropped: 20 bytes are 160 bits and give exactly 32 characters, but 16 bytes would lose their
    // last 3 bits.
    QString base32() const
    {
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
        QString text;
        quint32 buffer = 0;
        int bits = 0;
        for (const char byte : key) {
            // The cast keeps bytes from 0x80 up from being sign-extended over the waiting bits.
            // Old bits may stay in the buffer, since the mask with 31 ignores them. For bytes 0x48
            // 0x65: 0x48 >> 3 is 9, "J", with 3 bits left; then 0x4865 >> 6 gives 1, "B", and >> 1
            // gives 18, "S".
            buffer = (buffer << 8) | quint8(byte);
            for (bits += 8; bits >= 5; bits -= 5)
                text.append(QLatin1Char(alphabet[(buffer >> (bits - 5)) & 31]));
        }
        return text;
    }
};

// The space and the "é" in the service name make the export formats prove their escaping and UTF-8
// handling.
QList<Account> someAccounts(const QString &kind)
{
    QList<Account> accounts;
    for (int at = 1; at <= accountCount; ++at) {
        QByteArray key(20, '\0');
        // Five 32-bit words are exactly the 20 bytes of the key; a larger count would write past
        // its end.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(key.data()), 5);
        accounts.append(
            {QStringLiteral("%1 Sérvice %2").arg(kind).arg(at), QStringLiteral("user%1@example.com").arg(at), key});
    }
    return accounts;
}

// A short write counts as a failure. The file is closed when the function returns, so the caller
// can pass the path on at once.
bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray linksFile(const QList<Account> &accounts)
{
    // The heading and the blank line hold no link, so the import has to pass over them and still
    // find 25 accounts.
    QByteArray text = "# exported links\n\n";
    // Service and login are encoded separately so that the colon between them stays literal, as in
    // "links%20S%C3%A9rvice%201:user1%40example.com".
    for (const Account &account : accounts)
        text += "otpauth://totp/" + QUrl::toPercentEncoding(account.service) + ':' +
                QUrl::toPercentEncoding(account.login) + "?secret=" + account.base32().toLatin1() +
                "&issuer=" + QUrl::toPercentEncoding(account.service) + '\n';
    return text;
}

QByteArray aegisFile(const QList<Account> &accounts)
{
    QJsonArray entries;
    for (const Account &account : accounts)
        entries.append(QJsonObject{
            {"type", "totp"},
            {"name", account.login},
            {"issuer", account.service},
            {"info", QJsonObject{{"secret", account.base32()}, {"algo", "SHA1"}, {"digits", 6}, {"period", 30}}}});
    // The database is a plain JSON object and the header's slots and params are null: an export
    // without encryption.
    return QJsonDocument(QJsonObject{{"version", 1},
                                     {"header", QJsonObject{{"slots", QJsonValue::Null}, {"params", QJsonValue::Null}}},
                                     {"db", QJsonObject{{"version", 2}, {"entries", entries}}}})
        .toJson();
}

// The login is only in the nested "otp" object, while the secret sits outside it, beside the name.
QByteArray twoFasFile(const QList<Account> &accounts)
{
    QJsonArray services;
    for (const Account &account : accounts)
        services.append(QJsonObject{{"name", account.service},
                                    {"secret", account.base32()},
                                    {"otp", QJsonObject{{"account", account.login},
                                                        {"issuer", account.service},
                                                        {"digits", 6},
                                                        {"period", 30},
                                                        {"algorithm", "SHA1"},
                                                        {"tokenType", "TOTP"}}}});
    return QJsonDocument(QJsonObject{{"services", services}, {"schemaVersion", 4}}).toJson();
}

} // namespace

class TestImportEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(startEndToEnd(m_vault), "the Auth emulator or the local vault server is not running");
    }

    void init() { failOnAnyWarning(); }

    void importsEveryAccount_data()
    {
        // The value picks the branch and also starts each service name. "2fas" is compared
        // nowhere: it is what remains after the other kinds, so a mistyped value would also write
        // a 2FAS file.
        QTest::addColumn<QString>("kind");
        QTest::addRow("links") << "links";
        QTest::addRow("aegis") << "aegis";
        QTest::addRow("2fas") << "2fas";
        QTest::addRow("google export codes") << "google";
    }

    void importsEveryAccount()
    {
        QFETCH(QString, kind);
        const QString email = freshAddress(QStringLiteral("import"));
        createEmulatorAccount(email, password, true);
        const QList<Account> accounts = someAccounts(kind);
        QTemporaryDir dir;

        // Declared after the temporary directory, so the client is gone before its files are
        // removed.
        ClientWindow client(m_vault.clientSettings(), QStringLiteral("#/login"));
        QVERIFY(client.ready());
        const UiDriver ui(client.window());
        signInWithForm(ui, email, password);
        QTRY_VERIFY(client.frame().dashboard());
        DashboardState &state = *client.frame().dashboard()->state();
        QTRY_VERIFY(!state.loading());
        ui.click(ui.findAll(Role::Button, "Add account").value(0));
        QTRY_VERIFY(ui.shows(Role::Dialog, "Add an authenticator."));
        vault::AddDialog *dialog = client.frame().dashboard()->adder()->dialog();

        if (kind == "google") {
            // Three codes, scanned out of order, one of them twice.
            QList<MigrationAccount> exported;
            for (const Account &account : accounts)
                exported.append({account.key, account.service + ':' + account.login, account.service});
            // Part 0 comes twice and must count once: 7 + 9 + 9 makes 25, while counting it again
            // would make 34 and the "Add 25 accounts" button would not appear.
            const QList<int> order{2, 0, 0, 1};
            for (const int part : order) {
                const QString picture = dir.filePath(QStringLiteral("part%1.png").arg(part));
                QVERIFY(qrCode(migrationUri(exported.mid(part * 9, 9), 3, part, 42), 4).save(picture));
                // From the second code on, the dialog shows the list and has to be sent back to
                // its scan view first.
                if (ui.find(Role::Button, "Scan the next code"))
                    ui.click(ui.find(Role::Button, "Scan the next code"));
                QTRY_VERIFY(ui.find(Role::Button, "Import QR image"));
                dialog->importImage(QUrl::fromLocalFile(picture));
                // Waiting for the list here lets the next pass find its "Scan the next code"
                // button.
                QTRY_VERIFY(ui.find(Role::List, "Accounts to import"));
            }
            QVERIFY(ui.shows(Role::StaticText, "All 3 codes of the Google Authenticator export are read."));
        } else {
            const QString path = dir.filePath("export");
            QVERIFY(write(path, kind == "links"   ? linksFile(accounts)
                                : kind == "aegis" ? aegisFile(accounts)
                                                  : twoFasFile(accounts)));
            dialog->importExport(path);
        }

        QTRY_VERIFY(ui.find(Role::Button, "Add 25 accounts"));
        ui.click(ui.find(Role::Button, "Add 25 accounts"));
        // Accounts are added one request after another, so 25 of them get more than the default
        // five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(ui.shows(Role::StaticText, "Added 25 accounts to your vault."), 30000);
        QTRY_COMPARE(state.accounts().size(), accountCount);

        // Each account's code is the one its key gives for the period the server's code is for.
        for (const Account &account : accounts) {
            // Matched by service and login, so the order in which the vault lists them does not
            // matter.
            const auto found =
                std::find_if(state.accounts().begin(), state.accounts().end(), [&](const api::VaultAccount &entry) {
                    return entry.name == account.service && entry.login == account.login;
                });
            QVERIFY2(found != state.accounts().end(), qPrintable(account.service));
            QVERIFY(found->code);
            // Using the current time instead could fail when a period ends between the load and
            // this check.
            QCOMPARE(*found->code, expectedCode(account.base32(), found->expiresAt));
            // No export written here names a collection and the test chooses none, so this is the
            // dialog's default.
            QCOMPARE(found->category, QStringLiteral("Work"));
        }
        ui.click(ui.find(Role::Button, "Done"));
        QTRY_VERIFY(!ui.shows(Role::Dialog, "Add an authenticator."));
    }
};

QTEST_MAIN(TestImportEndToEnd)
#include "tst_import_e2e.moc"
