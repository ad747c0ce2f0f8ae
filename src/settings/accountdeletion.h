// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/dashboardstate.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace settings {

/// @brief The delete-account dialog: the password to confirm, when the person signs in with one, and the
/// deletion it starts. Made afresh for each opening of the dialog.
///
/// The dialog may close while a deletion runs; the deletion goes on and still leaves the dashboard when it
/// succeeds, but its failure is dropped once this opening is over, so it never shows in another dialog.
class AccountDeletion : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(bool needsPassword READ needsPassword NOTIFY stateChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged)

public:
    explicit AccountDeletion(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    bool needsPassword() const { return m_state && m_state->hasPasswordSignIn(); }
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    /// @brief Not while the dashboard is busy, nor while a needed password is empty.
    bool canSubmit() const;

    /// @brief Starts the deletion; ignored while it cannot be submitted.
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void stateChanged();
    void passwordChanged();
    void canSubmitChanged();

private:
    QCoro::Task<void> run(QString password);

    QPointer<vault::DashboardState> m_state;
    QString m_password;
    /// The dialog this was made for has closed (or given way to another).
    bool m_over = false;
};

} // namespace settings
