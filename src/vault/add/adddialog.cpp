// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/adddialog.h"

#include "vault/add/exportfile.h"
#include "vault/add/migrationpart.h"
#include "vault/add/vaultmatch.h"
#include "vault/qr/qrimagefile.h"
#include "vault/qr/scanscale.h"
#include "vault/rules/timekeeper.h"
#include "vault/setup/setupvalidation.h"

#include <QCoreApplication>
#include <QFile>

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace vault {

namespace {

using namespace std::chrono_literals;

// From the end of one scan attempt to the start of the next: a frame four times a second finds a code as soon
// as a person can hold it still, at a fraction of the cost of every frame.
constexpr auto scanInterval = 250ms;

namespace message {
// The context string has to match the class name, under which tr() looks these texts up.
const char *const cameraRefused = QT_TRANSLATE_NOOP(
    "vault::AddDialog",
    "Camera access was denied. Allow it in your device settings, import a QR image, or enter the key manually.");
const char *const cameraUnavailable = QT_TRANSLATE_NOOP(
    "vault::AddDialog", "Camera unavailable. Try importing a QR image or entering the setup key manually.");
const char *const noCode = QT_TRANSLATE_NOOP(
    "vault::AddDialog", "No QR code found. Try a sharper, tightly cropped image or enter the key manually.");
const char *const added = QT_TRANSLATE_NOOP("vault::AddDialog", "Authenticator added to your vault");
const char *const inVault = QT_TRANSLATE_NOOP("vault::AddDialog", "This account is already in your vault.");
const char *const unreadableFile =
    QT_TRANSLATE_NOOP("vault::AddDialog", "This file could not be read. Choose the export file again.");
const char *const tooLarge =
    QT_TRANSLATE_NOOP("vault::AddDialog", "This file is too large to be an authenticator export.");
} // namespace message

// The work runs on a pool thread. Built outside the coroutines on purpose: g++ 12 can corrupt a lambda's
// captures when the lambda is made inside a co_await expression.
using Decode = std::optional<QString> (QrDecoder::*)(const QImage &) const;
QFuture<std::optional<QString>> decodeElsewhere(std::shared_ptr<const QrDecoder> decoder, Decode decode, QImage image,
                                                QSize scanSize)
{
    // The lambda shares ownership of the decoder, so a dialog closed in the meantime does not take
    // it from the pool thread. Scaling happens in there too, and is skipped when the size already
    // fits.
    return QtConcurrent::run([decoder = std::move(decoder), decode, image = std::move(image), scanSize] {
        return (*decoder.*decode)(
            scanSize == image.size() ? image : image.scaled(scanSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    });
}

QFuture<core::Result<QImage>> readElsewhere(const QString &path)
{
    return QtConcurrent::run(&QrImageFile::read, path);
}

} // namespace

AddDialog::AddDialog(AddDialogHost &host, std::unique_ptr<host::FrameSource> camera, QrDecoderLoader &decoders,
                     Timekeeper &timekeeper, QObject *parent)
    : QObject(parent), m_host(host), m_camera(std::move(camera)), m_decoders(decoders), m_timekeeper(timekeeper),
      m_form(new SetupFormModel(this))
{
    // An edit to any of these three can make the entry match an account in the vault, or cease to.
    for (const auto changed :
         {&SetupFormModel::nameChanged, &SetupFormModel::loginChanged, &SetupFormModel::secretChanged})
        connect(m_form, changed, this, &AddDialog::checkDuplicate);
}

AddDialog::~AddDialog()
{
    close();
}

QString AddDialog::cameraButtonText() const
{
    return m_cameraState == CameraState::Idle ? tr("Use camera") : tr("Stop camera");
}

bool AddDialog::cameraButtonEnabled() const
{
    return !m_busy && m_cameraState != CameraState::Requesting;
}

QString AddDialog::cameraHint() const
{
    return m_cameraState == CameraState::Active ? tr("Keep the QR inside the frame") : tr("Waiting for camera…");
}

QString AddDialog::importButtonText() const
{
    // m_busy is shared by importQrImage() and saveAuthenticator(), so this text and that of
    // saveButtonText() change during either.
    return m_busy ? tr("Reading image…") : tr("Import QR image");
}

QString AddDialog::reviewIntro() const
{
    return m_fromQr ? tr("Review the details we found. Fill in anything missing, and correct the "
                         "service or username if needed.")
                    : tr("Enter the service, your account label, and the authenticator setup key.");
}

QString AddDialog::saveButtonText() const
{
    return m_busy ? tr("Saving…") : tr("Save authenticator");
}

QStringList AddDialog::imageFilters() const
{
    return {tr("Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)")};
}

QStringList AddDialog::exportFilters() const
{
    return ExportFile::nameFilters();
}

QCoro::Task<void> AddDialog::startCamera()
{
    const QPointer<AddDialog> self(this);
    stopCamera();
    // stopCamera() has already raised the counter and this raises it again: from 4, the new
    // attempt is 6. A coroutine that resumes with an older number finds itself overtaken through
    // isCurrent().
    const int attempt = ++m_cameraAttempt;
    setError({});
    setCameraState(CameraState::Requesting);

    const host::FrameSource::Outcome granted = co_await m_camera->open();
    if (!self)
        co_return;
    if (!isCurrent(attempt)) {
        // A newer attempt may own the camera by now; only a camera nobody uses is stopped.
        if (granted && (!m_shown || m_cameraState == CameraState::Idle))
            m_camera->stop();
        co_return;
    }
    if (!granted) {
        failCamera(granted.error());
        co_return;
    }

    m_decoder = m_decoders.decoder();
    const host::FrameSource::Outcome playing = co_await m_camera->play(m_preview);
    if (!self || !isCurrent(attempt))
        co_return;
    if (!playing) {
        failCamera(playing.error());
        co_return;
    }
    setCameraState(CameraState::Active);
    scanFrame(attempt);
}

// One turn of the scan loop. It either schedules the next turn or ends the loop, so two decodes of
// one attempt do not overlap.
QCoro::Task<void> AddDialog::scanFrame(int attempt)
{
    const QPointer<AddDialog> self(this);
    if (!isCurrent(attempt))
        co_return;
    const QImage frame = m_camera->currentFrame();
    if (frame.isNull() || frame.width() == 0) {
        scheduleScan(attempt);
        co_return;
    }

    const std::optional<QString> text =
        co_await decodeElsewhere(m_decoder, &QrDecoder::decodeFrame, frame, ScanScale::cameraFrame(frame.size()));
    if (!self || !isCurrent(attempt))
        co_return;
    if (!text) {
        scheduleScan(attempt);
        co_return;
    }
    // Success needs nothing more here, as applyDecodedText() has stopped the camera. A code that
    // was read but cannot be used stops it as well, so the message stays instead of the same code
    // being scanned over and over.
    if (const auto applied = applyDecodedText(*text); !applied) {
        stopCamera();
        setError(applied.error().message);
    }
}

void AddDialog::scheduleScan(int attempt)
{
    // A fresh context object for each wait; releaseCamera() destroys it. scanFrame() also checks
    // the attempt number before it touches the camera. With a decode of 100 ms, turns start about
    // 350 ms apart.
    m_frameTimer = std::make_unique<QObject>();
    m_timekeeper.after(scanInterval, m_frameTimer.get(), [this, attempt] { scanFrame(attempt); });
}

// The path is taken by value because the coroutine outlives the call that passed it.
QCoro::Task<void> AddDialog::importQrImage(QString path)
{
    const QPointer<AddDialog> self(this);
    stopCamera();
    // Takes the number stopCamera() has just left, without raising it. Starting or stopping the
    // camera during the import then makes its result stale, and it is dropped below.
    const int attempt = m_cameraAttempt;
    setError({});
    setBusy(true);

    const core::Result<QImage> image = co_await readElsewhere(path);
    if (!self)
        co_return;
    core::Result<QString> decoded;
    if (!image) {
        decoded = tl::unexpected(image.error());
    } else {
        const std::optional<QString> text =
            co_await decodeElsewhere(m_decoders.decoder(), &QrDecoder::decode, *image, image->size());
        if (!self)
            co_return;
        decoded = text ? core::Result<QString>(*text) : core::fail(tr(message::noCode));
    }

    if (isCurrent(attempt)) {
        const core::Result<void> applied =
            decoded ? applyDecodedText(*decoded) : core::Result<void>(tl::unexpected(decoded.error()));
        if (!applied)
            setError(applied.error().message);
    }
    // Asks for m_shown and not isCurrent(): applying a code stops the camera and so raises the
    // counter, which would leave the dialog busy after a successful import.
    if (m_shown)
        setBusy(false);
}

core::Result<void> AddDialog::applyDecodedText(const QString &text)
{
    if (MigrationPart::isMigrationUri(text)) {
        // Parsed before anything is changed, so an unreadable code leaves camera, form and import
        // as they were and the caller decides what to show.
        const core::Result<MigrationPart> part = MigrationPart::parse(text);
        if (!part)
            return tl::unexpected(part.error());
        stopCamera();
        // Code 1 of 3 starts an import; codes 2 and 3 join it while it is incomplete. A finished
        // batch or an import from a file is replaced. A part that adds nothing is explained by the
        // import's own notice.
        if (!m_import || !m_import->batchIncomplete())
            startImport();
        m_import->addMigrationPart(*part);
        setError({});
        setMode(Mode::Import);
        return {};
    }
    const core::Result<NewAccount> account = SetupValidation::parseSetupUri(text);
    if (!account)
        return tl::unexpected(account.error());
    stopCamera();
    m_form->fill(*account);
    setFromQr(true);
    setError({});
    setMode(Mode::Review);
    return {};
}

QCoro::Task<void> AddDialog::saveAuthenticator()
{
    const QPointer<AddDialog> self(this);
    setError({});
    setBusy(true);

    const core::Result<NewAccount> account = SetupValidation::normaliseManualEntry(m_form->form());
    // Starts out as a failure; both branches below overwrite it.
    core::Result<void> saved = tl::unexpected(core::AppError{});
    if (account)
        saved = co_await m_host.addAccount(*account);
    else
        saved = tl::unexpected(account.error());
    if (!self)
        co_return;
    // The toast is shown even if the dialog was closed during the request, since the account has
    // been added. An error goes only to a dialog still open.
    if (saved) {
        // Closed meanwhile, the dashboard may show another dialog by now, which stays.
        if (m_shown)
            m_host.closeDialog();
        m_host.showToast(tr(message::added));
    } else if (m_shown) {
        setError(saved.error().message);
    }
    if (m_shown)
        setBusy(false);
}

void AddDialog::pressCameraButton()
{
    if (!cameraButtonEnabled())
        return;
    if (m_cameraState == CameraState::Idle)
        startCamera();
    else
        stopCamera();
}

void AddDialog::stopCamera()
{
    releaseCamera();
    // Once the dialog is closed its state no longer changes, and no signal is sent for it.
    if (m_shown)
        setCameraState(CameraState::Idle);
}

void AddDialog::importImage(const QUrl &file)
{
    if (file.isEmpty())
        return;
    importQrImage(file.isLocalFile() ? file.toLocalFile() : file.toString());
}

void AddDialog::importExportFile(const QUrl &file)
{
    if (file.isEmpty())
        return;
    // An address that is not a local file, such as a content URI on Android, is passed on whole
    // for QFile to open.
    importExport(file.isLocalFile() ? file.toLocalFile() : file.toString());
}

void AddDialog::importExport(const QString &path)
{
    stopCamera();
    setError({});
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(tr(message::unreadableFile));
        return;
    }
    // Checked before reading, so that a huge file is not loaded into memory. The read below is
    // bounded as well, at one byte over the limit.
    if (file.size() > ExportFile::maxSize) {
        setError(tr(message::tooLarge));
        return;
    }
    // Read once; the bytes, keys included, go when this function ends, and the list keeps only checked accounts.
    const core::Result<ImportEntries> entries = ExportFile::read(file.read(ExportFile::maxSize + 1));
    if (!entries) {
        setError(entries.error().message);
        return;
    }
    // Reached only with readable entries; the failures above leave an earlier import in place. The
    // rows are filled before the mode shows them.
    startImport();
    m_import->setEntries(*entries);
    setMode(Mode::Import);
}

void AddDialog::enterManually()
{
    stopCamera();
    m_form->clear();
    setFromQr(false);
    setMode(Mode::Review);
    setError({});
}

void AddDialog::scanAnother()
{
    stopCamera();
    // Only a half-read export still under review is kept, so that the next code can join it.
    if (!m_import || !m_import->batchIncomplete() || m_import->stage() != AccountImport::Stage::Review)
        dropImport();
    setMode(Mode::Scan);
    m_form->clear();
    setError({});
}

void AddDialog::submit()
{
    // saveAuthenticator() sets m_busy before its first wait, so a second press cannot send the
    // account twice.
    if (m_busy || !m_form->checkRequired())
        return;
    saveAuthenticator();
}

void AddDialog::finishImport()
{
    // Not while accounts are being added: closing would end the run without a summary. The user
    // stops it first.
    if (m_import && m_import->stage() != AccountImport::Stage::Adding)
        m_host.closeDialog();
}

void AddDialog::pageHidden()
{
    stopCamera();
}

void AddDialog::setPreview(QObject *preview)
{
    m_preview = preview;
}

void AddDialog::close()
{
    // The destructor calls this again after an ordinary close, which must then do nothing.
    if (!m_shown)
        return;
    m_shown = false;
    releaseCamera();
    // The accounts read from an export, keys included, go with the dialog.
    dropImport();
}

void AddDialog::releaseCamera()
{
    // Raising the counter makes suspended scans and imports stale, and dropping the timer object
    // does away with the wait for the next frame. stop() is called even if the camera was never
    // opened, as enterManually() does in a new dialog, so a frame source has to accept that.
    ++m_cameraAttempt;
    m_frameTimer.reset();
    m_camera->stop();
}

void AddDialog::failCamera(host::FrameSource::Failure failure)
{
    // Back to Idle first, so the button offers the camera again beside the message.
    stopCamera();
    setError(failure == host::FrameSource::Failure::Refused ? tr(message::cameraRefused)
                                                            : tr(message::cameraUnavailable));
}

void AddDialog::startImport()
{
    // At most one import is current. Replacing one emits accountImportChanged twice, first with
    // none and then with the new one.
    dropImport();
    m_import = new AccountImport(m_host, m_host.vaultAccounts(), this);
    Q_EMIT accountImportChanged();
}

void AddDialog::dropImport()
{
    if (!m_import)
        return;
    // The member is cleared before the signal, so listeners already read null. close() comes first
    // as well, so a suspended run sends nothing more before the deletion.
    AccountImport *dropped = std::exchange(m_import, nullptr);
    dropped->close();
    Q_EMIT accountImportChanged();
    // The view may still be drawing its rows, and a run may still wait on a request.
    dropped->deleteLater();
}

void AddDialog::checkDuplicate()
{
    // A half-typed entry fails the rules and gives no notice, so the text appears once the entry
    // is complete. It only informs: submit() does not look at it.
    const core::Result<NewAccount> account = SetupValidation::normaliseManualEntry(m_form->form());
    const QString notice =
        account && VaultMatch::isInVault(*account, m_host.vaultAccounts()) ? tr(message::inVault) : QString();
    if (m_duplicateNotice == notice)
        return;
    m_duplicateNotice = notice;
    Q_EMIT duplicateNoticeChanged();
}

void AddDialog::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void AddDialog::setCameraState(CameraState state)
{
    if (m_cameraState == state)
        return;
    m_cameraState = state;
    Q_EMIT cameraStateChanged();
    // The camera button's text and enabled state depend on this, and the latter on m_busy too, so
    // both setters emit controlsChanged.
    Q_EMIT controlsChanged();
}

void AddDialog::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
    Q_EMIT controlsChanged();
}

void AddDialog::setError(const QString &error)
{
    // An equal text emits nothing. A repeated failure still shows up again, because the actions
    // clear the error when they start.
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void AddDialog::setFromQr(bool fromQr)
{
    if (m_fromQr == fromQr)
        return;
    m_fromQr = fromQr;
    Q_EMIT fromQrChanged();
}

} // namespace vault
