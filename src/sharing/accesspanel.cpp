// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/accesspanel.h"

#include "api/endpoints.h"
#include "core/emailaddress.h"
#include "sharing/sharingtext.h"
#include "vault/dashboard/dashboardstate.h"

#include <QCoreApplication>

namespace sharing {

namespace {

// Any index other than 1 falls back to the narrower level, so a stray value such as -1 or 2 never
// gives out credentials.
api::AccessLevel levelAt(int index)
{
    return index == 1 ? api::AccessLevel::Both : api::AccessLevel::Tokens;
}

QString grantNotice(api::AccessLevel level)
{
    return level == api::AccessLevel::Both
               ? QCoreApplication::translate("sharing::AccessPanel", "Tokens and credentials shared — read-only")
               : QCoreApplication::translate("sharing::AccessPanel", "Tokens-only access saved");
}

} // namespace

AccessPanel::AccessPanel(QObject *parent) : QObject(parent) {}

void AccessPanel::setState(vault::DashboardState *state)
{
    if (!m_state.follow(state, &vault::DashboardState::accountsChanged, this, &AccessPanel::readRecord))
        return;
    readRecord();
}

// The state and the account id may be set in either order: readRecord() copes with a missing state
// and runs again when the other value arrives.
void AccessPanel::setAccountId(const QString &accountId)
{
    if (m_accountId == accountId)
        return;
    m_accountId = accountId;
    readRecord();
}

// Takes a fresh copy of the account's record and rebuilds both lists from it. It runs on each
// accountsChanged of the followed dashboard, which is how the result of a grant or a revocation
// reaches the panel.
void AccessPanel::readRecord()
{
    m_account = m_state ? m_state->accountWithId(m_accountId) : std::nullopt;
    const api::VaultAccount account = m_account.value_or(api::VaultAccount{});
    QList<core::KeyedListModel::Row> requests;
    QList<core::KeyedListModel::Row> members;
    // Only the owner sees the lists; a member's copy of the record may carry them all the same.
    if (!account.shared) {
        for (const QString &email : account.credentialRequests)
            requests.append({email, {email}});
        // The address is both the row's key and its first role. With members a and b and
        // credentialMembers holding only b, the rows are a with level 0 and b with level 1.
        for (const QString &email : account.members)
            members.append({email, {email, account.credentialMembers.contains(email) ? 1 : 0}});
    }
    m_requests.setRows(std::move(requests));
    m_members.setRows(std::move(members));
    // Emitted after both models are filled, so a handler that reads them finds the same record as
    // the properties show.
    Q_EMIT recordChanged();
}

// An empty owner stands for the person themselves. The same text comes back while no account is
// found, so `available` has to be consulted to tell the two cases apart.
QString AccessPanel::ownerLine() const
{
    const QString owner = m_account ? m_account->owner : QString();
    return owner.isEmpty() ? tr("Owner: You") : tr("Owner: %1").arg(owner);
}

QString AccessPanel::memberLevel() const
{
    return accessLevelLabel(canViewCredentials() ? api::AccessLevel::Both : api::AccessLevel::Tokens);
}

QString AccessPanel::requestButtonText() const
{
    return requestPending() ? tr("Awaiting owner approval") : tr("Request credentials");
}

QStringList AccessPanel::levelLabels() const
{
    return {accessLevelLabel(api::AccessLevel::Tokens), accessLevelLabel(api::AccessLevel::Both)};
}

// Cuts the text to the limit, so 300 pasted characters leave the first 254. Setting the same text
// again still goes through while a prompt is shown, because that clears the prompt.
void AccessPanel::setNewAddress(const QString &address)
{
    const QString limited = address.left(maximumAddressLength);
    if (m_newAddress == limited && m_newAddressPrompt.isEmpty())
        return;
    m_newAddress = limited;
    m_newAddressPrompt.clear();
    Q_EMIT newPersonChanged();
}

void AccessPanel::setNewLevelIndex(int index)
{
    // Level 1 is accepted only when the account has stored credentials to share; otherwise the
    // choice drops to 0, as it does for an index such as 2.
    const int level = index == 1 && hasCredentials() ? 1 : 0;
    if (m_newLevelIndex == level)
        return;
    m_newLevelIndex = level;
    Q_EMIT newPersonChanged();
}

// Checks the form first and passes the address on to grant(). The fields are emptied by the
// callback, so after a refusal or a failed request the typed address is still there to correct.
void AccessPanel::shareWithNewPerson()
{
    if (m_busy || memberView())
        return;
    // The form is not sent while the field is empty or holds no valid address, as a browser would refuse it.
    const QString prompt = core::emailFieldPrompt(m_newAddress);
    if (!prompt.isEmpty()) {
        m_newAddressPrompt = prompt;
        Q_EMIT newPersonChanged();
        return;
    }
    grant(m_newAddress, levelAt(m_newLevelIndex), [this] {
        m_newAddress.clear();
        m_newLevelIndex = 0;
        m_newAddressPrompt.clear();
        Q_EMIT newPersonChanged();
    });
}

void AccessPanel::changeLevel(const QString &email, int levelIndex)
{
    if (memberView())
        return;
    grant(email, levelAt(levelIndex));
}

// Common path of the add form and the level selectors. The arguments are held by value because the
// callers' strings can change or vanish while the request is on its way.
QCoro::Task<void> AccessPanel::grant(QString typed, api::AccessLevel level, std::function<void()> onSuccess)
{
    // Tested here as well as in run(), so that a press during another action doesn't put the
    // owner-address error over that action's own error line.
    if (m_busy || !m_account)
        co_return;
    if (isOwnerAddress(*m_account, typed)) {
        setError(tr("Enter another person’s email address."));
        co_return;
    }
    const api::AccessGrant body{grantAddress(typed), level};
    co_await run(api::endpoints::grantAccess(m_accountId, body), grantNotice(level), std::move(onSuccess));
}

void AccessPanel::revoke(const QString &email)
{
    if (memberView())
        return;
    run(api::endpoints::revokeAccess(m_accountId, {email}), tr("All access revoked"));
}

void AccessPanel::requestCredentials()
{
    // The button follows the record: a request already waiting, or access already given, sends nothing.
    if (!memberView() || requestPending() || canViewCredentials())
        return;
    run(api::endpoints::requestCredentials(m_accountId), tr("Credential request sent to the owner"));
}

// Approving needs stored credentials to hand over, while declining doesn't: with hasCredentials
// false, a decline is still sent and an approval is dropped.
void AccessPanel::decide(const QString &email, bool approve)
{
    if (memberView() || (approve && !hasCredentials()))
        return;
    run(api::endpoints::decideCredentialRequest(m_accountId, {email, approve}),
        approve ? tr("Request approved") : tr("Request declined"));
}

void AccessPanel::openCredentials()
{
    if (m_state && m_account)
        m_state->navigation()->openCredentialsPage(m_accountId);
}

// The single gate for the requests this panel sends: one at a time, and only while the account is
// still in the dashboard's list.
QCoro::Task<void> AccessPanel::run(api::Endpoint<api::NoReply> action, QString notice, std::function<void()> onSuccess)
{
    if (m_busy || !m_state || !m_account)
        co_return;
    // Set before the first co_await, so a second press that arrives before the reply already finds
    // the panel busy.
    setBusy(true);
    setError({});
    QPointer<AccessPanel> self(this);
    // Holds the dashboard the action began on, because setState() may point the panel at another
    // one during the wait.
    QPointer<vault::DashboardState> state(m_state);
    const auto sent = co_await state->vaultRequest(std::move(action));
    // A panel whose dialog or dashboard has gone does nothing more.
    if (!self || !state)
        co_return;
    if (!sent) {
        setError(sent.error().message);
        setBusy(false);
        co_return;
    }
    // Runs only after the check that the panel still exists, since the callback from the add form
    // captures `this`.
    if (onSuccess)
        onSuccess();
    state->toast()->show(notice);
    // The panel stays busy until the reload ends, so no further action is started from a record
    // that predates this one.
    co_await state->refreshVault();
    // The panel may also have been destroyed during the reload, so it is checked a second time.
    if (self)
        self->setBusy(false);
}

void AccessPanel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void AccessPanel::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

} // namespace sharing
