// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/accounts/accountspage.h"

#include "api/endpoints.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/rules/accountfilter.h"
#include "vault/rules/codecycle.h"

#include <QPointer>

namespace vault {

// Connects the dashboard state to the Accounts page: state signals either refill the card grid,
// refresh only its codes, or are passed on as the page's own change signals. The texts, counts and
// countdown are worked out from the state on each read, so nothing here caches them. Removing an
// account runs as a coroutine that sends the request, reloads the vault and then closes the
// dialog. The page's own state is the card model and the flag that a removal is running.
AccountsPage::AccountsPage(DashboardState &state, QObject *parent) : QObject(parent), m_state(state)
{
    connect(&state, &DashboardState::accountsChanged, this, [this] {
        // The grid is refilled before the signal, so whoever reacts to it reads the new cards.
        showVisibleAccounts();
        Q_EMIT figuresChanged();
    });
    connect(&state, &DashboardState::filterChanged, this, [this] {
        showVisibleAccounts();
        Q_EMIT filterChanged();
    });
    connect(&state, &DashboardState::searchTextChanged, this, &AccountsPage::showVisibleAccounts);
    connect(&state, &DashboardState::loadingChanged, this, &AccountsPage::visibleChanged);
    connect(&state, &DashboardState::ticked, this, &AccountsPage::updateCodes);
    connect(&state, &DashboardState::hideCodesChanged, this, &AccountsPage::updateCodes);
    connect(&state, &DashboardState::copiedAccountChanged, this, &AccountsPage::updateCodes);
    connect(&state, &DashboardState::secondsRemainingChanged, this, &AccountsPage::countdownChanged);
    connect(state.navigation(), &Navigation::dialogChanged, this, &AccountsPage::removeDialogChanged);
    // Accounts already in the state send no signal, so the first fill is made here.
    showVisibleAccounts();
}

int AccountsPage::accountCount() const
{
    return static_cast<int>(m_state.accounts().size());
}

int AccountsPage::sharedAccountCount() const
{
    return m_state.sharedAccountCount();
}

QStringList AccountsPage::filterNames() const
{
    QStringList names;
    for (AccountFilter filter : accountFilters)
        names.append(filterName(filter));
    return names;
}

int AccountsPage::filterIndex() const
{
    // `chooseFilter()` goes the other way through `accountFilters[index]`, so that array must list
    // the filters in the order of their enum values.
    return static_cast<int>(m_state.filter());
}

QString AccountsPage::sectionTitle() const
{
    return filterName(m_state.filter()).toUpper();
}

QString AccountsPage::emptyNote() const
{
    if (visibleCount() > 0)
        return {};
    // Until the vault has been read once, no card says nothing about it: it is being read, or the error banner
    // says why it could not be.
    if (!m_state.accountsLoaded())
        return m_state.loading() ? tr("Loading your accounts…") : QString();
    // Past this point the vault holds accounts but none is shown, so the filter or the search text
    // excludes them.
    if (m_state.accounts().isEmpty())
        return tr("Your vault is ready. Add your first authenticator account to get started.");
    return tr("No accounts match your search. Try a different name.");
}

double AccountsPage::now() const
{
    return static_cast<double>(m_state.now());
}

QString AccountsPage::countdownText() const
{
    return QString::number(m_state.secondsRemaining()) + QLatin1Char('s');
}

qreal AccountsPage::countdownFraction() const
{
    // The cast makes this a real division: half the period left gives 0.5.
    return static_cast<qreal>(m_state.secondsRemaining()) / codePeriodSeconds;
}

QString AccountsPage::removeText() const
{
    const auto account = m_state.dialogAccount();
    if (m_state.navigation()->dialog() != Navigation::DialogKind::Remove || !account)
        return {};
    return tr("Remove %1 from Orvane? All shared access will be revoked. This doesn’t turn off two-factor "
              "authentication on the platform.")
        .arg(account->name);
}

bool AccountsPage::canRemove() const
{
    return !m_removing && m_state.navigation()->dialog() == Navigation::DialogKind::Remove && m_state.dialogAccount();
}

void AccountsPage::chooseFilter(int index)
{
    if (index >= 0 && index < static_cast<int>(std::size(accountFilters)))
        m_state.setFilter(accountFilters[index]);
}

QCoro::Task<void> AccountsPage::removeAccount()
{
    const auto account = m_state.dialogAccount();
    if (!canRemove() || !account)
        co_return;
    // Set before the first suspension, so `canRemove()` turns down a second call while this one is
    // under way.
    setRemoving(true);
    // While a request is pending the dialog may be closed or opened for another account; an error
    // or a close must only reach the dialog this removal began in.
    const auto isStillOpen = [](const DashboardState &state, const QString &accountId) {
        return state.navigation()->dialog() == Navigation::DialogKind::Remove &&
               state.navigation()->dialogAccountId() == accountId;
    };

    // The page can be destroyed while the coroutine is suspended. The pointer then turns null, so
    // it is checked after each `co_await` before any member is touched.
    QPointer<AccountsPage> self(this);
    const auto removed = co_await m_state.vaultRequest(api::endpoints::removeAccount(account->id));
    if (!self)
        co_return;
    // The state owns this page, so it is still there whenever the page is.
    DashboardState &state = self->m_state;
    if (!removed) {
        if (isStillOpen(state, account->id))
            state.navigation()->setDialogError(removed.error().message);
        self->setRemoving(false);
        co_return;
    }
    // The flag stays set and the dialog open until the reload has finished, so the removal cannot
    // be started again from the old list.
    co_await state.refreshVault();
    if (!self)
        co_return;
    self->setRemoving(false);
    if (isStillOpen(state, account->id))
        state.navigation()->closeDialog();
    state.toast()->show(tr("Account removed"));
}

// Starts the coroutine and drops its task; it carries on by itself, and its outcome reaches the
// person through the dialog error or the toast.
void AccountsPage::removeDialogAccount()
{
    removeAccount();
}

void AccountsPage::showVisibleAccounts()
{
    m_cards.show(visibleAccounts(m_state.accounts(), m_state.filter(), m_state.searchText()), codeContext());
    Q_EMIT visibleChanged();
}

void AccountsPage::updateCodes()
{
    m_cards.updateCodes(codeContext());
}

AccountCardModel::CodeContext AccountsPage::codeContext() const
{
    return {m_state.hideCodes(), m_state.copiedAccount(), m_state.now()};
}

void AccountsPage::setRemoving(bool removing)
{
    if (m_removing == removing)
        return;
    m_removing = removing;
    // The same signal follows a dialog change, because `canRemove()` depends on both the flag and
    // the dialog.
    Q_EMIT removeDialogChanged();
}

} // namespace vault
