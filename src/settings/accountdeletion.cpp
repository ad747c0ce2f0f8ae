// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/accountdeletion.h"

namespace settings {

AccountDeletion::AccountDeletion(QObject *parent) : QObject(parent) {}

void AccountDeletion::setState(vault::DashboardState *state)
{
    if (m_state == state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    // The state may be null. Until one is set, canSubmit() is false, so submit() does nothing.
    if (m_state) {
        connect(m_state->navigation(), &vault::Navigation::busyChanged, this, &AccountDeletion::canSubmitChanged);
        connect(m_state->navigation(), &vault::Navigation::dialogChanged, this, [this] {
            if (m_state->navigation()->dialog() != vault::Navigation::DialogKind::AccountDeletion)
                m_over = true;
        });
    }
    Q_EMIT stateChanged();
    Q_EMIT canSubmitChanged();
}

// Both signals are needed, because canSubmit() depends on whether a required password is empty.
void AccountDeletion::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
    Q_EMIT canSubmitChanged();
}

bool AccountDeletion::canSubmit() const
{
    return m_state && !m_state->navigation()->busy() && (!needsPassword() || !m_password.isEmpty());
}

// The canSubmit() check also guards run(), which uses the state without testing it for null.
void AccountDeletion::submit()
{
    if (!canSubmit())
        return;
    run(m_password);
}

// Takes the password by value, because the coroutine outlives the call and the dialog's own copy
// may be gone by then.
QCoro::Task<void> AccountDeletion::run(QString password)
{
    QPointer<AccountDeletion> self(this);
    // The state is held separately from the panel, so the busy flag is released on the dashboard
    // that set it even when the dialog has been destroyed during the wait.
    QPointer<vault::DashboardState> state = m_state;
    state->navigation()->setBusy(true);
    state->navigation()->setDialogError({});
    const auto deleted = co_await state->deleteOwnAccount(std::move(password));
    if (!state)
        co_return;
    state->navigation()->setBusy(false);
    // The error line belongs to this opening of the dialog; whatever is open now has its own.
    if (!deleted && self && !self->m_over)
        state->navigation()->setDialogError(deleted.error().message);
}

} // namespace settings
