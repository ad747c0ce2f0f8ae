// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/managedialog.h"

#include "vault/dashboard/dashboardstate.h"

namespace sharing {

using Kind = vault::Navigation::DialogKind;

// Keeps a copy of one account's record, looked up by id in the dashboard state, and answers the
// button texts and actions from that copy. A new state, a new id or a change of the loaded
// accounts each leads to readRecord, which replaces the copy and emits the one signal behind the
// dialog's properties. The actions check the copy again before they navigate, so a button pressed
// after the account has gone does nothing.
ManageDialog::ManageDialog(QObject *parent) : QObject(parent) {}

void ManageDialog::setState(vault::DashboardState *state)
{
    if (!m_state.follow(state, &vault::DashboardState::accountsChanged, this, &ManageDialog::readRecord))
        return;
    readRecord();
}

void ManageDialog::setAccountId(const QString &accountId)
{
    if (m_accountId == accountId)
        return;
    m_accountId = accountId;
    readRecord();
}

void ManageDialog::readRecord()
{
    m_account = m_state ? m_state->accountWithId(m_accountId) : std::nullopt;
    Q_EMIT recordChanged();
}

QString ManageDialog::credentialsButtonText() const
{
    // An account shared without the right to view its credentials gets no text, and
    // openCredentials takes that empty text as its refusal.
    if (!m_account || (m_account->shared && !m_account->canViewCredentials))
        return {};
    return m_account->hasCredentials ? tr("View credentials") : tr("Add credentials");
}

QString ManageDialog::accessButtonText() const
{
    if (!m_account)
        return {};
    return m_account->shared ? tr("View access / request credentials") : tr("Manage shared access");
}

void ManageDialog::openCredentials()
{
    if (m_state && !credentialsButtonText().isEmpty())
        m_state->navigation()->openCredentialsPage(m_accountId);
}

void ManageDialog::openAccess()
{
    if (m_state && m_account)
        m_state->navigation()->openDialog(Kind::Share, m_accountId);
}

void ManageDialog::openRemoval()
{
    if (m_state && ownAccount())
        m_state->navigation()->openDialog(Kind::Remove, m_accountId);
}

} // namespace sharing
