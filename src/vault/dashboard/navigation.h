// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vault {

/// @brief Where the signed-in person is: the page shown with its titles, the account the credentials page is
/// opened on, and the one dialog open over it with its account, title, icon, error and busy flag.
class Navigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dashboard's state has its navigation")

    Q_PROPERTY(Page page READ page NOTIFY pageChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY pageChanged)
    Q_PROPERTY(QString pageSubtitle READ pageSubtitle NOTIFY pageChanged)
    Q_PROPERTY(QString credentialsAccount READ credentialsAccount NOTIFY credentialsAccountChanged)
    Q_PROPERTY(DialogKind dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogAccountId READ dialogAccountId NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY dialogChanged)
    /// "key", "bin" or "people": the symbol above the dialog's title.
    Q_PROPERTY(QString dialogIcon READ dialogIcon NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogError READ dialogError NOTIFY dialogErrorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum class Page { Accounts, Credentials, SharedAccess, ActivityLog, Settings };
    Q_ENUM(Page)

    /// What `openDialog` opens. Share, Manage and Remove are bound to an account.
    enum class DialogKind { None, Add, Workspace, Security, Help, AccountDeletion, Share, Manage, Remove };
    Q_ENUM(DialogKind)

    /// The name of the account with this id in the vault; nothing when the vault has none.
    using AccountName = std::function<std::optional<QString>(const QString &accountId)>;

    explicit Navigation(AccountName accountName, QObject *parent = nullptr);

    /// @brief Whether a dialog of this kind works on one account.
    static bool isBound(DialogKind kind);

    Page page() const { return m_page; }
    QString pageTitle() const;
    QString pageSubtitle() const;
    QString credentialsAccount() const { return m_credentialsAccount; }
    DialogKind dialog() const { return m_dialog; }
    QString dialogAccountId() const { return m_dialogAccountId; }
    QString dialogTitle() const;
    QString dialogIcon() const;
    QString dialogError() const { return m_dialogError; }
    bool busy() const { return m_busy; }

    void setDialogError(const QString &error);
    void setBusy(bool busy);
    /// @brief The vault's accounts changed: a bound dialog's title follows its account's name, which may have
    /// changed or gone.
    void followAccounts();

    /// @brief Clears the dialog error and opens the dialog (bound kinds name their account).
    Q_INVOKABLE void openDialog(vault::Navigation::DialogKind kind, const QString &accountId = {});
    Q_INVOKABLE void closeDialog();
    /// @brief Shows the Manage credentials page opened on this account.
    Q_INVOKABLE void openCredentialsPage(const QString &accountId);
    /// @brief A page chosen in the dock or a page's link: no account stays open on the credentials page.
    Q_INVOKABLE void showPage(vault::Navigation::Page page);

Q_SIGNALS:
    void pageChanged();
    void credentialsAccountChanged();
    void dialogChanged();
    void dialogErrorChanged();
    void busyChanged();
    /// The body goes back to its top: the page or the credentials account changed.
    void scrollToTop();

private:
    void setCredentialsAccount(const QString &accountId);
    void setPage(Page page);

    AccountName m_accountName;
    Page m_page = Page::Accounts;
    QString m_credentialsAccount;
    DialogKind m_dialog = DialogKind::None;
    QString m_dialogAccountId;
    /// The bound dialog's account name as last seen in the vault, for its title once the account has gone.
    QString m_dialogAccountName;
    QString m_dialogError;
    bool m_busy = false;
};

} // namespace vault
