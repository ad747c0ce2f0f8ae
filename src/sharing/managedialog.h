// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/vaultaccount.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/dashboard/followedstate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace sharing {

/// @brief The manage dialog an account card opens: the way to the account's credentials, its access and, for
/// the person's own account, its removal. With the account gone from the list it offers nothing.
class ManageDialog : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY recordChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY recordChanged)
    Q_PROPERTY(bool available READ available NOTIFY recordChanged)
    Q_PROPERTY(QString login READ login NOTIFY recordChanged)
    /// The person's own account: it can be removed.
    Q_PROPERTY(bool ownAccount READ ownAccount NOTIFY recordChanged)
    /// Empty when the person may not see the account's credentials.
    Q_PROPERTY(QString credentialsButtonText READ credentialsButtonText NOTIFY recordChanged)
    Q_PROPERTY(QString accessButtonText READ accessButtonText NOTIFY recordChanged)

public:
    explicit ManageDialog(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &accountId);

    bool available() const { return m_account.has_value(); }
    QString login() const { return m_account ? m_account->login : QString(); }
    bool ownAccount() const { return m_account && !m_account->shared; }
    QString credentialsButtonText() const;
    QString accessButtonText() const;

    Q_INVOKABLE void openCredentials();
    Q_INVOKABLE void openAccess();
    Q_INVOKABLE void openRemoval();

Q_SIGNALS:
    void recordChanged();

private:
    void readRecord();

    vault::FollowedState m_state;
    QString m_accountId;
    std::optional<api::VaultAccount> m_account;
};

} // namespace sharing
