// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The overview rail: a column of blocks beside the body, or below it in two columns when the window is
// narrow. Its panels belong to the pages that fill them; `blocks` takes them in order.
Item {
    id: rail

    required property DashboardState state
    property bool stacked: false
    property int innerSpace: 30
    default property alias blocks: column.data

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
    }
}
