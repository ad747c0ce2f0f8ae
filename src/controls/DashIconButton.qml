// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A small button drawn as a rounded tile that takes a wash on hover and the focus ring from the keyboard. It
// shows one icon, unless a user gives it content of its own.
DashButtonBase {
    id: control

    property string iconName
    property real iconSize: 16
    property color iconColor: Theme.dashboard.mutedText
    property real cornerRadius: 8
    property color fill: "transparent"
    property color hoverFill: Theme.dashboard.tabGroup
    property color borderColor: "transparent"
    property real borderWidth: 0

    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    // A button that waits (a code not yet ready to copy) says so with the cursor.
    HoverHandler { cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.WaitCursor }

    background: Rectangle {
        radius: control.cornerRadius
        color: control.hovered && control.enabled ? control.hoverFill : control.fill
        border.width: control.borderWidth
        border.color: control.borderColor
        DashFocusRing {
            shown: control.visualFocus
            cornerRadius: control.cornerRadius
        }
    }
    // The icon at its own size in the middle of the button, without an item around it to centre it in.
    contentItem: DashIcon {
        fillMode: Image.Pad
        name: control.iconName
        size: control.iconSize
        color: control.iconColor
    }
}
