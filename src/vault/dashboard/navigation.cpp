// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/dashboard/navigation.h"

namespace vault {

// Keeps the current page, the credentials account and the single dialog, and tells listeners when
// one of them changes. Titles, subtitle and icon are worked out from that state on each read, so
// the change signals are what make a binding read them again. The setters return early on an equal
// value and otherwise store before they emit, so a listener already reads the new state. Opening,
// switching and closing a dialog all pass through `openDialog`.
Navigation::Navigation(AccountName accountName, QObject *parent)
    : QObject(parent), m_accountName(std::move(accountName))
{
}

bool Navigation::isBound(DialogKind kind)
{
    return kind == DialogKind::Share || kind == DialogKind::Manage || kind == DialogKind::Remove;
}

QString Navigation::pageTitle() const
{
    switch (m_page) {
    case Page::Credentials:
        return tr("Manage credentials");
    case Page::SharedAccess:
        return tr("Shared access");
    case Page::ActivityLog:
        return tr("Activity log");
    case Page::Settings:
        return tr("Settings");
    case Page::Accounts:
        break;
    }
    return tr("Your accounts");
}

QString Navigation::pageSubtitle() const
{
    switch (m_page) {
    case Page::Credentials:
        return tr("Your login details, protected and in your control.");
    case Page::SharedAccess:
        return tr("The right people. The right accounts. Always in your control.");
    case Page::ActivityLog:
        return tr("A clear view of what’s happening in your vault.");
    case Page::Settings:
        return tr("Make Orvane feel like your own.");
    case Page::Accounts:
        break;
    }
    return tr("Secure codes. Shared access. One less thing to worry about.");
}

QString Navigation::dialogTitle() const
{
    // An account gone from the list at a reload keeps its name in the title; the body says it has gone.
    const QString name = m_dialogAccountName;
    switch (m_dialog) {
    case DialogKind::Add:
        return tr("Add an authenticator.");
    case DialogKind::Remove:
        return tr("Remove account?");
    case DialogKind::Share:
        return tr("Share %1 access").arg(name);
    case DialogKind::Manage:
        return name + QStringLiteral(" account");
    case DialogKind::AccountDeletion:
        return tr("Delete your account?");
    case DialogKind::Security:
        return tr("Built around your trust.");
    case DialogKind::Help:
        return tr("Your access, together.");
    case DialogKind::Workspace:
        return tr("Your workspace");
    case DialogKind::None:
        break;
    }
    return {};
}

QString Navigation::dialogIcon() const
{
    switch (m_dialog) {
    case DialogKind::None:
        return {};
    case DialogKind::Add:
        return QStringLiteral("key");
    case DialogKind::AccountDeletion:
        return QStringLiteral("bin");
    // Kinds without a case here, bound or not, get "people", and so would a newly added kind.
    default:
        break;
    }
    return QStringLiteral("people");
}

void Navigation::setDialogError(const QString &error)
{
    if (m_dialogError == error)
        return;
    m_dialogError = error;
    Q_EMIT dialogErrorChanged();
}

void Navigation::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void Navigation::followAccounts()
{
    if (!isBound(m_dialog))
        return;
    // When the lookup finds nothing, the last known name stays for the title.
    if (const auto name = m_accountName(m_dialogAccountId))
        m_dialogAccountName = *name;
    // Emitted even if the name is the same, so everything read from the dialog is refreshed after
    // a reload.
    Q_EMIT dialogChanged();
}

void Navigation::openDialog(DialogKind kind, const QString &accountId)
{
    // Comes before the early return, so asking again for the dialog already open still clears its
    // old error.
    setDialogError({});
    // An id passed with an unbound kind is dropped, so it can't make the same dialog look like a
    // different one below.
    const QString boundTo = isBound(kind) ? accountId : QString();
    if (m_dialog == kind && m_dialogAccountId == boundTo)
        return;
    m_dialog = kind;
    m_dialogAccountId = boundTo;
    // An unknown id gives an empty name, never the previous dialog's. Kind, id and name are all
    // set before the one signal that covers them.
    m_dialogAccountName = isBound(kind) ? m_accountName(boundTo).value_or(QString()) : QString();
    Q_EMIT dialogChanged();
}

void Navigation::closeDialog()
{
    // None is unbound, so this also empties the account id and name, and clears the error.
    openDialog(DialogKind::None);
}

void Navigation::openCredentialsPage(const QString &accountId)
{
    // A copy: the id may belong to the dialog being closed, which lets go of it.
    const QString account = accountId;
    closeDialog();
    // Set before the page, so listeners to `pageChanged` already find the account. If the
    // credentials page is already showing, only this call signals.
    setCredentialsAccount(account);
    setPage(Page::Credentials);
}

void Navigation::showPage(Page page)
{
    // Leaves an open dialog as it is; only the account and the page change.
    setCredentialsAccount({});
    setPage(page);
}

void Navigation::setCredentialsAccount(const QString &accountId)
{
    if (m_credentialsAccount == accountId)
        return;
    m_credentialsAccount = accountId;
    Q_EMIT credentialsAccountChanged();
    Q_EMIT scrollToTop();
}

void Navigation::setPage(Page page)
{
    if (m_page == page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    // A move that changes both account and page emits this twice; choosing the page already shown,
    // with no account open, doesn't emit it.
    Q_EMIT scrollToTop();
}

} // namespace vault
