// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The body's scroll bar: thin, shown while scrolling, in the space the body keeps free for it so the
// content never shifts.
ScrollBar {
    width: 10
    padding: 2
    minimumSize: 0.05

    contentItem: Rectangle {
        implicitWidth: 6
        radius: 3
        color: Theme.dashboard.hairline
        opacity: 0
    }
}
