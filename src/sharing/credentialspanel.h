// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/followedstate.h"

#include "api/storedcredentials.h"
#include "api/vaultaccount.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vault {
class DashboardState;
}

namespace sharing {

/// @brief One account's stored login details: loaded when shown, edited, saved and removed by the owner, read
/// and copied by a member with credential access. Made afresh for each account shown.
///
/// A load starts when the panel first finds its account, and again when a reload changes what decides the
/// details (the id, `shared`, `canViewCredentials`, `hasCredentials`), which throws away unsaved typing; only
/// the newest load of a panel that still exists writes its answer. One action (save, copy, delete) runs at a
/// time: a press while one runs is ignored.
class CredentialsPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY recordChanged)
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY recordChanged)
    /// A shared account: every field is read-only and nothing is saved or removed.
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY recordChanged)
    Q_PROPERTY(QString introduction READ introduction NOTIFY recordChanged)

    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY formChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY formChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY formChanged)
    Q_PROPERTY(int usernameLimit READ usernameLimit CONSTANT)
    Q_PROPERTY(int passwordLimit READ passwordLimit CONSTANT)
    Q_PROPERTY(int notesLimit READ notesLimit CONSTANT)

    Q_PROPERTY(bool passwordShown READ passwordShown WRITE setPasswordShown NOTIFY passwordShownChanged)
    /// The show/hide control's label: what a press will do.
    Q_PROPERTY(QString passwordToggleText READ passwordToggleText NOTIFY passwordShownChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY loadChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadChanged)
    /// Neither loading nor after a failed load: the form is shown.
    Q_PROPERTY(bool formShown READ formShown NOTIFY loadChanged)
    /// The details exist on the server, as loaded or just saved.
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
    /// The owner's removal section is shown.
    Q_PROPERTY(bool removalShown READ removalShown NOTIFY savedChanged)
    Q_PROPERTY(bool confirmingRemoval READ confirmingRemoval NOTIFY confirmingRemovalChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY busyChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY canCopyChanged)

public:
    static constexpr int usernameMaximum = 255;
    static constexpr int passwordMaximum = 1024;
    static constexpr int notesMaximum = 4000;

    explicit CredentialsPanel(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    QString accountId() const { return m_accountId; }
    void setAccountId(const QString &accountId);

    bool readOnly() const { return m_account && m_account->shared; }
    QString introduction() const;

    QString username() const { return m_form.username; }
    QString password() const { return m_form.password; }
    QString notes() const { return m_form.notes; }
    /// @brief The field as edited, held within its limit: text beyond it is dropped from what was typed or
    /// pasted, never from what the field already held. Ignored for a shared account.
    void setUsername(const QString &username);
    void setPassword(const QString &password);
    void setNotes(const QString &notes);
    int usernameLimit() const { return usernameMaximum; }
    int passwordLimit() const { return passwordMaximum; }
    int notesLimit() const { return notesMaximum; }

    bool passwordShown() const { return m_passwordShown; }
    void setPasswordShown(bool shown);
    QString passwordToggleText() const;

    bool loading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    bool formShown() const { return !m_loading && !m_loadFailed; }
    bool saved() const { return m_saved; }
    bool removalShown() const { return !readOnly() && m_saved; }
    bool confirmingRemoval() const { return m_confirmingRemoval; }
    QString error() const { return m_error; }
    bool busy() const { return m_busy; }
    QString saveText() const;
    bool canCopy() const { return !m_busy && !m_form.password.isEmpty(); }

    /// @brief Saves the form as typed (owner only), then reloads the vault and shows "Credentials saved securely".
    QCoro::Task<void> save();
    /// @brief Deletes the stored details after the question, then reloads and shows "Credentials removed".
    QCoro::Task<void> remove();

    Q_INVOKABLE void saveForm();
    Q_INVOKABLE void copyPassword();
    Q_INVOKABLE void togglePassword();
    /// @brief The window lost the focus or was hidden: a shown password is masked again.
    Q_INVOKABLE void hidePassword();
    Q_INVOKABLE void askToRemove();
    Q_INVOKABLE void cancelRemoval();
    /// @brief "Delete credentials" under the question.
    Q_INVOKABLE void confirmRemoval();
    /// @brief Loads the details again after a failed load.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void recordChanged();
    void formChanged();
    void passwordShownChanged();
    void loadChanged();
    void savedChanged();
    void confirmingRemovalChanged();
    void errorChanged();
    void busyChanged();
    void canCopyChanged();

private:
    /// @brief What decides the stored details an account shows; a change of any of them loads them afresh.
    struct LoadKey
    {
        QString id;
        bool shared = false;
        bool canViewCredentials = false;
        bool hasCredentials = false;

        bool operator==(const LoadKey &) const = default;
    };

    void readRecord();
    QCoro::Task<void> load();
    /// @brief Starts an action unless one runs: marks the panel busy and clears the error line.
    bool beginAction();
    void setForm(const api::StoredCredentials &form);
    void setLoading(bool loading, bool failed);
    void setSaved(bool saved);
    void setConfirmingRemoval(bool confirming);
    void setError(const QString &error);
    void setBusy(bool busy);

    vault::FollowedState m_state;
    QString m_accountId;
    std::optional<api::VaultAccount> m_account;
    std::optional<LoadKey> m_loadedFor;
    /// Grows with every load; an answer is written only while it still names the newest one.
    int m_loadGeneration = 0;
    api::StoredCredentials m_form;
    bool m_passwordShown = false;
    bool m_loading = false;
    bool m_loadFailed = false;
    bool m_saved = false;
    bool m_confirmingRemoval = false;
    QString m_error;
    bool m_busy = false;
};

} // namespace sharing
