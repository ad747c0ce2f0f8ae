// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/keyedlistmodel.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/dashboard/followedstate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace sharing {

/// @brief The Shared access page: one row per loaded account with its access summary, the pending requests
/// line and the count of people with access. Rows are matched by account id, so a reload that changes one
/// account redraws one row.
class SharedAccessPage : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY stateChanged)
    /// Roles: accountId, name, login, logo, logoStyleHook, summary, button.
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    /// The bold part of the pending line; empty while nothing is pending.
    Q_PROPERTY(QString pendingHeadline READ pendingHeadline NOTIFY figuresChanged)
    Q_PROPERTY(QString peopleWithAccessText READ peopleWithAccessText NOTIFY figuresChanged)

public:
    explicit SharedAccessPage(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    core::KeyedListModel *rows() { return &m_rows; }
    QString pendingHeadline() const;
    QString peopleWithAccessText() const;

Q_SIGNALS:
    void stateChanged();
    void figuresChanged();

private:
    void showAccounts();

    vault::FollowedState m_state;
    core::KeyedListModel m_rows{{"accountId", "name", "login", "logo", "logoStyleHook", "summary", "button"}};
};

/// @brief The rail's "Shared people": the first five people the vault is shared with, each with an avatar, a
/// name and the number of accounts they have.
class SharedPeople : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY stateChanged)
    /// Roles: email, initials, name, accountsLine, avatarIndex (the person's place modulo 3).
    Q_PROPERTY(QAbstractItemModel *people READ people CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    static constexpr int shownPeople = 5;

    explicit SharedPeople(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    core::KeyedListModel *people() { return &m_people; }
    bool empty() const { return m_people.rowCount() == 0; }

Q_SIGNALS:
    void stateChanged();
    void emptyChanged();

private:
    void showPeople();

    vault::FollowedState m_state;
    core::KeyedListModel m_people{{"email", "initials", "name", "accountsLine", "avatarIndex"}};
};

} // namespace sharing
