// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// Shown while the session is restored at start: the lockup and two quiet lines, centred in the window.
Rectangle {
    color: Theme.signIn.background
    Accessible.role: Accessible.StatusBar
    Accessible.name: qsTr("Opening Orvane")

    Column {
        anchors.centerIn: parent
        spacing: Theme.loadingScreen.spacing

        BrandLockup {
            anchors.horizontalCenter: parent.horizontalCenter
            markSize: Theme.loadingScreen.markSize
            wordmarkSize: Math.round(Theme.loadingScreen.markSize / 1.5)
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Your access, together.")
            color: Theme.loadingScreen.text
            font.family: Theme.textFace
            font.pixelSize: Theme.loadingScreen.lineSize
            font.weight: Font.Medium
        }
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: Theme.loadingScreen.smallLineOffset
            text: qsTr("Opening your secure space…")
            color: Theme.loadingScreen.smallText
            font.family: Theme.textFace
            font.pixelSize: Theme.loadingScreen.smallLineSize
        }
    }
}
