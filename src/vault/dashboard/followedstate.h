// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vault/dashboard/dashboardstate.h"

#include <QPointer>

namespace vault {

/// @brief The dashboard state a view model reads, and the one signal of it the view model follows. Reads like
/// a pointer; null once the dashboard has gone.
class FollowedState
{
public:
    /// @brief Follows `signal` of `state` with `slot` of `receiver`, and leaves the state followed before.
    /// @return false when `state` is the one already followed: nothing changed.
    template <typename Signal, typename Receiver, typename Slot>
    bool follow(DashboardState *state, Signal signal, const Receiver *receiver, Slot slot)
    {
        if (m_state == state)
            return false;
        QObject::disconnect(m_watch);
        m_state = state;
        if (m_state)
            m_watch = QObject::connect(m_state, signal, receiver, slot);
        return true;
    }

    DashboardState *get() const { return m_state; }
    DashboardState *operator->() const { return m_state; }
    operator DashboardState *() const { return m_state; }

private:
    QPointer<DashboardState> m_state;
    QMetaObject::Connection m_watch;
};

} // namespace vault
