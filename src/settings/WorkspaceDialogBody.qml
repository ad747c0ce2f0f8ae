// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The workspace dialog: who is signed in, and the ways out of the session.
Column {
    id: body

    required property DashboardState state

    spacing: 18

    Column {
        width: parent.width
        spacing: 8

        PlainText {
            width: parent.width
            text: qsTr("Signed in as %1").arg(body.state.email)
            color: Theme.dashboard.text
            font: Theme.type.runningText
            wrapMode: Text.WrapAnywhere
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PlainText {
            width: parent.width
            text: qsTr("Your session stays active in this browser tab until you sign out or close it.")
            color: Theme.dashboard.mutedText
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize.running
            wrapMode: Text.WordWrap
        }
    }
    DashButton {
        width: parent.width
        look: DashButton.Look.Primary
        iconName: "envelope"
        text: qsTr("Switch account")
        onClicked: body.state.switchAccount()
    }
    DashButton {
        width: parent.width
        look: DashButton.Look.Secondary
        iconName: "logout"
        text: qsTr("Sign out")
        onClicked: body.state.signOutNow()
    }
}
