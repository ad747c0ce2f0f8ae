// SPDX-License-Identifier: GPL-3.0-or-later
#include "sharing/credentialspanel.h"

#include "api/endpoints.h"
#include "sharing/sharingtext.h"
#include "vault/dashboard/dashboardstate.h"

#include <algorithm>

namespace sharing {

namespace {

/// The edit of a field held within `limit`: what was typed or pasted is cut to the room left, the way a field
/// with a maximum length refuses keys, so the text already there is never lost.
QString keptWithin(const QString &before, const QString &after, qsizetype limit)
{
    if (after.size() <= limit)
        return after;
    // Finds what the edit put in by matching the unchanged text at both ends. With a limit of 5,
    // "abcd" edited to "abXYcd" gives prefix 2, suffix 2, inserted 2 and room 1, so the result is
    // "abXcd".
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < common && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The bound `common - prefix` stops the two ends from counting the same character twice. For
    // "aa" edited to "aaa" the prefix is 2 and the suffix must stay 0; otherwise inserted would
    // come out as -1.
    while (suffix < common - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const qsizetype inserted = after.size() - prefix - suffix;
    const qsizetype room = std::max<qsizetype>(0, limit - (after.size() - inserted));
    // When `before` was within the limit, prefix and suffix together are too, and the last cut
    // changes nothing.
    return (after.left(prefix) + after.mid(prefix, std::min(inserted, room)) + after.right(suffix)).left(limit);
}

} // namespace

CredentialsPanel::CredentialsPanel(QObject *parent) : QObject(parent) {}

void CredentialsPanel::setState(vault::DashboardState *state)
{
    if (!m_state.follow(state, &vault::DashboardState::accountsChanged, this, &CredentialsPanel::readRecord))
        return;
    readRecord();
}

void CredentialsPanel::setAccountId(const QString &accountId)
{
    if (m_accountId == accountId)
        return;
    m_accountId = accountId;
    readRecord();
}

// Refreshes the record and decides whether the details must be loaded, dropped or left alone. When
// the account is missing, the form and the key of the last load are kept, so an account that comes
// back with the same key keeps its typed text.
void CredentialsPanel::readRecord()
{
    m_account = m_state ? m_state->accountWithId(m_accountId) : std::nullopt;
    Q_EMIT recordChanged();
    if (!m_account)
        return;
    // If the reload after a first save turns hasCredentials from false to true, the key differs
    // and the form is read back from the server. Changing details that already exist leaves the
    // key equal, and no load runs.
    const LoadKey key{m_account->id, m_account->shared, m_account->canViewCredentials, m_account->hasCredentials};
    if (m_loadedFor == key)
        return;
    // Stored before load() starts, so another accountsChanged during the wait doesn't start a
    // second load. A failed load isn't repeated by later reloads either; that is left to retry().
    m_loadedFor = key;
    if (!m_account->shared || m_account->canViewCredentials) {
        load();
        return;
    }
    // Access was taken away under the panel: drop what it showed and any load under way, and ask for nothing.
    ++m_loadGeneration;
    setForm({});
    setSaved(false);
    setPasswordShown(false);
    // The abandoned load returns at its generation check without touching these flags, so the
    // loading state has to be ended here.
    setLoading(false, false);
}

QString CredentialsPanel::introduction() const
{
    if (readOnly())
        return tr("These login details are shared with you as read-only. The owner manages access.");
    return tr("Save login details for this account. Credentials are encrypted in storage and shared "
              "only with people you choose.");
}

void CredentialsPanel::setUsername(const QString &username)
{
    if (readOnly())
        return;
    const QString kept = keptWithin(m_form.username, username, usernameMaximum);
    if (kept == m_form.username)
        return;
    m_form.username = kept;
    Q_EMIT formChanged();
}

void CredentialsPanel::setPassword(const QString &password)
{
    if (readOnly())
        return;
    const QString kept = keptWithin(m_form.password, password, passwordMaximum);
    if (kept == m_form.password)
        return;
    m_form.password = kept;
    Q_EMIT formChanged();
    // canCopy() depends on the password being non-empty, so it has its own signal beside
    // formChanged.
    Q_EMIT canCopyChanged();
}

void CredentialsPanel::setNotes(const QString &notes)
{
    if (readOnly())
        return;
    const QString kept = keptWithin(m_form.notes, notes, notesMaximum);
    if (kept == m_form.notes)
        return;
    m_form.notes = kept;
    Q_EMIT formChanged();
}

void CredentialsPanel::setPasswordShown(bool shown)
{
    if (m_passwordShown == shown)
        return;
    m_passwordShown = shown;
    Q_EMIT passwordShownChanged();
}

QString CredentialsPanel::passwordToggleText() const
{
    return m_passwordShown ? tr("Hide password") : tr("Show password");
}

QString CredentialsPanel::saveText() const
{
    return m_busy ? tr("Please wait…") : tr("Save credentials");
}

// Clears the panel, asks the server for the details and writes them in only if this is still the
// newest load.
QCoro::Task<void> CredentialsPanel::load()
{
    // If load 3 is waiting when load 4 starts, the reply to 3 finds the counter at 4 and is
    // discarded. The loading flags then belong to load 4.
    const int generation = ++m_loadGeneration;
    setForm({});
    setSaved(false);
    setPasswordShown(false);
    setError({});
    setLoading(true, false);
    if (!m_state)
        co_return;

    QPointer<CredentialsPanel> self(this);
    const auto reply = co_await m_state->vaultRequest(api::endpoints::credentials(m_accountId));
    if (!self || !self->m_state || self->m_loadGeneration != generation)
        co_return;
    if (!reply) {
        self->setError(reply.error().message);
        // Sets the failed flag, which keeps the form hidden, so an empty form isn't mistaken for
        // an account without details.
        self->setLoading(false, true);
        co_return;
    }
    // A successful reply may carry no credentials. The owner then gets an empty form with `saved`
    // false, which also hides the removal section.
    self->setForm(reply->credentials.value_or(api::StoredCredentials{}));
    self->setSaved(reply->credentials.has_value());
    self->setLoading(false, false);
}

// A caller that gets true must call setBusy(false) when it finishes, or every later action is
// refused.
bool CredentialsPanel::beginAction()
{
    if (m_busy)
        return false;
    setBusy(true);
    setError({});
    return true;
}

QCoro::Task<void> CredentialsPanel::save()
{
    // beginAction() comes last because it marks the panel busy: a refusal by a later condition
    // would leave it so.
    if (!m_account || readOnly() || !m_state || !beginAction())
        co_return;
    if (!hasSomethingToSave(m_form)) {
        setError(tr("Enter a username, password, or notes before saving."));
        setBusy(false);
        co_return;
    }

    QPointer<CredentialsPanel> self(this);
    const auto sent = co_await m_state->vaultRequest(api::endpoints::saveCredentials(m_accountId, m_form));
    if (!self || !self->m_state)
        co_return;
    if (!sent) {
        self->setError(sent.error().message);
        self->setBusy(false);
        co_return;
    }
    self->setSaved(true);
    self->setPasswordShown(false);
    // Busy lasts through the reload, and the notice waits for it too.
    co_await self->m_state->refreshVault();
    if (!self || !self->m_state)
        co_return;
    self->m_state->toast()->show(tr("Credentials saved securely"));
    self->setBusy(false);
}

QCoro::Task<void> CredentialsPanel::remove()
{
    // Requires the question to be open, so a direct call without askToRemove() deletes nothing.
    if (!m_account || readOnly() || !m_confirmingRemoval || !m_state || !beginAction())
        co_return;

    QPointer<CredentialsPanel> self(this);
    const auto removed = co_await m_state->vaultRequest(api::endpoints::deleteCredentials(m_accountId));
    if (!self || !self->m_state)
        co_return;
    if (!removed) {
        // The question stays, so the person can try again or cancel.
        self->setError(removed.error().message);
        self->setBusy(false);
        co_return;
    }
    // The form is emptied and the question closed only once the server has confirmed the deletion.
    self->setForm({});
    self->setSaved(false);
    self->setPasswordShown(false);
    self->setConfirmingRemoval(false);
    co_await self->m_state->refreshVault();
    if (!self || !self->m_state)
        co_return;
    self->m_state->toast()->show(tr("Credentials removed"));
    self->setBusy(false);
}

// Starts save() without waiting for it; the outcome reaches the view through the panel's signals.
void CredentialsPanel::saveForm()
{
    save();
}

// Copies the password as it stands in the form, saved or not, and whether or not it is masked.
// Busy is set only for the length of this call, but beginAction() also refuses a copy while a save
// or deletion runs.
void CredentialsPanel::copyPassword()
{
    if (!m_state || m_form.password.isEmpty() || !beginAction())
        return;
    if (const auto copied = m_state->copyText(m_form.password); copied)
        m_state->toast()->show(tr("Password copied"));
    else
        setError(copied.error().message);
    setBusy(false);
}

void CredentialsPanel::togglePassword()
{
    setPasswordShown(!m_passwordShown);
}

void CredentialsPanel::hidePassword()
{
    setPasswordShown(false);
}

void CredentialsPanel::askToRemove()
{
    if (removalShown() && !m_busy)
        setConfirmingRemoval(true);
}

// Ignored while busy, so the question can't be closed under a deletion that is already on its way.
void CredentialsPanel::cancelRemoval()
{
    if (!m_busy)
        setConfirmingRemoval(false);
}

void CredentialsPanel::confirmRemoval()
{
    remove();
}

// Calls load() directly, since the unchanged key would make readRecord() skip it. The access test
// matches the one there: a member without credential access sends no request.
void CredentialsPanel::retry()
{
    if (m_account && m_state && (!m_account->shared || m_account->canViewCredentials))
        load();
}

// Writes the form from the server's side. It bypasses the read-only check of the field setters,
// which would otherwise keep a member from seeing shared details.
void CredentialsPanel::setForm(const api::StoredCredentials &form)
{
    if (m_form == form)
        return;
    // Compared before the assignment below overwrites the old password.
    const bool passwordChanged = m_form.password != form.password;
    m_form = form;
    Q_EMIT formChanged();
    if (passwordChanged)
        Q_EMIT canCopyChanged();
}

// Both flags change under one signal, so formShown() isn't read between the two, for example with
// loading ended but the failure not yet recorded.
void CredentialsPanel::setLoading(bool loading, bool failed)
{
    if (m_loading == loading && m_loadFailed == failed)
        return;
    m_loading = loading;
    m_loadFailed = failed;
    Q_EMIT loadChanged();
}

void CredentialsPanel::setSaved(bool saved)
{
    if (m_saved == saved)
        return;
    m_saved = saved;
    Q_EMIT savedChanged();
}

void CredentialsPanel::setConfirmingRemoval(bool confirming)
{
    if (m_confirmingRemoval == confirming)
        return;
    m_confirmingRemoval = confirming;
    Q_EMIT confirmingRemovalChanged();
}

void CredentialsPanel::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void CredentialsPanel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
    // Copying is blocked while busy, so canCopy() changes along with this flag.
    Q_EMIT canCopyChanged();
}

} // namespace sharing
