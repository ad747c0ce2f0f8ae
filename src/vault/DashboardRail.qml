// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The overview rail: a column of blocks beside the body. When the window is narrow it moves below the body
// and splits in two: the people and activity blocks on the left, the vault card on the right across both
// of their rows, and the help row across the whole width. The panels belong to the pages they lead to.
Item {
    id: rail

    required property DashboardState state
    property bool stacked: false
    property int innerSpace: 30

    readonly property int blockGap: 28
    readonly property int stackedTopSpace: 28

    implicitHeight: blocks.y + blocks.height
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Vault overview")

    Rectangle {
        // Beside the body a line down its left edge; below it a line across its top.
        x: 0
        y: rail.stacked ? rail.stackedTopSpace : 0
        width: rail.stacked ? rail.width : 1
        height: rail.stacked ? 1 : rail.height
        color: rail.stacked ? Theme.dashboard.stackedRailDivider : Theme.dashboard.railDivider
    }

    Item {
        id: blocks

        readonly property real columnWidth: rail.stacked ? (width - rail.blockGap) / 2 : width
        // In two columns the vault card spans the rows of the people and activity blocks.
        readonly property real spannedHeight: Math.max(activity.y + activity.height, vaultCard.implicitHeight)

        x: rail.stacked ? 0 : rail.innerSpace + 1
        y: rail.stacked ? rail.stackedTopSpace + 1 + rail.stackedTopSpace : 0
        width: rail.width - x
        height: help.y + help.height

        SharedPeoplePanel {
            id: people
            width: blocks.columnWidth
            state: rail.state
        }
        PrivateVaultCard {
            id: vaultCard
            x: rail.stacked ? blocks.columnWidth + rail.blockGap : 0
            y: rail.stacked ? 0 : people.height + rail.blockGap
            width: blocks.columnWidth
            height: rail.stacked ? blocks.spannedHeight : implicitHeight
            state: rail.state
        }
        LatestActivityPanel {
            id: activity
            y: rail.stacked ? people.height + rail.blockGap : vaultCard.y + vaultCard.height + rail.blockGap
            width: blocks.columnWidth
            state: rail.state
        }
        HelpRailButton {
            id: help
            y: (rail.stacked ? blocks.spannedHeight : activity.y + activity.height) + rail.blockGap
            width: blocks.width
            state: rail.state
        }
    }
}
