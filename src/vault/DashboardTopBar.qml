// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The bar above the body: the person's avatar and greeting on the left; the workspace button and the add
// tile on the right.
Rectangle {
    id: bar

    required property DashboardState state
    required property bool compact

    readonly property int sidePadding: compact ? 26 : 42

    color: Theme.dashboard.topBar
    // Nothing reaches past the bar's edge; clipped, its buttons are skipped by the hover that Qt Quick sends
    // again on every frame that changes anything, unless the pointer is on the bar.
    clip: true
    implicitHeight: Math.max(112, (compact ? 26 : 30) + 24 + Math.max(greeting.implicitHeight, 44))

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.dashboard.hairline
    }

    Row {
        id: person

        anchors { left: parent.left; leftMargin: bar.sidePadding; top: parent.top; topMargin: bar.compact ? 26 : 30 }
        spacing: 14

        DashButtonBase {
            id: avatar

            width: Theme.shapes.topBarAvatarSize
            height: width
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Your workspace")
            onClicked: bar.state.navigation.openDialog(Navigation.Workspace)

            HoverHandler { cursorShape: Qt.PointingHandCursor }

            background: Rectangle {
                radius: width / 2
                color: Theme.dashboard.dialogSymbolTile
                DashFocusRing {
                    shown: avatar.visualFocus
                    cornerRadius: width / 2
                }
            }
            contentItem: PlainText {
                text: bar.state.avatarInitials
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: Theme.dashboard.accent
                font.family: Theme.displayFace
                font.weight: Font.Bold
                font.pixelSize: Theme.textSize.initials
            }
        }

        Column {
            id: greeting

            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            PlainText {
                text: qsTr("YOUR EVERYDAY PEACE OF MIND")
                color: Theme.dashboard.mutedText
                font: Theme.type.caption
            }
            PlainText {
                text: bar.state.greeting
                color: Theme.dashboard.text
                font.family: Theme.type.greeting.family
                font.weight: Theme.type.greeting.weight
                font.letterSpacing: Theme.type.greeting.letterSpacing
                font.pixelSize: bar.compact ? 18 : Theme.type.greeting.pixelSize
            }
        }
    }

    Row {
        anchors { right: parent.right; rightMargin: bar.sidePadding; verticalCenter: person.verticalCenter }
        spacing: 24

        DashButton {
            id: workspace

            anchors.verticalCenter: parent.verticalCenter
            look: DashButton.Look.Secondary
            text: qsTr("My personal vault")
            Accessible.name: qsTr("My personal vault")
            onClicked: bar.state.navigation.openDialog(Navigation.Workspace)

            contentItem: Row {
                spacing: 8

                DashIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lock"
                    size: 14
                    color: Theme.dashboard.accent
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: workspace.text
                    font: Theme.type.button
                    color: Theme.dashboard.text
                }
                DashIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevronDown"
                    size: 14
                    color: Theme.dashboard.mutedText
                }
            }
        }

        DashButtonBase {
            id: addTile

            anchors.verticalCenter: parent.verticalCenter
            width: 39
            height: 39
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Add account")
            onClicked: bar.state.navigation.openDialog(Navigation.Add)

            HoverHandler { cursorShape: Qt.PointingHandCursor }

            background: Rectangle {
                radius: 10
                color: addTile.hovered ? Qt.darker(Theme.dashboard.accent, 1.08) : Theme.dashboard.accent
                DashFocusRing {
                    shown: addTile.visualFocus
                    cornerRadius: 10
                }
            }
            contentItem: Item {
                DashIcon {
                    anchors.centerIn: parent
                    name: "plus"
                    size: 18
                    color: Theme.dashboard.onAccent
                }
            }
        }
    }
}
