// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/keyedlistmodel.h"
#include "vault/dashboard/dashboardstate.h"
#include "vault/dashboard/followedstate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace activity {

/// @brief The vault's activity as the Activity log page and the rail show it: every event received, in the order
/// received, with its time of day, and the two latest with their day. Rows are matched by event id, so a reload
/// that brings the same events redraws nothing.
class ActivityLog : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(vault::DashboardState *state READ state WRITE setState NOTIFY stateChanged)
    /// Roles: action, account, actor, time.
    Q_PROPERTY(QAbstractItemModel *events READ events CONSTANT)
    /// The first two events. Roles: action, account, day.
    Q_PROPERTY(QAbstractItemModel *latest READ latest CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    static constexpr int latestShown = 2;

    explicit ActivityLog(QObject *parent = nullptr);

    vault::DashboardState *state() const { return m_state; }
    void setState(vault::DashboardState *state);
    core::KeyedListModel *events() { return &m_events; }
    core::KeyedListModel *latest() { return &m_latest; }
    bool empty() const { return m_events.rowCount() == 0; }

Q_SIGNALS:
    void stateChanged();
    void emptyChanged();

private:
    void showEvents();

    vault::FollowedState m_state;
    core::KeyedListModel m_events{{"action", "account", "actor", "time"}};
    core::KeyedListModel m_latest{{"action", "account", "day"}};
};

} // namespace activity
