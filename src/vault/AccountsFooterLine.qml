// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Orvane

// The line at the foot of the Accounts page; its second item gives way in narrow windows.
Item {
    id: line

    property bool noteShown: true

    implicitHeight: 20

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        DashIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "lock"
            size: 12
            color: Theme.dashboard.mutedText
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Authenticator keys are encrypted. Access is checked for every code.")
            color: Theme.dashboard.mutedText
            font.family: Theme.textFace
            font.pixelSize: Theme.textSize.note
        }
    }
    PlainText {
        visible: line.noteShown
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        text: qsTr("Made for peace of mind.")
        color: Theme.dashboard.mutedText
        font.family: Theme.textFace
        font.pixelSize: Theme.textSize.note
    }
}
