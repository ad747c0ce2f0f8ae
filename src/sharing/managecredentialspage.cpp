// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/managecredentialspage.h"

#include "sharing/sharingtext.h"
#include "vault/dashboard/dashboardstate.h"

namespace sharing {

using vault::DashboardState;
using vault::Navigation;

ManageCredentialsPage::ManageCredentialsPage(QObject *parent) : QObject(parent) {}

void ManageCredentialsPage::setState(DashboardState *state)
{
    if (m_state == state)
        return;
    // The connections are kept one by one because they come from two senders, the dashboard and
    // its navigation; disconnecting from the dashboard alone would leave the last one alive.
    for (const QMetaObject::Connection &watch : std::as_const(m_watches))
        disconnect(watch);
    m_watches.clear();
    m_state = state;
    if (m_state) {
        // Loading and error changes refresh the page even when the accounts stay the same, since
        // the status texts depend on them.
        const auto refreshAll = [this] {
            showMatchingAccounts();
            readSelection();
        };
        m_watches = {
            connect(m_state, &DashboardState::accountsChanged, this, refreshAll),
            connect(m_state, &DashboardState::loadingChanged, this, refreshAll),
            connect(m_state, &DashboardState::accountsErrorChanged, this, refreshAll),
            connect(m_state->navigation(), &Navigation::credentialsAccountChanged, this,
                    &ManageCredentialsPage::readSelection),
        };
    }
    Q_EMIT stateChanged();
    // Runs for a null state as well, which empties the list and drops the selected record of the
    // previous dashboard.
    showMatchingAccounts();
    readSelection();
}

void ManageCredentialsPage::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    showMatchingAccounts();
}

// Rebuilds the cards from the dashboard's accounts, with the account id as the row key.
void ManageCredentialsPage::showMatchingAccounts()
{
    QList<core::KeyedListModel::Row> rows;
    if (m_state) {
        for (const api::VaultAccount &account : m_state->accounts()) {
            if (matchesCredentialsSearch(account, m_searchText))
                rows.append({account.id, {account.id, account.name, account.login, credentialsStatus(account)}});
        }
    }
    m_cards.setRows(std::move(rows));
    // Comes after setRows() because listStatus() reads the row count.
    Q_EMIT listChanged();
}

// Tells an empty vault from an empty search result. Five accounts and a search that fits none give
// the "no match" text; no accounts and no load running give an empty string, a case vaultEmpty()
// covers.
QString ManageCredentialsPage::listStatus() const
{
    if (!m_state)
        return {};
    if (m_state->accounts().isEmpty())
        return m_state->loading() ? tr("Loading accounts…") : QString();
    return m_cards.rowCount() == 0 ? tr("No credentials match your search.") : QString();
}

// Holds only after a load that ended without an error, so a failed load isn't presented as a vault
// with no accounts.
bool ManageCredentialsPage::vaultEmpty() const
{
    return m_state && !m_state->loading() && m_state->accountsError().isEmpty() && m_state->accounts().isEmpty();
}

// The selection lives in the dashboard's navigation, not here. select() and showAll() change it
// there, and credentialsAccountChanged brings it back through readSelection().
QString ManageCredentialsPage::selectedAccountId() const
{
    return m_state ? m_state->navigation()->credentialsAccount() : QString();
}

QString ManageCredentialsPage::selectedName() const
{
    return m_selectedAccount ? m_selectedAccount->name : QString();
}

QString ManageCredentialsPage::selectedLogin() const
{
    return m_selectedAccount ? m_selectedAccount->login : QString();
}

QString ManageCredentialsPage::selectedRole() const
{
    if (!m_selectedAccount)
        return {};
    //: Who the selected account's credentials belong to: shared with the person, or their own.
    return m_selectedAccount->shared ? tr("Read-only") : tr("Owner");
}

// Only a shared account without credential access gets the access body. The owner gets the
// credentials body even when nothing is stored yet.
ManageCredentialsPage::Body ManageCredentialsPage::selectedBody() const
{
    const bool accessOnly = m_selectedAccount && m_selectedAccount->shared && !m_selectedAccount->canViewCredentials;
    return accessOnly ? Body::Access : Body::Credentials;
}

// Explains a selected id whose record wasn't found. Loading is tested first, so an account that
// hasn't arrived yet isn't called unavailable, and a load error comes before that verdict too.
QString ManageCredentialsPage::selectedStatus() const
{
    if (!selected() || m_selectedAccount || !m_state)
        return {};
    if (m_state->loading())
        return tr("Loading account…");
    if (!m_state->accountsError().isEmpty())
        return tr("Unable to load this account. Use Retry above.");
    return tr("This account is unavailable or you no longer have access.");
}

// Looks the selected account up again and works out which panel it needs. At most one of the two
// lists holds an id, and neither does when no record is found.
void ManageCredentialsPage::readSelection()
{
    m_selectedAccount.reset();
    if (m_state && selected())
        m_selectedAccount = m_state->accountWithId(selectedAccountId());
    Q_EMIT selectionChanged();

    QStringList credentials;
    QStringList access;
    if (m_selectedAccount)
        (selectedBody() == Body::Access ? access : credentials).append(m_selectedAccount->id);
    // A reload that changes neither the account nor its body emits nothing here. If a member gains
    // credential access to "a7", the id moves from the access list to the credentials list, and
    // both are updated before the one signal.
    if (credentials != m_credentialsPanelFor || access != m_accessPanelFor) {
        m_credentialsPanelFor = credentials;
        m_accessPanelFor = access;
        Q_EMIT panelsChanged();
    }
}

void ManageCredentialsPage::select(const QString &accountId)
{
    if (m_state)
        m_state->navigation()->openCredentialsPage(accountId);
}

// The empty id clears the selection.
void ManageCredentialsPage::showAll()
{
    if (m_state)
        m_state->navigation()->openCredentialsPage({});
}

void ManageCredentialsPage::goToAccounts()
{
    if (m_state)
        m_state->navigation()->showPage(Navigation::Page::Accounts);
}

// Needs the record itself and not just a selected id, so no sharing dialog opens for an account
// that wasn't found.
void ManageCredentialsPage::manageSharing()
{
    if (m_state && m_selectedAccount)
        m_state->navigation()->openDialog(Navigation::DialogKind::Share, m_selectedAccount->id);
}

} // namespace sharing
