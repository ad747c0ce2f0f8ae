// SPDX-License-Identifier: GPL-3.0-or-later
// The add dialog end to end: a person signed in through the real API client against the Auth emulator and the
// local vault server imports a QR image of an otpauth URI, reviews it, saves it, and finds the new account in
// the vault with the server's current code.

#include "apiclient.h"
#include "authemulator.h"
#include "dashboardadddialog.h"
#include "dashboardbackend.h"
#include "dashboardstate.h"
#include "desktophost.h"
#include "endpoints.h"
#include "failuretext.h"
#include "identityclient.h"
#include "localvaultserver.h"
#include "qrpictures.h"
#include "recordingopener.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace testsupport;
using vault::AddDialog;
using vault::DashboardState;

namespace {

// Used both to create the person in the emulator and to sign in, so the two must stay the same.
const QString password = QStringLiteral("correct-horse");

// Call this after the vault server has started, because its origin is passed in. The API key has
// to match the one in the emulator calls below.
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
    // The first 12 hex digits of a new random UUID give a fresh address on every call, so an
    // emulator that kept people from an earlier run does not refuse the sign-up.
    const QString email = QStringLiteral("add.%1@example.com").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
    // The answer is kept for its localId, which the second call needs to name the person.
    const QJsonObject signUp =
        QJsonDocument::fromJson(
            emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signUp?key=demo-api-key"),
                         QJsonDocument(QJsonObject{{"email", email}, {"password", password}}).toJson()))
            .object();
    // Sign-up leaves the address unverified. The update marks it verified and is sent with the
    // emulator's administrator word, as a person cannot do this for themselves.
    emulatorCall("POST", QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:update"),
                 QJsonDocument(QJsonObject{{"localId", signUp.value("localId")}, {"emailVerified", true}}).toJson(),
                 "owner");
    return email;
}

} // namespace

class TestAddDialogEndToEnd : public QObject
{
    Q_OBJECT

    LocalVaultServer m_vault;

private Q_SLOTS:
    // QTest runs this before the test and skips the test if it fails. The emulator must already be
    // running; the vault server is started here.
    void initTestCase()
    {
        QVERIFY2(!authEmulatorOrigin().isEmpty(), "the Auth emulator is not running");
        QVERIFY2(m_vault.start(), "the local vault server did not start");
    }

    void importReviewAndSave()
    {
        // The objects below are built on one another and are destroyed in reverse order, so the
        // network manager has to come first. In the same way `opened` precedes the opener that
        // holds its address.
        QNetworkAccessManager network;
        const core::BuildSettings settings = settingsFor(m_vault.origin());
        identity::IdentityClient identityClient(settings, &network);
        api::ApiClient apiClient(settings, &network, &identityClient);
        QList<QUrl> opened;
        host::DesktopHost desktopHost(settings.publicWebHost, std::make_unique<RecordingOpener>(&opened));

        // waitFor runs the event loop until the request has finished. The session may be read only
        // after the check that follows.
        const auto session = QCoro::waitFor(apiClient.request(api::endpoints::login(verifiedPerson(), password)));
        QVERIFY2(session, failureText(session).constData());
        vault::DashboardBackend backend(apiClient, identityClient, desktopHost);
        DashboardState state(backend, *session, [] {});
        state.start();
        // Loading goes on in the event loop, so the test polls here and opens the dialog only when
        // the vault has been read.
        QTRY_VERIFY(!state.loading());
        vault::DashboardAddDialog adder(state);

        // The directory and the picture are deleted when this goes out of scope, so it has to
        // outlive the import.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("github.png"));
        QVERIFY(qrCode(QStringLiteral("otpauth://totp/GitHub:ada%40example.com?secret=JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI"
                                      "&issuer=GitHub"))
                    .save(picture));

        state.openDialog(DashboardState::DialogKind::Add);
        // Asked for without waiting, so the dialog must exist as soon as openDialog returns.
        AddDialog *dialog = adder.currentDialog();
        QVERIFY(dialog);
        dialog->importImage(QUrl::fromLocalFile(picture));
        QTRY_COMPARE(dialog->mode(), AddDialog::Mode::Review);
        QVERIFY(dialog->fromQr());
        QCOMPARE(dialog->form()->name(), QStringLiteral("GitHub"));
        QCOMPARE(dialog->form()->login(), QStringLiteral("ada@example.com"));
        // Differs from the Work that a scanned setup starts with, so finding Personal later proves
        // that the edit in the review was saved.
        dialog->form()->setCategory(QStringLiteral("Personal"));

        dialog->submit();
        // The closed dialog is the sign that saving has finished; the toast and the account list
        // are read only after it.
        QTRY_COMPARE(state.dialog(), DashboardState::DialogKind::None);
        QCOMPARE(state.toastText(), QStringLiteral("Authenticator added to your vault"));
        QVERIFY(state.accountsError().isEmpty());

        // The new card's code is the server's code of the same period; a period may turn between the two reads.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto added = std::find_if(state.accounts().begin(), state.accounts().end(),
                                            [](const api::VaultAccount &account) { return account.name == "GitHub"; });
            QVERIFY(added != state.accounts().end());
            QCOMPARE(added->login, QStringLiteral("ada@example.com"));
            QCOMPARE(added->category, QStringLiteral("Personal"));
            // The code is optional and is dereferenced below, so its presence is checked first.
            QVERIFY(added->code);
            const auto current = QCoro::waitFor(state.vaultRequest(api::endpoints::accountCode(added->id)));
            QVERIFY2(current, failureText(current).constData());
            // Equal expiry times mean the same period. If the card's code expires at :30 and the
            // server is asked at :31, its answer expires at :00 and the codes may rightly differ.
            if (current->members.value("expiresAt").toInteger() == added->expiresAt) {
                QCOMPARE(current->members.value("code").toString(), *added->code);
                return;
            }
            // Fetches the card's code again for the next attempt. The account is looked up anew
            // there, since a refresh may replace the list that `added` points into.
            QCoro::waitFor(state.refreshVault());
        }
        QFAIL("the card's code and the server's never fell in the same period");
    }
};

// Creates the application object whose event loop the network requests and the polling checks
// need.
QTEST_MAIN(TestAddDialogEndToEnd)
#include "tst_adddialog_e2e.moc"
