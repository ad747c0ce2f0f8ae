// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/framesource.h"
#include "vault/add/accountimport.h"
#include "vault/add/adddialoghost.h"
#include "vault/add/setupformmodel.h"
#include "vault/qr/qrdecoderloader.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vault {

class Timekeeper;

/// @brief The add-authenticator dialog while it is open: scanning with the camera, reading a QR image, and the
/// review form that saves the account.
///
/// Two guards keep late results out. The camera attempt grows whenever the camera is stopped or started, so a
/// step that finds it changed gives up; and once the dialog is closed nothing of its state changes any more.
/// A camera granted after the person moved on is stopped at once.
class AddDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard opens the add dialog")

    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(CameraState cameraState READ cameraState NOTIFY cameraStateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool fromQr READ fromQr NOTIFY fromQrChanged)
    Q_PROPERTY(vault::SetupFormModel *form READ form CONSTANT)
    Q_PROPERTY(QString cameraButtonText READ cameraButtonText NOTIFY cameraStateChanged)
    Q_PROPERTY(bool cameraButtonEnabled READ cameraButtonEnabled NOTIFY controlsChanged)
    Q_PROPERTY(QString cameraHint READ cameraHint NOTIFY cameraStateChanged)
    Q_PROPERTY(QString importButtonText READ importButtonText NOTIFY busyChanged)
    Q_PROPERTY(QString reviewIntro READ reviewIntro NOTIFY fromQrChanged)
    Q_PROPERTY(QString saveButtonText READ saveButtonText NOTIFY busyChanged)
    /// The file chooser's filter: the image types that are read.
    Q_PROPERTY(QStringList imageFilters READ imageFilters CONSTANT)
    /// The filters of "Import from another app": the export files that are read.
    Q_PROPERTY(QStringList exportFilters READ exportFilters CONSTANT)
    /// The import of many accounts shown in the import mode; null until an export is read.
    Q_PROPERTY(vault::AccountImport *accountImport READ accountImport NOTIFY accountImportChanged)
    /// "This account is already in your vault." while the review form matches an account of the vault.
    Q_PROPERTY(QString duplicateNotice READ duplicateNotice NOTIFY duplicateNoticeChanged)

public:
    enum class Mode { Scan, Review, Import };
    Q_ENUM(Mode)
    enum class CameraState { Idle, Requesting, Active };
    Q_ENUM(CameraState)

    /// @param host the dashboard that opened the dialog; outlives it
    /// @param camera the frame source this dialog scans from
    /// @param decoders makes the QR decoder on first use; outlives the dialog
    /// @param timekeeper spaces the scan attempts
    AddDialog(AddDialogHost &host, std::unique_ptr<host::FrameSource> camera, QrDecoderLoader &decoders,
              Timekeeper &timekeeper, QObject *parent = nullptr);
    ~AddDialog() override;

    Mode mode() const { return m_mode; }
    CameraState cameraState() const { return m_cameraState; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    bool fromQr() const { return m_fromQr; }
    SetupFormModel *form() const { return m_form; }
    bool isShown() const { return m_shown; }
    QString cameraButtonText() const;
    bool cameraButtonEnabled() const;
    QString cameraHint() const;
    QString importButtonText() const;
    QString reviewIntro() const;
    QString saveButtonText() const;
    QStringList imageFilters() const;
    QStringList exportFilters() const;
    AccountImport *accountImport() const { return m_import; }
    QString duplicateNotice() const { return m_duplicateNotice; }

    /// @brief Asks for the camera and scans its frames until a code is found or the camera stops.
    QCoro::Task<void> startCamera();
    /// @brief Reads a QR code from the image file at `path`.
    QCoro::Task<void> importQrImage(QString path);
    /// @brief Checks the form, sends it, reloads the vault, then closes with a toast.
    QCoro::Task<void> saveAuthenticator();
    /// @brief Fills the review form from a decoded code, or for a Google Authenticator export code adds its
    /// accounts to the import; fails with the setup check's message.
    [[nodiscard]] core::Result<void> applyDecodedText(const QString &text);
    /// @brief Reads the export file at `path` once into the import's review list.
    void importExport(const QString &path);

    /// @brief "Use camera" or "Stop camera", whichever the button reads; nothing while it is disabled.
    Q_INVOKABLE void pressCameraButton();
    /// @brief Turns the camera off and shows the idle camera area.
    Q_INVOKABLE void stopCamera();
    /// @brief A file chosen in the file chooser.
    Q_INVOKABLE void importImage(const QUrl &file);
    /// @brief A file chosen in the chooser of "Import from another app".
    Q_INVOKABLE void importExportFile(const QUrl &file);
    Q_INVOKABLE void enterManually();
    /// @brief "Scan another QR": back to scanning with an empty form. An export whose codes are still missing
    /// stays, so that the next code joins it.
    Q_INVOKABLE void scanAnother();
    /// @brief Submits the review form: an empty required field stops it with a prompt, else it saves.
    Q_INVOKABLE void submit();
    /// @brief "Done" after an import: the dialog closes.
    Q_INVOKABLE void finishImport();
    /// @brief The window was hidden or minimised: the camera stops and stays off.
    Q_INVOKABLE void pageHidden();
    /// @brief Where the live camera picture is shown: the preview's `QVideoSink`.
    Q_INVOKABLE void setPreview(QObject *preview);

    /// @brief The dialog has closed: the camera stops, and no later result changes anything.
    void close();

Q_SIGNALS:
    void modeChanged();
    void cameraStateChanged();
    void busyChanged();
    void errorChanged();
    void fromQrChanged();
    void accountImportChanged();
    void duplicateNoticeChanged();
    /// The busy mark or the camera state changed, and with them which controls are enabled.
    void controlsChanged();

private:
    bool isCurrent(int attempt) const { return m_shown && m_cameraAttempt == attempt; }
    void releaseCamera();
    void failCamera(host::FrameSource::Failure failure);
    QCoro::Task<void> scanFrame(int attempt);
    void scheduleScan(int attempt);
    void setMode(Mode mode);
    void setCameraState(CameraState state);
    void setBusy(bool busy);
    void setError(const QString &error);
    void setFromQr(bool fromQr);
    void startImport();
    void dropImport();
    void checkDuplicate();

    AddDialogHost &m_host;
    std::unique_ptr<host::FrameSource> m_camera;
    QrDecoderLoader &m_decoders;
    Timekeeper &m_timekeeper;
    SetupFormModel *m_form;
    QPointer<QObject> m_preview;
    std::shared_ptr<const QrDecoder> m_decoder;
    /// Owns the pending scan attempt: dropping it cancels the attempt.
    std::unique_ptr<QObject> m_frameTimer;
    Mode m_mode = Mode::Scan;
    CameraState m_cameraState = CameraState::Idle;
    bool m_busy = false;
    QString m_error;
    bool m_fromQr = false;
    AccountImport *m_import = nullptr;
    QString m_duplicateNotice;
    int m_cameraAttempt = 0;
    bool m_shown = true;
};

} // namespace vault
