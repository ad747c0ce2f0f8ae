// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "api/accesslevel.h"
#include "api/endpoint.h"
#include "api/vaultaccount.h"
#include "core/keyedlistmodel.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/dashboard/followedstate.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace sharing {

/// @brief Who has an account and what they may see: the owner's members, levels and credential requests, or a
/// member's own level and request. Made afresh for each account shown.
///
/// Everything shown comes from the account's newest record in the dashboard, so nothing changes ahead of the
/// server: a level chosen in a selector shows once the reload after the grant brings it. One action runs at a
/// time; a press while one runs is ignored.
class AccessPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY recordChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY recordChanged)
    /// False once the account has gone from the list.
    Q_PROPERTY(bool available READ available NOTIFY recordChanged)
    Q_PROPERTY(QString ownerLine READ ownerLine NOTIFY recordChanged)
    /// The member's view: the account is shared with the person.
    Q_PROPERTY(bool memberView READ memberView NOTIFY recordChanged)
    Q_PROPERTY(QString memberLevel READ memberLevel NOTIFY recordChanged)
    Q_PROPERTY(bool canViewCredentials READ canViewCredentials NOTIFY recordChanged)
    Q_PROPERTY(QString requestButtonText READ requestButtonText NOTIFY recordChanged)
    Q_PROPERTY(bool requestPending READ requestPending NOTIFY recordChanged)
    Q_PROPERTY(bool hasCredentials READ hasCredentials NOTIFY recordChanged)
    /// Members waiting for a decision (role "email").
    Q_PROPERTY(QAbstractItemModel *requests READ requests CONSTANT)
    /// The members (roles "email" and "levelIndex": 0 for codes only, 1 with the credentials).
    Q_PROPERTY(QAbstractItemModel *members READ members CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    /// The add form: the address as typed, its level (0 or 1) and the field's prompt after a refused send.
    Q_PROPERTY(QString newAddress READ newAddress WRITE setNewAddress NOTIFY newPersonChanged)
    Q_PROPERTY(int newLevelIndex READ newLevelIndex WRITE setNewLevelIndex NOTIFY newPersonChanged)
    Q_PROPERTY(QString newAddressPrompt READ newAddressPrompt NOTIFY newPersonChanged)
    Q_PROPERTY(int addressLimit READ addressLimit CONSTANT)
    /// The levels every selector offers, codes only first.
    Q_PROPERTY(QStringList levelLabels READ levelLabels CONSTANT)

public:
    /// The add field takes no more than a mail address can hold.
    static constexpr int maximumAddressLength = 254;

    explicit AccessPanel(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &accountId);

    bool available() const { return m_account.has_value(); }
    QString ownerLine() const;
    bool memberView() const { return m_account && m_account->shared; }
    QString memberLevel() const;
    bool canViewCredentials() const { return m_account && m_account->canViewCredentials; }
    QString requestButtonText() const;
    bool requestPending() const { return m_account && m_account->credentialsRequested; }
    bool hasCredentials() const { return m_account && m_account->hasCredentials; }
    core::KeyedListModel *requests() { return &m_requests; }
    core::KeyedListModel *members() { return &m_members; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString newAddress() const { return m_newAddress; }
    void setNewAddress(const QString &address);
    int newLevelIndex() const { return m_newLevelIndex; }
    void setNewLevelIndex(int index);
    QString newAddressPrompt() const { return m_newAddressPrompt; }
    QStringList levelLabels() const;
    int addressLimit() const { return maximumAddressLength; }

    /// @brief Gives the person in the add form access at the chosen level; the form empties once it worked.
    Q_INVOKABLE void shareWithNewPerson();
    /// @brief Gives a member another level (0 codes only, 1 with the credentials).
    Q_INVOKABLE void changeLevel(const QString &email, int levelIndex);
    Q_INVOKABLE void revoke(const QString &email);
    /// @brief The member asks the owner for the stored credentials.
    Q_INVOKABLE void requestCredentials();
    Q_INVOKABLE void decide(const QString &email, bool approve);
    /// @brief Shows the account on the credentials page (and so closes the dialog).
    Q_INVOKABLE void openCredentials();

Q_SIGNALS:
    void recordChanged();
    void busyChanged();
    void errorChanged();
    void newPersonChanged();

private:
    /// @brief Runs one action: sends it, then shows `notice` and waits for the reload; a failure shows its
    /// message and reloads nothing. `onSuccess` runs before the notice.
    QCoro::Task<void> run(api::Endpoint<api::NoReply> action, QString notice, std::function<void()> onSuccess = {});
    QCoro::Task<void> grant(QString typed, api::AccessLevel level, std::function<void()> onSuccess = {});
    void readRecord();
    void setBusy(bool busy);
    void setError(const QString &error);

    vault::FollowedState m_state;
    QString m_accountId;
    std::optional<api::VaultAccount> m_account;
    core::KeyedListModel m_requests{{"email"}};
    core::KeyedListModel m_members{{"email", "levelIndex"}};
    bool m_busy = false;
    QString m_error;
    QString m_newAddress;
    int m_newLevelIndex = 0;
    QString m_newAddressPrompt;
};

} // namespace sharing
