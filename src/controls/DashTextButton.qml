// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// A button drawn as text with an icon before it (or after it), and optionally an arrow at the far end.
DashButtonBase {
    id: control

    property string iconName
    property bool iconAfter: false
    property bool trailingArrow: false
    property bool framed: false

    padding: framed ? 12 : 4
    leftPadding: framed ? 14 : 0
    rightPadding: framed ? 14 : 0
    opacity: enabled ? 1 : Theme.shapes.disabledOpacity
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.WaitCursor
    }

    background: Rectangle {
        radius: Theme.shapes.buttonRadius
        color: control.framed && control.hovered && control.enabled ? Theme.dashboard.tabGroup : "transparent"
        border.width: control.framed ? 1 : 0
        border.color: Theme.dashboard.secondaryButtonBorder

        DashFocusRing {
            shown: control.visualFocus
            cornerRadius: Theme.shapes.buttonRadius
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.shapes.buttonIconSpacing
            layoutDirection: control.iconAfter ? Qt.RightToLeft : Qt.LeftToRight

            DashIcon {
                visible: control.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: control.iconName
                size: 16
                color: Theme.dashboard.accent
            }
            PlainText {
                visible: control.text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: Theme.type.button
                color: Theme.dashboard.accent
            }
        }
        DashIcon {
            visible: control.trailingArrow
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            name: "arrowRight"
            size: 14
            color: Theme.dashboard.accent
        }
    }
}
