// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The overview rail: a column of blocks beside the body, or below it when the window is narrow, where its
// panels take the left half. The panels belong to the pages they lead to.
Item {
    id: rail

    required property DashboardState state
    property bool stacked: false
    property int innerSpace: 30

    implicitHeight: stacked ? 28 + 1 + 28 + column.implicitHeight : column.implicitHeight

    Rectangle {
        // Beside the body a line down its left edge; below it a line across its top.
        x: 0
        y: rail.stacked ? 28 : 0
        width: rail.stacked ? rail.width : 1
        height: rail.stacked ? 1 : rail.height
        color: rail.stacked ? Theme.dashboard.stackedRailDivider : Theme.dashboard.railDivider
    }

    Column {
        id: column

        x: rail.stacked ? 0 : rail.innerSpace + 1
        y: rail.stacked ? 28 + 1 + 28 : 0
        width: rail.width - x
        spacing: 28

        SharedPeoplePanel {
            width: rail.stacked ? (column.width - 28) / 2 : column.width
            state: rail.state
        }
        PrivateVaultCard {
            width: rail.stacked ? (column.width - 28) / 2 : column.width
            state: rail.state
        }
        LatestActivityPanel {
            width: rail.stacked ? (column.width - 28) / 2 : column.width
            state: rail.state
        }
        HelpRailButton {
            width: rail.stacked ? (column.width - 28) / 2 : column.width
            state: rail.state
        }
    }
}
