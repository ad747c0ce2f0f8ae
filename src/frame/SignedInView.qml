// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// What "/dashboard" shows for a verified session until the vault's own view takes its place: who is
// signed in, and the way out.
Rectangle {
    id: view

    required property RouteFrame frame

    color: Theme.signIn.background

    Column {
        anchors.centerIn: parent
        spacing: 20

        BrandLockup {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 12
            text: "Signed in as"
            color: Theme.signIn.text
            opacity: 0.78
            font.family: Theme.textFace
            font.pixelSize: 15
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.frame.sessionEmail
            color: Theme.signIn.text
            font.family: Theme.displayFace
            font.pixelSize: 26
            font.weight: Font.Bold
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        FrameButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Sign out"
            enabled: !view.frame.signingOut
            onClicked: view.frame.signOut()
        }
    }
}
