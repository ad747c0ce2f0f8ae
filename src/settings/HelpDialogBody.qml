// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The help dialog: how to set up a shared authenticator, and the way to add the first account.
Column {
    id: body

    required property DashboardState state

    spacing: 18

    PlainText {
        width: parent.width
        text: qsTr("Set up a shared authenticator in three simple steps.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
    }
    NumberedGuide {
        width: parent.width
        steps: [
            { title: qsTr("Sign in with your email"),
              line: qsTr("Create a Firebase account, verify your email, and sign in with your password.") },
            { title: qsTr("Connect an authenticator account"),
              line: qsTr("Enable an authenticator app in your service’s security settings. Scan its QR code, import a QR image, or enter the setup key in Orvane.") },
            { title: qsTr("Choose who gets access"),
              line: qsTr("Add a colleague’s email to an account. They can view its codes when they sign in to Orvane.") }
        ]
    }
    PlainText {
        width: parent.width
        text: qsTr("Supports standard 6-digit, 30-second SHA-1 TOTP codes. Email and SMS codes from other platforms are not imported.")
        color: Theme.dashboard.mutedText
        font.family: Theme.textFace
        font.pixelSize: Theme.textSize.running
        wrapMode: Text.WordWrap
    }
    DashButton {
        width: parent.width
        look: DashButton.Look.Primary
        iconName: "plus"
        text: qsTr("Add your first account")
        onClicked: body.state.navigation.openDialog(Navigation.Add)
    }
}
