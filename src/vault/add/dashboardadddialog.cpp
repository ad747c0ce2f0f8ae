// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/dashboardadddialog.h"

#include "api/endpoints.h"
#include "vault/add/scanning.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/rules/timekeeper.h"

namespace vault {

// Keeps one AddDialog in step with the dashboard's navigation and carries out what that dialog
// asks of the dashboard. Both the navigation signal and currentDialog() lead to followDashboard(),
// which opens or closes the dialog to match. Requests, reloads and toasts go the other way,
// through m_state, a guarded pointer that is checked before use because the dashboard can go while
// a request is waiting.
DashboardAddDialog::DashboardAddDialog(DashboardState &state, CameraFactory camera, QrDecoderLoader &decoders,
                                       Timekeeper &timekeeper, QObject *parent)
    : QObject(parent), m_state(&state), m_camera(std::move(camera)), m_decoders(decoders), m_timekeeper(timekeeper)
{
    connect(state.navigation(), &Navigation::dialogChanged, this, &DashboardAddDialog::followDashboard);
    followDashboard();
}

DashboardAddDialog::~DashboardAddDialog()
{
    // The dialog is a child, deleted only after this body and the members are gone, so it is
    // closed while its host is still whole.
    if (m_dialog)
        m_dialog->close();
}

QCoro::Task<core::Result<void>> DashboardAddDialog::addAccount(api::NewAccount account)
{
    // This object may be destroyed during the wait, and reloadVault() is a member, so the reload
    // runs only if it survived. The account was added either way, hence the success below.
    const QPointer<DashboardAddDialog> self(this);
    const core::Result<void> sent = co_await sendAccount(std::move(account));
    if (!sent)
        co_return sent;
    if (self)
        co_await reloadVault();
    co_return {};
}

QCoro::Task<core::Result<void>> DashboardAddDialog::sendAccount(api::NewAccount account)
{
    // The dashboard may close while the request runs; only the pointer tells.
    const QPointer<DashboardState> state = m_state;
    if (!state)
        co_return core::fail(tr("The dashboard has closed."));
    const auto added = co_await state->vaultRequest(api::endpoints::addAccount(account));
    if (!added)
        co_return tl::unexpected(added.error());
    co_return {};
}

QCoro::Task<void> DashboardAddDialog::reloadVault()
{
    const QPointer<DashboardState> state = m_state;
    if (state)
        co_await state->refreshVault();
}

QList<api::VaultAccount> DashboardAddDialog::vaultAccounts() const
{
    return m_state ? m_state->accounts() : QList<api::VaultAccount>{};
}

void DashboardAddDialog::showToast(const QString &text)
{
    if (m_state)
        m_state->toast()->show(text);
}

void DashboardAddDialog::closeDialog()
{
    // By now the dashboard may show another kind of dialog, which must stay open.
    if (m_state && m_state->navigation()->dialog() == Navigation::DialogKind::Add)
        m_state->navigation()->closeDialog();
}

std::unique_ptr<host::FrameSource> DashboardAddDialog::systemCamera()
{
    return scanning::systemCamera();
}

QrDecoderLoader &DashboardAddDialog::sharedDecoders()
{
    static QrDecoderLoader loader(&scanning::qrDecoder);
    return loader;
}

Timekeeper &DashboardAddDialog::defaultTimekeeper()
{
    return SystemTimekeeper::instance();
}

AddDialog *DashboardAddDialog::currentDialog()
{
    followDashboard();
    return m_dialog;
}

void DashboardAddDialog::followDashboard()
{
    const bool open = m_state && m_state->navigation()->dialog() == Navigation::DialogKind::Add;
    if (!open) {
        // The closed dialog stays until the next opening, so that the view being taken down never finds it gone.
        if (m_dialog)
            m_dialog->close();
        return;
    }
    // Makes repeated calls harmless: whichever of the signal and currentDialog() comes second
    // keeps the dialog already made.
    if (m_dialog && m_dialog->isShown())
        return;
    AddDialog *closed = m_dialog;
    m_dialog = new AddDialog(*this, m_camera(), m_decoders, m_timekeeper, this);
    // Announced before the old dialog is released, so that listeners can move to the new one
    // first.
    Q_EMIT dialogChanged();
    // Its own steps may still be running: they find it closed, or gone.
    if (closed)
        closed->deleteLater();
}

} // namespace vault
