// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The card after the accounts that opens the add dialog: a cell of the grid, or a strip across the whole
// row where the grid has three columns.
DashButtonBase {
    id: control

    required property DashboardState state
    property bool strip: false

    implicitHeight: strip ? 76 : 200
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Add a new account")
    onClicked: state.navigation.openDialog(Navigation.Add)

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: Theme.shapes.cardRadius
        color: control.hovered ? Theme.dashboard.codePanel : Theme.dashboard.rootBackground
        border.width: 1
        border.color: Theme.dashboard.cardBorder

        Behavior on color {
            ColorAnimation { duration: Theme.motion.addTileDuration }
        }
        DashFocusRing {
            shown: control.visualFocus
            cornerRadius: Theme.shapes.cardRadius
        }
    }

    contentItem: Item {
        Grid {
            anchors.centerIn: parent
            columns: control.strip ? 2 : 1
            columnSpacing: 14
            rowSpacing: 12
            horizontalItemAlignment: control.strip ? Grid.AlignLeft : Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            Rectangle {
                width: 40
                height: 40
                radius: 20
                color: "transparent"
                border.width: 1.5
                border.color: Theme.dashboard.accent

                DashIcon {
                    anchors.centerIn: parent
                    name: "plus"
                    size: 18
                    color: Theme.dashboard.accent
                }
            }
            Column {
                spacing: 4

                PlainText {
                    anchors.horizontalCenter: control.strip ? undefined : parent.horizontalCenter
                    text: qsTr("Add a new account")
                    color: Theme.dashboard.text
                    font: Theme.type.cardTitle
                }
                PlainText {
                    anchors.horizontalCenter: control.strip ? undefined : parent.horizontalCenter
                    text: qsTr("Keep your next login a little safer")
                    color: Theme.dashboard.mutedText
                    font.family: Theme.textFace
                    font.pixelSize: Theme.textSize.detail
                }
            }
        }
    }
}
