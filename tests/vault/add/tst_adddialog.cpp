// SPDX-License-Identifier: GPL-3.0-or-later
// The add dialog's behaviour over a fake camera, decoder and dashboard: the camera's states and its guards, the
// scan loop, decoded texts, image import with its limits and late results, the review form and saving.

#include "adddialogfixture.h"
#include "host/cameraframesource.h"
#include "qrpictures.h"

#include <QMediaDevices>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace testsupport;
using vault::AddDialog;
using Mode = AddDialog::Mode;
using Camera = AddDialog::CameraState;
using Failure = host::FrameSource::Failure;
using Field = vault::SetupFormModel::Field;

// Drives one AddDialog at a time through its public calls and compares its mode, camera state,
// error and form with exact values. A fixture replaces the camera, the decoder, the clock and the
// host, so the camera's grant, the scan timer and the save answer come when the test says so.
// Decoding runs on the global thread pool, so its results are awaited with the QTRY macros, while
// what must not happen is checked after workersEnded. Answers, frames and holds are set before the
// call that uses them.
Q_DECLARE_METATYPE(Failure)

namespace {

// The dialog's messages are compared whole, so a changed word there must be changed here too.
const QString cameraRefused = QStringLiteral(
    "Camera access was denied. Allow it in your device settings, import a QR image, or enter the key manually.");
const QString cameraUnavailable =
    QStringLiteral("Camera unavailable. Try importing a QR image or entering the setup key manually.");
const QString notASetupCode =
    QStringLiteral("This is not a valid authenticator QR code. Scan an otpauth setup QR or enter its key manually.");
const QString wrongFile = QStringLiteral("Choose a PNG, JPEG, WebP, GIF, or BMP image smaller than 15 MB.");
const QString badKey = QStringLiteral("Use a valid Base32 setup key (letters A–Z and digits 2–7).");

/// A white picture of `size` saved as PNG in `dir`, padded with zero bytes after its end to `bytes` when given.
QString pictureFile(const QTemporaryDir &dir, QSize size, qint64 bytes = 0)
{
    // Numbering the files keeps a second picture in the same directory from overwriting the first.
    static int count = 0;
    const QString path = dir.filePath(QStringLiteral("picture-%1.png").arg(++count));
    QImage picture(size, QImage::Format_Grayscale8);
    picture.fill(255);
    if (!picture.save(path))
        return {};
    QFile file(path);
    // The padding is the wanted size less what the PNG already takes, so the file ends at exactly
    // `bytes`. PNG readers stop at the end chunk, so the zeros change the file's size and not its
    // picture. A size below the PNG's own adds nothing.
    if (bytes > 0 && file.open(QIODevice::Append))
        file.write(QByteArray(bytes - file.size(), '\0'));
    return path;
}

/// Lets every decoding that has started on a worker end and its result land in the dialog, so that what must
/// not have happened can be checked; false when a worker is still busy after the deadline.
bool workersEnded()
{
    // The first round delivers events that may still start a decoding; without it the pool could
    // look idle too early.
    QCoreApplication::processEvents();
    // The wait blocks this thread for up to ten seconds, so a decoder on hold has to be released
    // before the call.
    if (!QThreadPool::globalInstance()->waitForDone(10000))
        return false;
    // A worker's result comes back as an event on this thread, so the pool being idle does not yet
    // mean that the dialog has seen it.
    QCoreApplication::processEvents();
    return true;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill the rows that QFETCH reads. The class has no members, so nothing carries over
// from one test to the next.
class TestAddDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAfresh()
    {
        AddDialogFixture add;
        QCOMPARE(add.dialog->mode(), Mode::Scan);
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QCOMPARE(add.dialog->cameraButtonText(), QStringLiteral("Use camera"));
        QVERIFY(add.dialog->error().isEmpty());
        QCOMPARE(add.dialog->form()->category(), QStringLiteral("Work"));
        // The decoder is loaded on first need, not when the dialog opens.
        QCOMPARE(add.decoderLoads, 0);
    }

    void cameraFindsACode()
    {
        AddDialogFixture add;
        // An open on hold leaves the dialog in Requesting until releaseOpen; otherwise the press
        // would go straight to Active, as in cameraActiveWhilePlaying.
        add.camera->holdOpen = true;
        add.camera->frame = QImage(640, 480, QImage::Format_RGB32);
        add.decoder->answer(exampleUri);

        add.dialog->pressCameraButton();
        QCOMPARE(add.dialog->cameraState(), Camera::Requesting);
        QCOMPARE(add.dialog->cameraHint(), QStringLiteral("Waiting for camera…"));
        QCOMPARE(add.dialog->cameraButtonText(), QStringLiteral("Stop camera"));
        // The button already reads as a stop button, yet stays disabled until the camera answers.
        QVERIFY(!add.dialog->cameraButtonEnabled());
        QCOMPARE(add.decoderLoads, 0);

        // A second press while the camera is being asked for does nothing.
        add.dialog->pressCameraButton();
        // The press is made on the dialog itself, past the disabled button, so this checks the
        // guard inside the operation.
        QCOMPARE(add.camera->opens, 1);

        add.camera->releaseOpen();
        QTRY_COMPARE(add.dialog->mode(), Mode::Review);
        QCOMPARE(add.decoderLoads, 1);
        QVERIFY(add.dialog->fromQr());
        // Finding a code ends the camera as well as the scan: by the time Review shows, the state
        // is Idle and the stream is off.
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QVERIFY(!add.camera->streaming);
        QCOMPARE(add.dialog->form()->name(), QStringLiteral("Example"));
        QCOMPARE(add.dialog->form()->login(), QStringLiteral("alice@example.com"));
        QCOMPARE(add.dialog->form()->secret(), QStringLiteral("JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI"));
        // The category stays at the one a fresh dialog starts with.
        QCOMPARE(add.dialog->form()->category(), QStringLiteral("Work"));
        QCOMPARE(add.dialog->reviewIntro(), QStringLiteral("Review the details we found. Fill in anything missing, "
                                                           "and correct the service or username if needed."));
    }

    void cameraActiveWhilePlaying()
    {
        AddDialogFixture add;
        add.dialog->pressCameraButton();
        // The fake grants access within the press, so the state can be compared at once, without
        // waiting.
        QCOMPARE(add.dialog->cameraState(), Camera::Active);
        QCOMPARE(add.dialog->cameraHint(), QStringLiteral("Keep the QR inside the frame"));
        QVERIFY(add.dialog->cameraButtonEnabled());
        QVERIFY(add.camera->streaming);
    }

    void systemCameraMissing()
    {
        // The test needs the real frame source to find nothing, which only a machine without a
        // camera can give.
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("this machine has a camera");
        // Declared before the dialog, the fixture is destroyed after it, so the parts lent to the
        // dialog outlive it. The fixture's own dialog and fake camera stay unused here.
        AddDialogFixture fakes;
        AddDialog dialog(fakes.host, std::make_unique<host::CameraFrameSource>(), fakes.decoders, fakes.clock);
        dialog.pressCameraButton();
        // The system's answer may come later than the press, so the message is awaited.
        QTRY_COMPARE(dialog.error(), cameraUnavailable);
        QCOMPARE(dialog.cameraState(), Camera::Idle);
        QCOMPARE(fakes.decoderLoads, 0);
    }

    void cameraFailures_data()
    {
        // False makes the opening itself fail; true lets the camera open and makes the playing
        // fail afterwards. An unavailable camera gives the same message at either step.
        QTest::addColumn<bool>("whilePlaying");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::addRow("refused") << false << Failure::Refused << cameraRefused;
        QTest::addRow("no camera") << false << Failure::Unavailable << cameraUnavailable;
        QTest::addRow("stream never plays") << true << Failure::Unavailable << cameraUnavailable;
    }

    void cameraFailures()
    {
        QFETCH(bool, whilePlaying);
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        AddDialogFixture add;
        (whilePlaying ? add.camera->playFailure : add.camera->openFailure) = failure;

        add.dialog->pressCameraButton();
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QCOMPARE(add.dialog->mode(), Mode::Scan);
        QCOMPARE(add.dialog->error(), message);
        // A stream that opened and then failed to play must also be let go.
        QVERIFY(!add.camera->streaming);

        // Trying again clears the message.
        add.camera->openFailure.reset();
        // Both failures are cleared, whichever the row has set, so that the second press succeeds.
        add.camera->playFailure.reset();
        add.dialog->pressCameraButton();
        QVERIFY(add.dialog->error().isEmpty());
    }

    void stopsTheCamera_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<Camera>("cameraAfter");
        QTest::addColumn<bool>("whileDecoding"); // else while the next attempt waits its turn
        // Three events at two moments give six rows, such as "Stop camera while decoding".
        for (const bool whileDecoding : {true, false}) {
            const char *when = whileDecoding ? "while decoding" : "between attempts";
            QTest::addRow("Stop camera %s", when) << "stop" << Camera::Idle << whileDecoding;
            QTest::addRow("window hidden %s", when) << "hidden" << Camera::Idle << whileDecoding;
            // A closed dialog changes nothing of its state any more.
            QTest::addRow("dialog closed %s", when) << "close" << Camera::Active << whileDecoding;
        }
    }

    void stopsTheCamera()
    {
        QFETCH(QString, event);
        QFETCH(Camera, cameraAfter);
        QFETCH(bool, whileDecoding);
        AddDialogFixture add;
        add.camera->frame = QImage(640, 480, QImage::Format_RGB32);
        // Set before the camera starts, the hold catches the first decoding midway. No answer is
        // given to the decoder, so once released it finds nothing and the loop would go on by
        // itself.
        add.decoder->hold();
        add.dialog->pressCameraButton();
        QTRY_COMPARE(add.decoder->calls(), 1);
        if (!whileDecoding) {
            add.decoder->release();
            // One waiting timer shows that the first decoding has ended and the second is
            // scheduled but not begun.
            QTRY_COMPARE(add.clock.waiting(), 1);
        }

        if (event == "stop")
            add.dialog->pressCameraButton();
        else if (event == "hidden")
            add.dialog->pageHidden();
        else
            add.dialog->close();
        // The stream ends within the call for all three events, even for a closed dialog whose
        // state still reads Active.
        QVERIFY(!add.camera->streaming);
        QCOMPARE(add.dialog->cameraState(), cameraAfter);

        // The pending scan attempt went with the camera: nothing waits for its turn, nothing more is decoded.
        add.decoder->release();
        QVERIFY(workersEnded());
        // For the rows caught while decoding, this shows that a result arriving after the stop
        // schedules no further attempt.
        QCOMPARE(add.clock.waiting(), 0);
        // A second is four scan intervals of 250 ms, so a loop that had survived would have
        // decoded again.
        add.clock.advance(1000);
        QVERIFY(workersEnded());
        QCOMPARE(add.decoder->calls(), 1);
    }

    void scansAQuarterSecondApart()
    {
        AddDialogFixture add;
        add.camera->frame = QImage(640, 480, QImage::Format_RGB32);
        add.dialog->pressCameraButton();
        QTRY_COMPARE(add.decoder->calls(), 1);
        // The next attempt is set once the decoding, which runs apart, has ended.
        QTRY_COMPARE(add.clock.waiting(), 1);

        // The clock moves only when told, so the limit is exact: at 249 ms nothing has happened,
        // and one more millisecond starts the second decoding.
        add.clock.advance(249);
        QVERIFY(workersEnded());
        QCOMPARE(add.decoder->calls(), 1);
        add.clock.advance(1);
        QTRY_COMPARE(add.decoder->calls(), 2);
        QTRY_COMPARE(add.clock.waiting(), 1);

        // A frame that is not there yet is skipped, and the loop goes on.
        add.camera->frame = QImage();
        // The empty frame uses up this turn without reaching the decoder. The next turn has to be
        // scheduled within this call, because the test advances the clock again without waiting.
        add.clock.advance(250);
        add.camera->frame = QImage(640, 480, QImage::Format_RGB32);
        add.decoder->answer(exampleUri);
        add.clock.advance(250);
        QTRY_COMPARE(add.dialog->mode(), Mode::Review);
        // The first, the second and the final frame make three; the skipped one is not counted.
        QCOMPARE(add.decoder->calls(), 3);
    }

    void cameraFramesAreScaledDown_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("scanned");
        // Frames wider than 1280 are brought to that width in proportion: 1080 × 1280 / 1920 =
        // 720.
        QTest::addRow("1920 × 1080") << QSize(1920, 1080) << QSize(1280, 720);
        QTest::addRow("1280 wide") << QSize(1280, 960) << QSize(1280, 960);
        QTest::addRow("640 wide, never up") << QSize(640, 480) << QSize(640, 480);
        // Here the height comes to 1081 × 1280 / 1921, about 720.3, and ends as the whole number
        // 720.
        QTest::addRow("rounded") << QSize(1921, 1081) << QSize(1280, 720);
    }

    void cameraFramesAreScaledDown()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, scanned);
        AddDialogFixture add;
        add.camera->frame = QImage(frame, QImage::Format_RGB32);
        add.dialog->pressCameraButton();
        QTRY_COMPARE(add.decoder->calls(), 1);
        QCOMPARE(add.decoder->sizes().first(), scanned);
    }

    void lateGrantAfterManualEntry()
    {
        AddDialogFixture add;
        add.camera->holdOpen = true;
        add.dialog->pressCameraButton();
        // Manual entry does not wait for the pending camera request, which is still unanswered
        // when the review form shows.
        add.dialog->enterManually();
        QCOMPARE(add.dialog->mode(), Mode::Review);
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        // Leaving the scan may itself have stopped the camera, so only stops after this point
        // count.
        const int stopsBefore = add.camera->stops;

        add.camera->releaseOpen();
        // A grant that nobody wants any more is answered with exactly one stop; without it the
        // camera would stay on behind the form.
        QTRY_COMPARE(add.camera->stops, stopsBefore + 1);
        QVERIFY(!add.camera->streaming);
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QCOMPARE(add.dialog->mode(), Mode::Review);
        QVERIFY(add.dialog->error().isEmpty());
        QCOMPARE(add.decoderLoads, 0);
    }

    void lateGrantAfterClosing()
    {
        AddDialogFixture add;
        add.camera->holdOpen = true;
        add.dialog->pressCameraButton();
        add.dialog->close();
        // The spy starts after closing, so it counts only what the late grant would change.
        QSignalSpy changes(add.dialog.get(), &AddDialog::cameraStateChanged);
        const int stopsBefore = add.camera->stops;

        add.camera->releaseOpen();
        QTRY_COMPARE(add.camera->stops, stopsBefore + 1);
        QVERIFY(!add.camera->streaming);
        QCOMPARE(changes.count(), 0);
    }

    void decodedTextsThatAreNoSetup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The rows fail at different depths: not an otpauth URI at all, an otpauth type that is
        // not supported, and a TOTP setup whose key ends in 1, a digit outside the Base32
        // alphabet.
        QTest::addRow("web address") << "https://example.com/login" << notASetupCode;
        QTest::addRow("counter-based") << "otpauth://hotp/Example:alice?secret=JBFHX9CSUMMI2IFV"
                                       << "Counter-based HOTP is not supported. Use a TOTP authenticator setup.";
        QTest::addRow("invalid key") << "otpauth://totp/Example:alice?secret=JBRUF4RFHVWA9RB8" << badKey;
    }

    void decodedTextsThatAreNoSetup()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        AddDialogFixture add;
        add.camera->frame = QImage(640, 480, QImage::Format_RGB32);
        add.decoder->answer(text);

        add.dialog->pressCameraButton();
        // A code that is no setup ends the scan with a message, whereas a frame without a code
        // merely leads to the next attempt.
        QTRY_COMPARE(add.dialog->error(), message);
        QCOMPARE(add.dialog->mode(), Mode::Scan);
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QVERIFY(!add.camera->streaming);
    }

    void decodedUriWithoutSecret()
    {
        AddDialogFixture add;
        // A missing secret does not make the URI invalid: it is accepted, and the review form is
        // where the key gets filled in.
        QVERIFY(add.dialog->applyDecodedText(QStringLiteral("otpauth://totp/Example:alice?issuer=Example")));
        QCOMPARE(add.dialog->mode(), Mode::Review);
        QVERIFY(add.dialog->form()->secret().isEmpty());

        add.dialog->submit();
        // A missing field is reported by the form alone, so the dialog's error stays empty and
        // nothing reaches the host.
        QCOMPARE(add.dialog->form()->missingField(), Field::Secret);
        QVERIFY(add.host.added.isEmpty());
        QVERIFY(add.dialog->error().isEmpty());

        // Spaces pass the required check, and the key check refuses them.
        add.dialog->form()->setSecret(QStringLiteral("   "));
        // Changing the field removes its missing mark before the next submit.
        QCOMPARE(add.dialog->form()->missingField(), Field::None);
        add.dialog->submit();
        QCOMPARE(add.dialog->error(), badKey);
        QVERIFY(add.host.added.isEmpty());
        QVERIFY(!add.dialog->busy());
    }

    void requiredFieldsInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<Field>("missing");
        // Each row fills one field more than the one before. With all three empty only the name is
        // reported, since the check stops at the first gap.
        QTest::addRow("no name") << ""
                                 << "" << Field::Name;
        QTest::addRow("no login") << "GitHub"
                                  << "" << Field::Login;
        QTest::addRow("no key") << "GitHub"
                                << "ada" << Field::Secret;
    }

    void requiredFieldsInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(Field, missing);
        AddDialogFixture add;
        add.dialog->enterManually();
        add.dialog->form()->setName(name);
        add.dialog->form()->setLogin(login);
        add.dialog->submit();
        QCOMPARE(add.dialog->form()->missingField(), missing);
        QVERIFY(add.host.added.isEmpty());
    }

    void manualEntryAndBack()
    {
        AddDialogFixture add;
        add.dialog->pressCameraButton();
        add.dialog->enterManually();
        QCOMPARE(add.dialog->mode(), Mode::Review);
        QVERIFY(!add.dialog->fromQr());
        // Switching to manual entry turns off a camera that is already playing.
        QVERIFY(!add.camera->streaming);
        QCOMPARE(add.dialog->reviewIntro(),
                 QStringLiteral("Enter the service, your account label, and the authenticator setup key."));
        add.dialog->form()->setName(QStringLiteral("GitHub"));
        add.dialog->form()->setCategory(QStringLiteral("Personal"));

        add.dialog->scanAnother();
        QCOMPARE(add.dialog->mode(), Mode::Scan);
        // Going back empties the form and resets the category, but leaves the camera off until it
        // is asked for again.
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QVERIFY(add.dialog->form()->name().isEmpty());
        QCOMPARE(add.dialog->form()->category(), QStringLiteral("Work"));
    }

    void nameSuggestions_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::addRow("nothing yet") << "" << QStringList{};
        QTest::addRow("spaces") << "   " << QStringList{};
        // Leading spaces are ignored and the rest is matched against the start of the known names.
        QTest::addRow("a letter after spaces") << "  f" << QStringList{"Facebook", "Figma"};
        // Google comes before GitHub, so the offers follow the form's own order and not the
        // alphabet.
        QTest::addRow("any case") << "g" << QStringList{"Google", "GitHub"};
        // A name typed in full has nothing left to complete, so it is not offered to itself.
        QTest::addRow("complete") << "GitHub" << QStringList{};
        QTest::addRow("unknown") << "Gitea" << QStringList{};
    }

    void nameSuggestions()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        vault::SetupFormModel form;
        form.setName(typed);
        QCOMPARE(form.nameSuggestions(), offered);
    }

    void savesTheAccount()
    {
        AddDialogFixture add;
        // The held answer keeps the save pending, so that the busy state and its button text can
        // be seen.
        add.host.hold = true;
        add.dialog->enterManually();
        add.dialog->form()->setName(QStringLiteral("  GitHub "));
        add.dialog->form()->setLogin(QStringLiteral("ada@example.com"));
        // The key is sent without spaces and in capitals, as JBSWY3DPEHPK3PXP, and the name above
        // loses its outer spaces.
        add.dialog->form()->setSecret(QStringLiteral("jbsw y3dp ehpk 3pxp"));
        add.dialog->form()->setCategory(QStringLiteral("Personal"));

        add.dialog->submit();
        QVERIFY(add.dialog->busy());
        QCOMPARE(add.dialog->saveButtonText(), QStringLiteral("Saving…"));
        QCOMPARE(add.host.added.size(), 1);
        api::NewAccount expected;
        expected.name = QStringLiteral("GitHub");
        expected.login = QStringLiteral("ada@example.com");
        expected.secret = QStringLiteral("JBFHX9CSUMMI2IFV");
        expected.category = QStringLiteral("Personal");
        QCOMPARE(add.host.added.first(), expected);

        add.host.release();
        QTRY_COMPARE(add.host.closes, 1);
        // The toast and the request to close come only after the host has answered.
        QCOMPARE(add.host.toasts, QStringList{QStringLiteral("Authenticator added to your vault")});
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sent");
        // The server's refusal is shown word for word, after one request was sent.
        QTest::addRow("server refuses") << "GitHub"
                                        << "The vault is full."
                                        << "The vault is full." << 1;
        // Spaces count as filled in for the required check, and the check of the name's content
        // then stops the save before anything is sent.
        QTest::addRow("name of spaces") << "   "
                                        << ""
                                        << "Enter the service or platform name (up to 60 characters)." << 0;
    }

    void saveFailures()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QFETCH(QString, message);
        QFETCH(int, sent);
        AddDialogFixture add;
        if (!refusal.isEmpty())
            add.host.answer = core::fail(refusal);
        add.dialog->enterManually();
        add.dialog->form()->setName(name);
        add.dialog->form()->setLogin(QStringLiteral("ada"));
        add.dialog->form()->setSecret(QStringLiteral("JBFHX9CSUMMI2IFV"));

        add.dialog->submit();
        QTRY_COMPARE(add.dialog->error(), message);
        QCOMPARE(add.host.added.size(), sent);
        QCOMPARE(add.dialog->mode(), Mode::Review);
        // The form keeps the name just as it was typed, spaces included, so that the person can
        // correct it and try again.
        QCOMPARE(add.dialog->form()->name(), name);
        QVERIFY(!add.dialog->busy());
        QCOMPARE(add.host.closes, 0);
        QVERIFY(add.host.toasts.isEmpty());
    }

    void saveFinishingAfterClose()
    {
        AddDialogFixture add;
        add.host.hold = true;
        add.dialog->enterManually();
        add.dialog->form()->setName(QStringLiteral("GitHub"));
        add.dialog->form()->setLogin(QStringLiteral("ada"));
        add.dialog->form()->setSecret(QStringLiteral("JBFHX9CSUMMI2IFV"));
        add.dialog->submit();
        // Closing does not cancel the save, which is already with the host.
        add.dialog->close();

        add.host.release();
        QTRY_COMPARE(add.host.toasts.size(), 1);
        // The person still learns that the account was added, but a dialog that has closed does
        // not ask to be closed again and leaves its busy state as it was.
        QCOMPARE(add.host.closes, 0);
        QVERIFY(add.dialog->busy());
    }

    void importedImagesAreScaledDown_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("scanned");
        // Imported pictures are limited to 2200 on the longer side, so this one is halved and the
        // tall one below is limited by its height.
        QTest::addRow("4400 × 2200") << QSize(4400, 2200) << QSize(2200, 1100);
        QTest::addRow("tall") << QSize(1000, 4400) << QSize(500, 2200);
        QTest::addRow("100 × 100, never up") << QSize(100, 100) << QSize(100, 100);
        // Halving a height of 1 would give 0.5, and a picture without height could not be scanned,
        // so one pixel is kept.
        QTest::addRow("thin line keeps a pixel") << QSize(4400, 1) << QSize(2200, 1);
    }

    void importedImagesAreScaledDown()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, scanned);
        QTemporaryDir dir;
        AddDialogFixture add;
        add.decoder->answer(exampleUri);

        add.dialog->importImage(QUrl::fromLocalFile(pictureFile(dir, image)));
        QTRY_COMPARE(add.dialog->mode(), Mode::Review);
        QCOMPARE(add.decoder->sizes(), QList<QSize>{scanned});
        QCOMPARE(add.decoderLoads, 1);
    }

    void importFileSizeLimit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("read");
        // 15 × 1024 × 1024 = 15728640 bytes, and a file of exactly that size is still read.
        QTest::addRow("exactly 15 MiB") << qint64(15728640) << true;
        QTest::addRow("one byte more") << qint64(15728641) << false;
    }

    void importFileSizeLimit()
    {
        QFETCH(qint64, bytes);
        QFETCH(bool, read);
        QTemporaryDir dir;
        const QString path = pictureFile(dir, QSize(64, 64), bytes);
        // This makes sure the padding worked; otherwise the limit would be tested with a file of
        // another size.
        QCOMPARE(QFileInfo(path).size(), bytes);
        AddDialogFixture add;
        add.decoder->answer(exampleUri);

        QSignalSpy busy(add.dialog.get(), &AddDialog::busyChanged);
        add.dialog->importImage(QUrl::fromLocalFile(path));
        // Busy goes on and off again for a refused file too, so the second change marks the end of
        // the import in both rows.
        QTRY_COMPARE(busy.count(), 2);
        QVERIFY(!add.dialog->busy());
        // A file over the limit is turned away before the decoder sees it.
        QCOMPARE(add.decoder->calls(), read ? 1 : 0);
        QCOMPARE(add.dialog->mode(), read ? Mode::Review : Mode::Scan);
        QCOMPARE(add.dialog->error(), read ? QString() : wrongFile);
    }

    void importWithoutACode()
    {
        QTemporaryDir dir;
        AddDialogFixture add;
        add.dialog->importImage(QUrl::fromLocalFile(pictureFile(dir, QSize(64, 64))));
        // The wait relies on importImage turning busy on before it returns; if it did not, this
        // would pass before the picture was read.
        QTRY_VERIFY(!add.dialog->busy());
        QCOMPARE(add.dialog->error(),
                 QStringLiteral("No QR code found. Try a sharper, tightly cropped image or enter the key manually."));
        QCOMPARE(add.dialog->mode(), Mode::Scan);
    }

    void importStopsTheCamera()
    {
        QTemporaryDir dir;
        AddDialogFixture add;
        add.dialog->pressCameraButton();
        add.dialog->importImage(QUrl::fromLocalFile(pictureFile(dir, QSize(64, 64))));
        QCOMPARE(add.dialog->cameraState(), Camera::Idle);
        QVERIFY(!add.camera->streaming);
        // Waiting for the end keeps the picture's directory in place while a worker may still be
        // reading it.
        QTRY_VERIFY(!add.dialog->busy());
    }

    void lateImportIsDropped_data()
    {
        QTest::addColumn<bool>("closeInstead");
        QTest::addRow("camera started meanwhile") << false;
        QTest::addRow("dialog closed meanwhile") << true;
    }

    void lateImportIsDropped()
    {
        QFETCH(bool, closeInstead);
        QTemporaryDir dir;
        AddDialogFixture add;
        // The camera started later stays at the request, so no frame of its own can reach the
        // decoder.
        add.camera->holdOpen = true;
        // A web address would raise an error if the late result were applied, so the empty error
        // further down proves that it was dropped.
        add.decoder->answer(QStringLiteral("https://example.com"));
        add.decoder->hold();

        add.dialog->importImage(QUrl::fromLocalFile(pictureFile(dir, QSize(64, 64))));
        // The decoding has to be under way before the dialog moves on, or the result would not be
        // a late one.
        QTRY_COMPARE(add.decoder->calls(), 1);
        QVERIFY(add.dialog->busy());
        QCOMPARE(add.dialog->importButtonText(), QStringLiteral("Reading image…"));
        // The button is disabled while an image is read; the operation itself may still run.
        QVERIFY(!add.dialog->cameraButtonEnabled());
        if (closeInstead)
            add.dialog->close();
        else
            add.dialog->startCamera();
        add.decoder->release();
        QVERIFY(workersEnded());
        QCOMPARE(add.dialog->error(), QString());
        QCOMPARE(add.dialog->mode(), Mode::Scan);
        // Busy is cleared while the dialog is shown, and left alone once it has closed.
        QTRY_COMPARE(add.dialog->busy(), closeInstead);
    }

    void sameFileTwiceIsReadTwice()
    {
        QTemporaryDir dir;
        const QString path = pictureFile(dir, QSize(64, 64));
        AddDialogFixture add;
        add.dialog->importImage(QUrl::fromLocalFile(path));
        QTRY_VERIFY(!add.dialog->busy());
        add.dialog->importImage(QUrl::fromLocalFile(path));
        QTRY_VERIFY(!add.dialog->busy());
        // Choosing the same path again counts as a new import, and no earlier result is reused.
        QCOMPARE(add.decoder->calls(), 2);
    }
};

// Without a GUI application the test needs no display; QImage works without one.
QTEST_GUILESS_MAIN(TestAddDialog)
#include "tst_adddialog.moc"
