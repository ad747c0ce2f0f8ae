// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// One button of the dock: an icon over a short label. The current page's button is washed white and
// underlined; the accented one carries its icon on a light tile.
DashButtonBase {
    id: control

    property string iconName
    property string label
    property bool current: false
    property bool accented: false
    property int badgeCount: 0
    property string badgeLabel
    property int minimumWidth: 80

    readonly property bool lit: current || hovered

    implicitWidth: Math.max(minimumWidth, caption.implicitWidth + 2 * horizontalPadding)
    implicitHeight: 58
    horizontalPadding: 8
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selected: current

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 12
        color: control.lit ? Theme.dashboard.dockHoverWash : "transparent"

        Rectangle {
            visible: control.current
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 12; rightMargin: 12 }
            height: 2
            color: Theme.dashboard.currentPageUnderline
        }
        DashFocusRing {
            shown: control.visualFocus
            cornerRadius: 12
        }
    }

    contentItem: Item {
        Column {
            anchors.centerIn: parent
            spacing: 6

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 22
                height: 22
                radius: 7
                color: control.accented ? Theme.dashboard.dockBadge : "transparent"

                DashIcon {
                    anchors.centerIn: parent
                    name: control.iconName
                    size: control.accented ? 16 : 20
                    color: control.accented ? Theme.dashboard.accent
                                            : control.lit ? Theme.dashboard.dockHoverText : Theme.dashboard.dockLabel
                }
            }
            PlainText {
                id: caption

                anchors.horizontalCenter: parent.horizontalCenter
                text: control.label
                font.family: Theme.textFace
                font.pixelSize: Theme.textSize.note
                font.weight: Font.Medium
                color: control.lit ? Theme.dashboard.dockHoverText : Theme.dashboard.dockLabel
            }
        }
    }

    Rectangle {
        visible: control.badgeCount > 0
        anchors { right: parent.right; top: parent.top; rightMargin: 6; topMargin: 4 }
        width: Math.max(17, badgeText.implicitWidth + 8)
        height: 17
        radius: 10
        color: Theme.dashboard.dockBadge
        Accessible.role: Accessible.StaticText
        Accessible.name: control.badgeLabel

        PlainText {
            id: badgeText

            anchors.centerIn: parent
            text: control.badgeCount
            color: Theme.dashboard.dockBadgeText
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize.small
            font.bold: true
        }
    }
}
