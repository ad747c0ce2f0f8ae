// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// Below the grid: an invitation to share codes with a team, leading to the Shared access page.
Rectangle {
    id: banner

    required property DashboardState state

    implicitHeight: Math.max(texts.implicitHeight, button.implicitHeight) + 48
    radius: Theme.shapes.cardRadius
    color: Theme.dashboard.pendingNotice

    Item {
        id: symbol

        anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter }
        width: 48
        height: 48

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.dashboard.dialogSymbolTile

            DashIcon {
                anchors.centerIn: parent
                name: "shieldCheck"
                size: 26
                color: Theme.dashboard.accent
            }
        }
        Rectangle {
            anchors { right: parent.right; bottom: parent.bottom; margins: -4 }
            width: 22
            height: 22
            radius: 11
            color: Theme.dashboard.accent
            border.width: 2
            border.color: Theme.dashboard.pendingNotice

            DashIcon {
                anchors.centerIn: parent
                name: "people"
                size: 12
                color: Theme.dashboard.onAccent
            }
        }
    }

    Column {
        id: texts

        anchors { left: symbol.right; leftMargin: 20; right: button.left; rightMargin: 20; verticalCenter: parent.verticalCenter }
        spacing: 4

        PlainText {
            width: parent.width
            text: qsTr("Shared work. Secure access.")
            color: Theme.dashboard.text
            font.family: Theme.displayFace
            font.pixelSize: Theme.textSize.banner
            font.weight: Font.Bold
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        PlainText {
            width: parent.width
            text: qsTr("Let your team get the codes they need, without sharing the keys.")
            color: Theme.dashboard.mutedText
            font: Theme.type.runningText
            wrapMode: Text.WordWrap
        }
    }

    DashButton {
        id: button

        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
        look: DashButton.Look.Secondary
        text: qsTr("Manage shared access ")
        iconName: "arrowRight"
        iconAfter: true
        onClicked: banner.state.navigation.showPage(Navigation.SharedAccess)
    }
}
