// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"
#include "core/keyedlistmodel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vault {
class DashboardState;
}

namespace sharing {

/// @brief The Manage credentials page: the searchable grid of accounts, and the account chosen from it.
///
/// The page view makes one each time the page is entered, so the search starts empty then and lasts while the
/// page shows, an open account included. Which account is open is the dashboard's (its credentials account),
/// so the share and manage dialogs can open one from outside.
class ManageCredentialsPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    /// What the card of the open account holds.
    enum class Body { Credentials, Access };
    Q_ENUM(Body)

private:
    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// The matching accounts (roles "accountId", "name", "login", "status"), keyed by id.
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)
    /// "Loading accounts…" before the first accounts arrive, "No credentials match your search." when none of
    /// the loaded ones match, otherwise empty.
    Q_PROPERTY(QString listStatus READ listStatus NOTIFY listChanged)
    /// The vault has no account (and is neither loading nor failing): the card that leads to the Accounts page.
    Q_PROPERTY(bool vaultEmpty READ vaultEmpty NOTIFY listChanged)

    /// An account is open: the selected view instead of the list.
    Q_PROPERTY(bool selected READ selected NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedAccountId READ selectedAccountId NOTIFY selectionChanged)
    /// The open account is in the loaded list, so its heading and card are shown.
    Q_PROPERTY(bool selectedInList READ selectedInList NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedLogin READ selectedLogin NOTIFY selectionChanged)
    /// "Read-only" for a shared account, "Owner" for the person's own.
    Q_PROPERTY(QString selectedRole READ selectedRole NOTIFY selectionChanged)
    Q_PROPERTY(Body selectedBody READ selectedBody NOTIFY selectionChanged)
    /// The open account whose credentials panel, or whose access panel, the card holds: its id, or no entry.
    /// Each changes only when another panel is to be made, so the view makes a fresh one then and keeps it
    /// across reloads that change neither.
    Q_PROPERTY(QStringList credentialsPanelFor READ credentialsPanelFor NOTIFY panelsChanged)
    Q_PROPERTY(QStringList accessPanelFor READ accessPanelFor NOTIFY panelsChanged)
    /// Why the open account is not shown; empty while it is in the list.
    Q_PROPERTY(QString selectedStatus READ selectedStatus NOTIFY selectionChanged)

public:
    explicit ManageCredentialsPage(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    core::KeyedListModel *cards() { return &m_cards; }
    QString listStatus() const;
    bool vaultEmpty() const;

    bool selected() const { return !selectedAccountId().isEmpty(); }
    QString selectedAccountId() const;
    bool selectedInList() const { return m_selectedAccount.has_value(); }
    QString selectedName() const;
    QString selectedLogin() const;
    QString selectedRole() const;
    Body selectedBody() const;
    QStringList credentialsPanelFor() const { return m_credentialsPanelFor; }
    QStringList accessPanelFor() const { return m_accessPanelFor; }
    QString selectedStatus() const;

    /// @brief Opens the account from its card.
    Q_INVOKABLE void select(const QString &accountId);
    /// @brief "All credentials": back to the list.
    Q_INVOKABLE void showAll();
    /// @brief "Go to accounts".
    Q_INVOKABLE void goToAccounts();
    /// @brief "Manage shared access and requests": the share dialog for the open account.
    Q_INVOKABLE void manageSharing();

Q_SIGNALS:
    void stateChanged();
    void searchTextChanged();
    void listChanged();
    void selectionChanged();
    void panelsChanged();

private:
    void showMatchingAccounts();
    void readSelection();

    QPointer<vault::DashboardState> m_state;
    QList<QMetaObject::Connection> m_watches;
    QString m_searchText;
    core::KeyedListModel m_cards{{"accountId", "name", "login", "status"}};
    std::optional<api::VaultAccount> m_selectedAccount;
    QStringList m_credentialsPanelFor;
    QStringList m_accessPanelFor;
};

} // namespace sharing
