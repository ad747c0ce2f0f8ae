// SPDX-License-Identifier: GPL-3.0-or-later
#include "activity/activitylog.h"

#include "activity/activitytime.h"
#include "vault/dashboard/dashboardstate.h"

namespace activity {

ActivityLog::ActivityLog(QObject *parent) : QObject(parent) {}

void ActivityLog::setState(vault::DashboardState *state)
{
    // When follow returns false, the method ends here: the rows stay as they are and stateChanged
    // is not emitted.
    if (!m_state.follow(state, &vault::DashboardState::eventsChanged, this, &ActivityLog::showEvents))
        return;
    showEvents();
    Q_EMIT stateChanged();
}

void ActivityLog::showEvents()
{
    // Read before setRows, since empty() counts the rows of m_events; the comparison at the end
    // then emits emptyChanged only when the log turns from empty to filled or back.
    const bool wasEmpty = empty();
    const QLocale locale;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    QList<core::KeyedListModel::Row> rows;
    QList<core::KeyedListModel::Row> latest;
    if (m_state) {
        for (const api::ActivityEvent &event : m_state->events()) {
            // The values stand in the order of the role names given to m_events in the header, so
            // both must change together.
            rows.append({event.id, {event.action, event.account, event.actor, timeOfDay(event.created, locale, zone)}});
            if (latest.size() < latestShown)
                latest.append({event.id, {event.action, event.account, dayOfYear(event.created, locale, zone)}});
        }
    }
    m_events.setRows(std::move(rows));
    m_latest.setRows(std::move(latest));
    if (empty() != wasEmpty)
        Q_EMIT emptyChanged();
}

} // namespace activity
