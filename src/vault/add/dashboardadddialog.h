// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/add/adddialog.h"
#include "vault/add/adddialoghost.h"
#include "vault/qr/qrdecoderloader.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace vault {

class DashboardState;
class Timekeeper;

/// @brief The add dialog on the dashboard: a fresh dialog each time the dashboard opens the add kind, closed
/// when the dashboard's dialog changes, and saving through the dashboard's request wrapper and reload.
///
class DashboardAddDialog : public QObject, public AddDialogHost
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard makes its add dialog")

    /// The add dialog of the latest opening: a new one at each opening, closed once the dashboard shows another
    /// dialog or none. Null before the first opening.
    Q_PROPERTY(vault::AddDialog *dialog READ dialog NOTIFY dialogChanged)

public:
    using CameraFactory = std::function<std::unique_ptr<host::FrameSource>()>;

    /// @param state the dashboard; outlives this object
    /// @param camera makes the frame source of each opening (the system camera by default)
    /// @param decoders the QR decoder, made on first use (ZXing, shared by the whole client, by default)
    DashboardAddDialog(DashboardState &state, CameraFactory camera = systemCamera,
                       QrDecoderLoader &decoders = sharedDecoders(), Timekeeper &timekeeper = defaultTimekeeper(),
                       QObject *parent = nullptr);
    ~DashboardAddDialog() override;

    AddDialog *dialog() const { return m_dialog; }

    /// @brief The dialog of the dashboard's add opening now shown, made if need be. The view asks for it when it
    /// draws the dialog, which may come before this object hears that the dashboard opened it.
    Q_INVOKABLE vault::AddDialog *currentDialog();

    [[nodiscard]] QCoro::Task<core::Result<void>> addAccount(api::NewAccount account) override;
    [[nodiscard]] QCoro::Task<core::Result<void>> sendAccount(api::NewAccount account) override;
    QCoro::Task<void> reloadVault() override;
    QList<api::VaultAccount> vaultAccounts() const override;
    void showToast(const QString &text) override;
    void closeDialog() override;

    static std::unique_ptr<host::FrameSource> systemCamera();
    static QrDecoderLoader &sharedDecoders();
    static Timekeeper &defaultTimekeeper();

Q_SIGNALS:
    void dialogChanged();

private:
    void followDashboard();

    QPointer<DashboardState> m_state;
    CameraFactory m_camera;
    QrDecoderLoader &m_decoders;
    Timekeeper &m_timekeeper;
    AddDialog *m_dialog = nullptr;
};

} // namespace vault
