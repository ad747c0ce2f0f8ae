// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The route frame's dashboard: one view for each dashboard, for the same reason as the sign-in pages (a view
// never sees its dashboard go away under it).
Item {
    id: dashboards

    required property RouteFrame frame

    Repeater {
        model: dashboards.frame.dashboard ? [dashboards.frame.dashboard] : []

        DashboardView {
            required property Dashboard modelData

            anchors.fill: parent
            state: modelData.state
            accountsPage: modelData.accountsPage
            adder: modelData.adder
        }
    }
}
