// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The keyboard focus ring of the dashboard's controls, drawn around its parent. Buttons and links take the
// wide ring set off from the edge; text fields the narrow one close to it.
//
// The ring is made while it shows: of the dozens of controls on a page the keyboard is on one at most, and a
// hidden ring around each of the others would be objects and bindings held for nothing.
Loader {
    id: frame

    property bool shown: false
    property bool forField: false
    property real cornerRadius: 0

    anchors.fill: parent
    active: shown
    visible: shown
    Accessible.ignored: true

    sourceComponent: Rectangle {
        readonly property var ring: frame.forField ? Theme.fieldFocusRing : Theme.buttonFocusRing

        anchors.fill: parent
        anchors.margins: -(ring.offset + ring.width)
        radius: frame.cornerRadius > 0 ? frame.cornerRadius + ring.offset + ring.width : 0
        color: "transparent"
        border.width: ring.width
        border.color: ring.color
    }
}
