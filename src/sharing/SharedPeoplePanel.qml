// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The rail's "Shared people": the first five people the vault is shared with, each leading to the Shared
// access page, or an invitation to share while there is nobody.
Column {
    id: panel

    required property DashboardState state

    spacing: 14

    SharedPeople {
        id: people

        state: panel.state
    }

    Item {
        width: parent.width
        implicitHeight: heading.implicitHeight

        PlainText {
            id: heading

            anchors.left: parent.left
            text: qsTr("Shared people")
            color: Theme.dashboard.text
            font: Theme.type.railHeading
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        DashTextButton {
            anchors { right: parent.right; verticalCenter: heading.verticalCenter }
            iconName: "arrowUpRight"
            Accessible.name: qsTr("Manage shared access")
            onClicked: panel.state.navigation.showPage(Navigation.SharedAccess)
        }
    }
    PlainText {
        width: parent.width
        text: qsTr("A little trust. All in one place.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
    }

    Repeater {
        model: people.people

        DashButtonBase {
            id: person

            required property string email
            required property string initials
            required property string name
            required property string accountsLine
            required property int avatarIndex

            width: panel.width
            implicitHeight: 48
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: name + ", " + accountsLine
            onClicked: panel.state.navigation.showPage(Navigation.SharedAccess)

            HoverHandler { cursorShape: Qt.PointingHandCursor }

            background: Rectangle {
                radius: 12
                color: person.hovered ? Theme.dashboard.tabGroup : "transparent"

                DashFocusRing {
                    shown: person.visualFocus
                    cornerRadius: 12
                }
            }
            contentItem: Item {
                Rectangle {
                    id: avatar

                    anchors.verticalCenter: parent.verticalCenter
                    width: 42
                    height: 42
                    radius: 12
                    color: Theme.dashboard.personAvatarFills[person.avatarIndex]

                    PlainText {
                        anchors.centerIn: parent
                        text: person.initials
                        color: Theme.dashboard.personAvatarInks[person.avatarIndex]
                        font: Theme.type.cardTitle
                    }
                }
                Column {
                    anchors { left: avatar.right; leftMargin: 12; right: arrow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    spacing: 2

                    PlainText {
                        width: parent.width
                        text: person.name
                        color: Theme.dashboard.text
                        font: Theme.type.cardTitle
                        elide: Text.ElideRight
                    }
                    PlainText {
                        width: parent.width
                        text: person.accountsLine
                        color: Theme.dashboard.mutedText
                        font: Theme.type.runningText
                        elide: Text.ElideRight
                    }
                }
                DashIcon {
                    id: arrow

                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    name: "arrowRight"
                    size: 14
                    color: Theme.dashboard.mutedText
                }
            }
        }
    }

    Column {
        visible: people.empty
        width: parent.width
        spacing: 6

        DashIcon {
            name: "people"
            size: 26
            color: Theme.dashboard.accent
        }
        PlainText {
            text: qsTr("Better, together.")
            color: Theme.dashboard.text
            font: Theme.type.cardTitle
        }
        PlainText {
            width: parent.width
            text: qsTr("Share an account’s codes with the people you trust.")
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    DashTextButton {
        text: qsTr("Manage shared access ")
        iconName: "arrowRight"
        iconAfter: true
        onClicked: panel.state.navigation.showPage(Navigation.SharedAccess)
    }
}
