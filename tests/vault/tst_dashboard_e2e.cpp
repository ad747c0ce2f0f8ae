// SPDX-License-Identifier: GPL-3.0-or-later
// The dashboard end to end: a person signed in through the real API client against the Auth emulator and the
// local vault server, seen and used through the real QML.

#include "accessibleitems.h"
#include "accountspage.h"
#include "apiclient.h"
#include "authemulator.h"
#include "dashboardbackend.h"
#include "dashboardstate.h"
#include "dashboardwindow.h"
#include "desktophost.h"
#include "embeddedfonts.h"
#include "endpoints.h"
#include "failuretext.h"
#include "identityclient.h"
#include "localvaultserver.h"
#include "recordingopener.h"
#include "theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QQuickView>
#include <QTest>
#include <QUuid>
#include <QtEndian>
#include <QtQml/QQmlExtensionPlugin>

// Creates a fresh account, stores two authenticator keys in the vault and works through one long
// scenario: read codes, copy, filter, search, remove, sign out. Each step starts from what the one
// before left behind, so their order matters. Expected codes are computed here from the raw keys,
// independently of the server's answer. Network calls made by the test itself are awaited with
// QCoro::waitFor, while effects that reach the screen later are polled with the QTRY macros.
Q_IMPORT_QML_PLUGIN(OrvanePlugin)

using namespace testsupport;
using vault::DashboardState;

namespace {

const QString password = QStringLiteral("correct-horse");
const QString githubKey = QStringLiteral("JBSWY3DPEHPK3PXP");
const QString googleKey = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");

// Expects upper-case Base32 letters without padding or spaces, as both keys above are written.
// Each letter adds five bits and a byte is taken whenever eight are ready: "CA" gives 2 and 0, so
// the buffer is 64 with 10 bits, and 64 >> 2 yields the byte 0x10 with two bits left over.
QByteArray base32Decoded(const QString &key)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar letter : key) {
        buffer = (buffer << 5) | static_cast<quint32>(alphabet.indexOf(letter));
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            // The mask drops bits of earlier bytes, which stay in the buffer above the current
            // one.
            bytes.append(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return bytes;
}

/// RFC 6238 with HMAC-SHA-1 and six digits, for the period that ends at `expiresAt`.
QString expectedCode(const QString &key, qint64 expiresAt)
{
    // expiresAt is in milliseconds and marks the end of the period, so the counter is one less
    // than the quotient: 60,000 / 30,000 - 1 = 1, the period from second 30 to second 60.
    const quint64 counter = static_cast<quint64>(expiresAt / 30'000 - 1);
    QByteArray message(8, '\0');
    // The counter is hashed as eight big-endian bytes, whatever the byte order of the machine.
    qToBigEndian(counter, message.data());
    const QByteArray mac = QMessageAuthenticationCode::hash(message, base32Decoded(key), QCryptographicHash::Sha1);
    // A SHA-1 code has 20 bytes, so index 19 is the last. Its low four bits give an offset of 0 to
    // 15, and the four bytes read from there end at index 18 at the latest.
    const int offset = mac.at(19) & 0x0f;
    // The 0x7f mask clears the top bit, keeping the number within 31 bits. The quint8 casts stop a
    // negative char from being sign-extended over the higher bytes.
    const quint32 binary = (quint32(mac.at(offset) & 0x7f) << 24) | (quint32(quint8(mac.at(offset + 1))) << 16) |
                           (quint32(quint8(mac.at(offset + 2))) << 8) | quint32(quint8(mac.at(offset + 3)));
    // Padding keeps leading zeros: a remainder of 42 becomes "000042".
    return QStringLiteral("%1").arg(binary % 1'000'000, 6, 10, QLatin1Char('0'));
}

// Points both real clients at local processes: the API at the given vault origin, identity at the
// emulator. The origin has to be read after the vault server has started.
core::BuildSettings settingsFor(const QString &vaultOrigin)
{
    core::BuildSettings settings;
    settings.backend = QStringLiteral("local");
    settings.apiUrl = vaultOrigin;
    settings.firebaseProjectId = QString::fromLatin1(emulatorProjectId);
    settings.firebaseApiKey = QStringLiteral("demo-api-key");
    settings.firebaseAuthEmulatorUrl = authEmulatorOrigin();
    settings.publicWebHost = QStringLiteral("orvane.example.com");
    return settings;
}

/// A verified person in the emulator, under an address no other test uses.
QString verifiedPerson()
{
    // Twelve hex digits of a new UUID keep repeated runs against the same emulator from colliding
    // on an existing address.
    const QString email =
        QStringLiteral("dash.%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    const QJsonObject signUp =
        QJsonDocument::fromJson(
            emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=demo-api-key"),
                         QJsonDocument(QJsonObject{{"email", email}, {"password", password}}).toJson()))
            .object();
    // Marks the address as verified directly, since no verification mail is opened here. It needs
    // the localId from the sign-up reply, so it must come second.
    emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
                 QJsonDocument(QJsonObject{{"localId", signUp.value("localId")}, {"emailVerified", true}}).toJson(),
                 "owner");
    return email;
}

api::NewAccount newAccount(const QString &name, const QString &key, const QString &category)
{
    api::NewAccount account;
    account.name = name;
    account.login = name.toLower() + QStringLiteral("@example.com");
    account.secret = key;
    account.category = category;
    return account;
}

} // namespace

class TestDashboardEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

    // Matches the exact name and returns a copy, so a result stays valid when the state later
    // replaces its list. Call it again to see newer data.
    static std::optional<api::VaultAccount> accountNamed(const DashboardState &state, const QString &name)
    {
        for (const api::VaultAccount &account : state.accounts()) {
            if (account.name == name)
                return account;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed check here makes Qt Test skip the scenario, so a missing server is reported as
        // such and not as a broken dashboard.
        QVERIFY2(!authEmulatorOrigin().isEmpty(), "the Auth emulator is not running");
        QVERIFY2(m_vault.start(), "the local vault server did not start");
        style::registerFonts();
        style::Theme::instance()->setReducedMotion(true);
    }

    void aSignedInPersonUsesTheirVault()
    {
        QNetworkAccessManager network;
        const core::BuildSettings settings = settingsFor(m_vault.origin());
        identity::IdentityClient identityClient(settings, &network);
        api::ApiClient apiClient(settings, &network, &identityClient);
        QList<QUrl> opened;
        // The opener keeps a pointer to the list, so the list is declared first and outlives the
        // host.
        host::DesktopHost desktopHost(settings.publicWebHost, std::make_unique<RecordingOpener>(&opened));
        host::DesktopHost::setInstance(&desktopHost);

        const QString email = verifiedPerson();
        const auto session = QCoro::waitFor(apiClient.request(api::endpoints::login(email, password)));
        QVERIFY2(session, failureText(session).constData());
        QVERIFY(session->emailVerified);
        // Both accounts are stored before the state exists, so its first load already finds them.
        // Their different categories are what the filter step relies on.
        for (const auto &account :
             {newAccount("GitHub", githubKey, "Work"), newAccount("Google", googleKey, "Personal")}) {
            const auto added = QCoro::waitFor(apiClient.request(api::endpoints::addAccount(account), *session));
            QVERIFY2(added, failureText(added).constData());
        }

        vault::DashboardBackend backend(apiClient, identityClient, desktopHost);
        int exits = 0;
        // The callback counts exits, so the sign-out step can check that it ran exactly once.
        DashboardState state(backend, *session, [&exits] { ++exits; });
        state.start();
        // Declared after the state, so the view is destroyed first and its QML never outlives the
        // object it shows.
        const auto view = showDashboard(&state, {1440, 960});
        QVERIFY(view);
        QQuickItem *root = view->rootObject();

        // Both codes, as the server computes them from the keys.
        QTRY_COMPARE(state.accountsPage()->visibleCount(), 2);
        for (const auto &[name, key] :
             {std::pair{QStringLiteral("GitHub"), githubKey}, {QStringLiteral("Google"), googleKey}}) {
            // Evaluated anew on each try. Code and expiry come from the same copy of the account,
            // so the comparison still holds when a new period begins during the wait.
            const auto shown = [&] {
                const auto account = accountNamed(state, name);
                if (!account || !account->code)
                    return false;
                const QString code = expectedCode(key, account->expiresAt);
                // The screen shows the code in two groups: "123456" is looked up as "123 456".
                return *account->code == code &&
                       itemNamed(root, code.left(3) + " " + code.mid(3), QAccessible::StaticText) != nullptr;
            };
            QTRY_VERIFY2(shown(), qPrintable(name));
        }

        // Copy one: the clipboard holds it, the toast confirms, and the log has it after the next load.
        QQuickItem *copyButton = itemNamed(root, "Copy GitHub code", QAccessible::Button);
        QVERIFY(copyButton);
        clickItem(copyButton);
        QTRY_VERIFY(itemNamed(root, "Code copied", QAccessible::StatusBar));
        QCOMPARE(QGuiApplication::clipboard()->text(), accountNamed(state, "GitHub")->code.value());
        state.windowGainedFocus();
        QTRY_VERIFY(std::any_of(state.events().begin(), state.events().end(), [](const api::ActivityEvent &event) {
            return event.account == "GitHub" && event.action == "Copied a code";
        }));

        // Filter, then search.
        clickItem(itemNamed(root, "Personal", QAccessible::PageTab));
        // Waiting for the Work account to vanish proves the filter has taken effect; only then
        // does the immediate check for the remaining one mean anything.
        QTRY_VERIFY(!itemNamed(root, "Copy GitHub code", QAccessible::Button));
        QVERIFY(itemNamed(root, "Copy Google code", QAccessible::Button));
        // The filter is lifted first, otherwise GitHub would stay hidden whatever the search
        // finds.
        clickItem(itemNamed(root, "All accounts", QAccessible::PageTab));
        QTest::keyClick(view.get(), Qt::Key_K, Qt::ControlModifier);
        // Typed right after Ctrl+K without a click, so the shortcut must have moved the focus to
        // the search field. Upper case and a middle part of the name check that matching ignores
        // case and position.
        typeText(view.get(), "HUB");
        QTRY_VERIFY(!itemNamed(root, "Copy Google code", QAccessible::Button));
        QVERIFY(itemNamed(root, "Copy GitHub code", QAccessible::Button));
        // Clears the search, so the later absence of GitHub comes from its removal and not from a
        // filter.
        state.setSearchText({});

        // Remove one.
        state.openDialog(DashboardState::DialogKind::Remove, accountNamed(state, "GitHub")->id);
        QQuickItem *remove = itemNamed(root, "Remove account", QAccessible::Button);
        QVERIFY(remove);
        clickItem(remove);
        QTRY_VERIFY(itemNamed(root, "Account removed", QAccessible::StatusBar));
        QCOMPARE(state.dialog(), DashboardState::DialogKind::None);
        QCOMPARE(state.accounts().size(), 1);
        QTRY_VERIFY(!itemNamed(root, "Copy GitHub code", QAccessible::Button));

        // Sign out.
        clickItem(itemNamed(root, "Sign out", QAccessible::Button));
        QTRY_COMPARE(exits, 1);
        QVERIFY(!state.hasSession());
        // Asks the identity client itself, to show that the session is gone there too and not just
        // in the dashboard state.
        const auto afterwards = QCoro::waitFor(identityClient.currentSession());
        QVERIFY(!afterwards);
        QCOMPARE(afterwards.error().status, 401);
        // The host is a local object, so the shared pointer is cleared before it is destroyed.
        host::DesktopHost::setInstance(nullptr);
    }
};

QTEST_MAIN(TestDashboardEndToEnd)
#include "tst_dashboard_e2e.moc"
