// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The rail's private-vault card: a word on what stays private, and the way to the security dialog.
Rectangle {
    id: card

    required property DashboardState state

    implicitHeight: column.implicitHeight + 40
    radius: Theme.shapes.cardRadius
    color: Theme.dashboard.card
    border.width: 1
    border.color: Theme.dashboard.cardBorder
    clip: true

    DashIcon {
        // Decoration only: the shield says nothing the text does not.
        anchors { right: parent.right; rightMargin: -14; bottom: parent.bottom; bottomMargin: -10 }
        name: "shieldCheck"
        size: 120
        strokeWidth: 1
        color: Theme.dashboard.dialogSymbolTile
        Accessible.ignored: true
    }

    Column {
        id: column

        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 12

        Row {
            spacing: 8

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: Theme.dashboard.accent
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Your private vault")
                color: Theme.dashboard.mutedText
                font: Theme.type.caption
            }
            DashIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "shieldCheck"
                size: 16
                color: Theme.dashboard.accent
            }
        }
        PlainText {
            width: parent.width
            text: qsTr("A little peace\nof mind.")
            color: Theme.dashboard.text
            font: Theme.type.railHeading
            // Two lines of its own: a text that does not wrap is kept to one.
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: qsTr("A little peace of mind.")
        }
        PlainText {
            width: parent.width
            text: qsTr("Your keys stay private.\nYour people stay connected.")
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
        DashTextButton {
            text: qsTr("Built around your trust ")
            iconName: "arrowUpRight"
            iconAfter: true
            Accessible.name: qsTr("Built around your trust")
            onClicked: card.state.navigation.openDialog(Navigation.Security)
        }
    }
}
