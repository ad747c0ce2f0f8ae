// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The main region for a route that no view knows. Its link leads back through the redirect.
Item {
    id: page

    required property RouteFrame frame

    implicitHeight: content.implicitHeight + 2 * 96

    Column {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        y: 96
        spacing: 18

        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("404 / A WRONG TURN")
            color: Theme.signIn.primaryButton
            font.family: Theme.textFace
            font.pixelSize: Theme.signInLayout.eyebrowTextSize
            font.weight: Font.DemiBold
            font.letterSpacing: 1.6
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("This page isn’t here.")
            color: Theme.signIn.text
            font.family: Theme.displayFace
            font.pixelSize: Theme.signInLayout.notFoundTitleSize
            font.weight: Font.Bold
            font.letterSpacing: -1.5
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            width: 1
            height: 8
        }
        TextLink {
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTr("Back to home")
            callToAction: true
            textSize: Theme.signInLayout.submitTextSize
            minHeight: Theme.signInLayout.submitMinHeight
            onActivated: page.frame.navigate("/")
        }
    }
}
