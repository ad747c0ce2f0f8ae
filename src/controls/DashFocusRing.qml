// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The keyboard focus ring of the dashboard's controls, drawn around its parent. Buttons and links take the
// wide ring set off from the edge; text fields the narrow one close to it.
Rectangle {
    property bool shown: false
    property bool forField: false
    property real cornerRadius: 0

    readonly property var ring: forField ? Theme.fieldFocusRing : Theme.buttonFocusRing

    visible: shown
    anchors.fill: parent
    anchors.margins: -(ring.offset + ring.width)
    radius: cornerRadius > 0 ? cornerRadius + ring.offset + ring.width : 0
    color: "transparent"
    border.width: ring.width
    border.color: ring.color
    Accessible.ignored: true
}
